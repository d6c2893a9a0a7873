// Writes a Worksheet as an Office Open XML workbook (".xlsx") through ExcelJS, loaded on first use: the same
// cells, merges, styles, widths and page as the ".xls" and print forms of the sheet.
//
//   const bytes = await worksheetXlsx(sheet, { creator: 'Velort' });
//
// Every text is written as a string cell (never a formula), without the characters XML forbids.

import type { Alignment, Borders, Cell, Worksheet as ExcelSheet } from 'exceljs';
import { loadExcelJS } from './exceljs';
import { xmlSafeText } from './xmlText';
import { charWidthOfPoints, DEFAULT_FONT_SIZE, FONT_NAME, layoutRows, pageMargins, printPages, type CellStyle, type SheetCell, type Worksheet } from './worksheet';

export const XLSX_MIME_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export interface XlsxOptions {
  /** The workbook's author. */
  creator: string;
  /** When the workbook was made (now when absent). */
  now?: Date;
  /** Also record `now` and the author as the last change. */
  modified?: boolean;
}

const THIN = { style: 'thin' as const, color: { argb: 'FF000000' } };
const argb = (hex: string | undefined) => (hex && /^#[0-9a-f]{6}$/i.test(hex) ? `FF${hex.slice(1).toUpperCase()}` : undefined);

function cellValue(cell: SheetCell): Cell['value'] {
  if (cell.value === null) return null;
  if (typeof cell.value === 'number') return Number.isFinite(cell.value) ? cell.value : null;
  if (typeof cell.value === 'string') return xmlSafeText(cell.value);
  return { richText: cell.value.map((run) => ({ text: xmlSafeText(run.text), font: { name: FONT_NAME, bold: run.bold || undefined, italic: run.italic || undefined, underline: run.underline || undefined } })) };
}

function styleCell(target: Cell, style: CellStyle, multiline: boolean): void {
  target.font = {
    name: FONT_NAME,
    size: style.size ?? DEFAULT_FONT_SIZE,
    bold: style.bold || undefined,
    italic: style.italic || undefined,
    underline: style.underline || undefined,
    ...(argb(style.color) ? { color: { argb: argb(style.color)! } } : {}),
  };
  const alignment: Partial<Alignment> = {
    horizontal: style.align ?? 'center',
    vertical: style.valign === 'center' || !style.valign ? 'middle' : style.valign,
    wrapText: !style.overflow || multiline || undefined,
  };
  target.alignment = alignment;
  const sides = style.border ? (['top', 'bottom', 'left', 'right'] as const) : style.borders ?? [];
  if (sides.length) {
    const borders: Partial<Borders> = {};
    for (const side of sides) borders[side] = THIN;
    target.border = borders;
  }
  if (argb(style.fill)) target.fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: argb(style.fill)! } };
  if (style.numberFormat) target.numFmt = style.numberFormat;
}

function writeCells(ws: ExcelSheet, sheet: Worksheet): void {
  const positions = layoutRows(sheet);
  const heights = sheet.defaultRowHeight ? null : printPages(sheet).heights;
  sheet.rows.forEach((row, r) => {
    row.cells.forEach((cell, i) => {
      // An empty cell without a style only holds its column's place.
      if ((cell.value === '' || cell.value === null) && !cell.style) return;
      const top = r + 1;
      const left = positions[r]![i]! + 1;
      const bottom = top + (cell.rowSpan ?? 1) - 1;
      const right = left + (cell.colSpan ?? 1) - 1;
      if (bottom > top || right > left) ws.mergeCells(top, left, bottom, right);
      if (cell.value !== null) ws.getCell(top, left).value = cellValue(cell);
      // Every cell of a merged range gets the style, so that the whole range draws its borders and fill.
      const multiline = typeof cell.value === 'string' && cell.value.includes('\n');
      for (let y = top; y <= bottom; y++) for (let x = left; x <= right; x++) styleCell(ws.getCell(y, x), cell.style ?? {}, multiline);
    });
    const height = row.height ?? heights?.[r];
    if (!height) return;
    // ExcelJS takes a row that has a height and no cell as starting at column 0 and then lets the next row
    // set the used range's left edge: readers that trust the range (SheetJS) would lose the columns left of
    // that row. An empty cell in column A keeps the range at A.
    if (ws.getRow(r + 1).cellCount === 0) ws.getCell(r + 1, 1);
    ws.getRow(r + 1).height = height;
  });
}

/** The workbook's bytes. */
export async function worksheetXlsx(sheet: Worksheet, options: XlsxOptions): Promise<Uint8Array> {
  const ExcelJS = await loadExcelJS();
  const wb = new ExcelJS.Workbook();
  wb.creator = options.creator;
  wb.created = options.now ?? new Date();
  if (options.modified) {
    wb.lastModifiedBy = options.creator;
    wb.modified = wb.created;
  }
  const margins = pageMargins(sheet);
  const inches = (cm: number) => cm / 2.54;
  const pages = printPages(sheet);
  const ws = wb.addWorksheet(sheet.name, {
    ...(sheet.defaultRowHeight ? { properties: { defaultRowHeight: sheet.defaultRowHeight } } : {}),
    pageSetup: {
      paperSize: 9, // A4
      orientation: sheet.page?.landscape ? 'landscape' : 'portrait',
      // One page wide, as many down as needed; a sheet broken into pages here keeps the pages' scale instead.
      ...(sheet.print ? { scale: Math.round(pages.scale * 100) } : { fitToPage: true, fitToWidth: 1, fitToHeight: 0 }),
      horizontalCentered: true,
      margins: { left: inches(margins.left), right: inches(margins.right), top: inches(margins.top), bottom: inches(margins.bottom), header: 0.3, footer: 0.3 },
    },
  });
  ws.columns = sheet.columns.map((points) => ({ width: charWidthOfPoints(points) }));
  writeCells(ws, sheet);
  if (sheet.print) {
    for (const row of pages.breaks) ws.getRow(row).addPageBreak();
    const repeat = sheet.print.repeatRows;
    if (repeat) ws.pageSetup.printTitlesRow = `${repeat.first + 1}:${repeat.last + 1}`;
  }
  const lastColumn = ws.getColumn(sheet.columns.length).letter;
  ws.pageSetup.printArea = `A1:${lastColumn}${sheet.rows.length}`;
  return new Uint8Array(await wb.xlsx.writeBuffer());
}
