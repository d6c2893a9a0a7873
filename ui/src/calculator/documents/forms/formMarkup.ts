// Building blocks of the calculator's two forms. Each form is one Worksheet: saved as an Excel 97-2003
// workbook (".xls", landscape A4, every column across the page) and printed or previewed as HTML from the
// same rows.

import { formatDocMoney } from '../russianWords';
import type { CellStyle, SheetCell, SheetRow, TextRun } from '../../../shell/documents/worksheet';

/** A line of underscores standing in for a missing filled-in value. */
export const BLANK_LINE = '________________________________';

/** "{institution} {region}", or an underscore line while no institution is given. */
export function institutionLine(institution: string, region: string): string {
  if (!institution?.trim()) return BLANK_LINE;
  return `${institution} ${region ?? ''}`.trim();
}

/** A person's name, or a short underscore line when it is missing. */
export function nameOrBlank(name: string): string {
  return name?.trim() ? name : '___________________';
}

/** "2024-09-01" → "09.2024"; other texts as they are. */
export function monthYear(dateText: string | null | undefined): string {
  const text = String(dateText ?? '');
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  return m ? `${m[2]}.${m[1]}` : text;
}

/** A quantity with two decimals and a comma, or without decimals when it is whole. */
export function formatDocQuantity(q: number): string {
  const rounded = Math.round(q * 100) / 100;
  return Number.isInteger(rounded) ? String(rounded) : formatDocMoney(rounded);
}

const HEAD_FILL = '#f8fafc';
const COLNUM_FILL = '#f1f5f9';
const CAPTION_COLOR = '#475569';

export const STYLES = {
  free: {} as CellStyle,
  freeLeft: { align: 'left' } as CellStyle,
  freeBold: { bold: true } as CellStyle,
  caption: { size: 8.5, color: CAPTION_COLOR, valign: 'top' } as CellStyle,
  captionLeft: { size: 8.5, color: CAPTION_COLOR, valign: 'top', align: 'left' } as CellStyle,
  signatureCaption: { size: 8, color: CAPTION_COLOR, valign: 'top' } as CellStyle,
  head: (size = 10): CellStyle => ({ border: true, bold: true, fill: HEAD_FILL, size }),
  colnum: { border: true, bold: true, size: 8.5, fill: COLNUM_FILL } as CellStyle,
  grid: { border: true } as CellStyle,
  gridLeft: { border: true, align: 'left' } as CellStyle,
  gridText: { border: true, numberFormat: '@' } as CellStyle,
  total: (extra: CellStyle = {}): CellStyle => ({ border: true, fill: HEAD_FILL, ...extra }),
};

/** A number cell: the file keeps the number, paper shows it with a decimal comma. */
export function numberCell(value: number, format: '0' | '0.00', style: CellStyle = STYLES.grid): SheetCell {
  const rounded = format === '0' ? value : Math.round(value * 100) / 100;
  return {
    value: rounded,
    display: format === '0' ? String(rounded) : formatDocMoney(rounded),
    style: { ...style, numberFormat: format },
  };
}

/** A quantity: whole ones without decimals, others with two. */
export function quantityCell(value: number, style: CellStyle = STYLES.grid): SheetCell {
  const rounded = Math.round(value * 100) / 100;
  return { ...numberCell(rounded, Number.isInteger(rounded) ? '0' : '0.00', style), display: formatDocQuantity(rounded) };
}

/** A borderless row spanning the whole form. */
export function freeRow(columns: number, value: string | readonly TextRun[], style: CellStyle = STYLES.free): SheetRow {
  return { cells: [{ value, colSpan: columns, style }] };
}

/** A spacing row between the parts of a form. */
export function emptyRow(columns: number): SheetRow {
  return { ...freeRow(columns, ''), height: 6 };
}

/** A filled-in line (underlined) followed by its grey caption. */
export function filledLine(columns: number, value: string, caption: string, bold = true): SheetRow[] {
  return [
    freeRow(columns, value, { bold, underline: true }),
    freeRow(columns, caption, STYLES.caption),
  ];
}

/**
 * Signature block: the left texts (bold, over `leftCols` columns), the last one beside the signature line
 * and the underlined name (two columns each), then the captions; `restCols` empty columns close the rows.
 */
export function signatureRows(leftCols: number, restCols: number, leftLines: readonly string[], name: string, nameCaption: string): SheetRow[] {
  const left = (text: string): SheetCell => ({ value: text, colSpan: leftCols, style: { bold: true, align: 'left' } });
  const blank = (cols: number): SheetCell[] => (cols > 0 ? [{ value: '', colSpan: cols }] : []);
  const rows: SheetRow[] = leftLines.slice(0, -1).map((text) => ({ cells: [left(text), ...blank(4 + restCols)] }));
  rows.push(
    {
      cells: [
        left(leftLines[leftLines.length - 1]!),
        { value: '___________', colSpan: 2 },
        { value: nameOrBlank(name), colSpan: 2, style: { underline: true } },
        ...blank(restCols),
      ],
    },
    {
      cells: [
        ...blank(leftCols),
        { value: '(подпись)', colSpan: 2, style: STYLES.signatureCaption },
        { value: nameCaption, colSpan: 2, style: STYLES.signatureCaption },
        ...blank(restCols),
      ],
    },
  );
  return rows;
}

/** Width of a landscape A4 page inside 1 cm margins, in points, less a little for the programs' rounding. */
export const PAGE_WIDTH_PT = 770;

/** The form's column widths (in the proportions of its pixel widths) stretched across the page. */
export function pageColumns(pixels: readonly number[]): number[] {
  const total = pixels.reduce((a, b) => a + b, 0);
  return pixels.map((px) => Math.floor((px / total) * PAGE_WIDTH_PT * 10) / 10);
}
