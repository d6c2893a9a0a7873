// The clothing certificate as HTML: the sheet table (shared by the on-screen preview and the print page)
// and the complete print page. Every text is escaped: names typed by the user are never markup.

import { escapeHtml } from '../../../shell/documents/escapeHtml';
import type { CertificateData } from './certificateData';
import {
  buildCertificateSheet,
  DEFAULT_FONT_SIZE,
  DEFAULT_ROW_HEIGHT,
  type CertificateSheet,
  type SheetCell,
} from './certificateSheet';

// Page columns are narrower than the workbook's (the workbook is printed scaled to the page width), so the
// one head word wider than its column gets a syllable break point on the page.
const PAGE_BREAK_POINTS: [string, string][] = [['Количество', 'Коли\u00ADчество']];

/** A cell's text as a page shows it. */
export function pageText(text: string): string {
  return PAGE_BREAK_POINTS.reduce((t, [word, broken]) => t.split(word).join(broken), text);
}

/** CSS declarations of one cell, as property/value pairs (also used by the React preview). */
export function cellCss(cell: SheetCell): Record<string, string> {
  const s = cell.style ?? {};
  const css: Record<string, string> = {
    'font-size': `${s.size ?? DEFAULT_FONT_SIZE}pt`,
    'text-align': s.h ?? 'left',
    'vertical-align': s.v ?? 'middle',
    // A one-column label ("Выдан", "М.П.") runs over into the empty cells beside it, as in the workbook;
    // wider texts wrap inside their merged range instead of being cut.
    'white-space': !s.wrap && (cell.span ?? 1) === 1 ? 'pre' : 'pre-wrap',
  };
  if (s.bold) css['font-weight'] = 'bold';
  if (s.italic) css['font-style'] = 'italic';
  if (s.underline) css['text-decoration'] = 'underline';
  for (const side of s.borders ?? []) css[`border-${side}`] = '1px solid #000';
  return css;
}

/** Column widths of the sheet as percentages of the page width. */
export function columnPercents(sheet: CertificateSheet): number[] {
  const total = sheet.widths.reduce((a, b) => a + b, 0);
  return sheet.widths.map((w) => (w / total) * 100);
}

export interface LaidOutCell {
  cell: SheetCell | null;
  col: number;
  span: number;
}

export interface LaidOutRow {
  index: number;
  height: number;
  cells: LaidOutCell[];
}

/** Every row from 1 to the last, every column filled: a cell, or an empty cell where the sheet has none. */
export function layoutRows(sheet: CertificateSheet): LaidOutRow[] {
  const byIndex = new Map(sheet.rows.map((r) => [r.index, r]));
  const out: LaidOutRow[] = [];
  for (let index = 1; index <= sheet.lastRow; index++) {
    const row = byIndex.get(index);
    const cells: LaidOutCell[] = [];
    for (let col = 1; col <= sheet.widths.length; ) {
      const cell = row?.cells.find((c) => c.col === col) ?? null;
      const span = cell?.span ?? 1;
      cells.push({ cell, col, span });
      col += span;
    }
    out.push({ index, height: row?.height ?? DEFAULT_ROW_HEIGHT, cells });
  }
  return out;
}

const cssText = (css: Record<string, string>) =>
  Object.entries(css)
    .map(([k, v]) => `${k}:${v}`)
    .join(';');

/** The certificate's table as HTML markup (no page around it). */
export function certificateSheetHtml(data: CertificateData): string {
  const sheet = buildCertificateSheet(data);
  const cols = columnPercents(sheet)
    .map((p) => `<col style="width:${p.toFixed(2)}%">`)
    .join('');
  const rows = layoutRows(sheet)
    .map((row) => {
      const tds = row.cells
        .map(({ cell, span }) => {
          const colspan = span > 1 ? ` colspan="${span}"` : '';
          if (!cell) return `<td${colspan}></td>`;
          return `<td${colspan} style="${cssText(cellCss(cell))}">${escapeHtml(pageText(cell.text))}</td>`;
        })
        .join('');
      return `<tr style="height:${row.height}pt">${tds}</tr>`;
    })
    .join('\n');
  return `<table class="certificate"><colgroup>${cols}</colgroup>\n${rows}\n</table>`;
}

/** The print page: A4, margins 15 mm and 20 mm, Times New Roman 11 pt, colours kept. */
export function buildCertificatePrintHtml(data: CertificateData): string {
  return `<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Вещевой аттестат</title>
<style>
  @page { size: A4; margin: 15mm 20mm; }
  html, body { margin: 0; padding: 0; background: #fff; color: #000; }
  body { font-family: 'Times New Roman', Times, serif; font-size: 11pt;
         -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  table.certificate { width: 100%; border-collapse: collapse; table-layout: fixed; }
  table.certificate tr { break-inside: avoid; }
  table.certificate td { padding: 1px 3px; overflow: visible; font-family: 'Times New Roman', Times, serif; }
</style>
</head>
<body>
${certificateSheetHtml(data)}
</body>
</html>`;
}
