// Writes a Worksheet as an Office Open XML workbook (".xlsx") through the streaming writer: the same cells,
// merges, styles, widths and page as the ".xls" and print forms of the sheet.
//
//   const bytes = await writeWorksheetXlsx(sheet, { creator: 'Velort' });
//
// Loaded on first use through worksheetXlsx.ts, so the screens that offer a download do not carry the writer.
//
// Every text is written as a string cell (never a formula), without the characters XML forbids.

import type { Alignment, Borders } from 'exceljs';
import { columnLetters, XlsxStreamWriter } from './xlsxStreamWriter';
import { SheetModel, type CellStyle as XlsxStyle, type SheetValue } from './xlsxSheet';
import { charWidthOfPoints, DEFAULT_FONT_SIZE, FONT_NAME, layoutRows, pageMargins, printPages, type CellStyle, type SheetCell, type Worksheet } from './worksheet';

export interface XlsxOptions {
  /** The workbook's author. */
  creator: string;
  /** When the workbook was made (now when absent). */
  now?: Date;
  /** Also record the author as the last editor. */
  modified?: boolean;
}

const THIN = { style: 'thin' as const, color: { argb: 'FF000000' } };
const argb = (hex: string | undefined) => (hex && /^#[0-9a-f]{6}$/i.test(hex) ? `FF${hex.slice(1).toUpperCase()}` : undefined);

function cellValue(cell: SheetCell): SheetValue {
  if (cell.value === null) return null;
  if (typeof cell.value === 'number') return Number.isFinite(cell.value) ? cell.value : null;
  if (typeof cell.value === 'string') return cell.value;
  return { richText: cell.value.map((run) => ({ text: run.text, font: { name: FONT_NAME, bold: run.bold || undefined, italic: run.italic || undefined, underline: run.underline || undefined } })) };
}

function xlsxStyle(style: CellStyle, multiline: boolean): XlsxStyle {
  const color = argb(style.color);
  const alignment: Partial<Alignment> = {
    horizontal: style.align ?? 'center',
    vertical: style.valign === 'center' || !style.valign ? 'middle' : style.valign,
    wrapText: !style.overflow || multiline || undefined,
  };
  const out: XlsxStyle = {
    font: {
      name: FONT_NAME,
      size: style.size ?? DEFAULT_FONT_SIZE,
      bold: style.bold || undefined,
      italic: style.italic || undefined,
      underline: style.underline || undefined,
      ...(color ? { color: { argb: color } } : {}),
    },
    alignment,
  };
  const sides = style.border ? (['top', 'bottom', 'left', 'right'] as const) : style.borders ?? [];
  if (sides.length) {
    const borders: Partial<Borders> = {};
    for (const side of sides) borders[side] = THIN;
    out.border = borders;
  }
  const fill = argb(style.fill);
  if (fill) out.fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: fill } };
  if (style.numberFormat) out.numFmt = style.numberFormat;
  return out;
}

function writeCells(ws: SheetModel, sheet: Worksheet, heights: readonly number[] | null): void {
  const positions = layoutRows(sheet);
  sheet.rows.forEach((row, r) => {
    row.cells.forEach((cell, i) => {
      // An empty cell without a style only holds its column's place.
      if ((cell.value === '' || cell.value === null) && !cell.style) return;
      const top = r + 1;
      const left = positions[r]![i]! + 1;
      const bottom = top + (cell.rowSpan ?? 1) - 1;
      const right = left + (cell.colSpan ?? 1) - 1;
      // Every cell of a merged range shares the style, so that the whole range draws its borders and fill.
      if (bottom > top || right > left) ws.mergeCells(top, left, bottom, right);
      const target = ws.getCell(top, left);
      target.value = cellValue(cell);
      target.style = xlsxStyle(cell.style ?? {}, typeof cell.value === 'string' && cell.value.includes('\n'));
      for (let y = top; y <= bottom; y++) for (let x = left; x <= right; x++) ws.getCell(y, x).style = target.style;
    });
    const height = row.height ?? heights?.[r];
    if (height) ws.getRow(r + 1).height = height;
  });
}

/** The workbook's bytes. */
export async function writeWorksheetXlsx(sheet: Worksheet, options: XlsxOptions): Promise<Uint8Array> {
  const margins = pageMargins(sheet);
  const inches = (cm: number) => cm / 2.54;
  const pages = printPages(sheet);
  const ws = new SheetModel(sheet.name, {
    paperSize: 9, // A4
    orientation: sheet.page?.landscape ? 'landscape' : 'portrait',
    // One page wide, as many down as needed; a sheet broken into pages here keeps the pages' scale instead.
    fitToWidth: 1,
    fitToHeight: 0,
    ...(sheet.print ? { scale: Math.round(pages.scale * 100) } : {}),
    horizontalCentered: true,
    margins: { left: inches(margins.left), right: inches(margins.right), top: inches(margins.top), bottom: inches(margins.bottom), header: 0.3, footer: 0.3 },
  });
  ws.defaultRowHeight = sheet.defaultRowHeight;
  ws.columns = sheet.columns.map((points) => ({ width: charWidthOfPoints(points) }));
  writeCells(ws, sheet, sheet.defaultRowHeight ? null : pages.heights);
  if (sheet.print) {
    ws.rowBreaks.push(...pages.breaks);
    const repeat = sheet.print.repeatRows;
    if (repeat) ws.printTitles = { first: repeat.first + 1, last: repeat.last + 1 };
  }
  ws.printArea = `A1:${columnLetters(sheet.columns.length)}${sheet.rows.length}`;
  const writer = new XlsxStreamWriter({ author: options.creator, created: options.now ?? new Date(), authorEdited: !!options.modified });
  writer.addSheet(ws);
  return writer.finish();
}
