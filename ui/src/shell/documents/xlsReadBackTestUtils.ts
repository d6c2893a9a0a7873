// For tests: a workbook the .xls writer produced, read back by a second, independent reader (SheetJS, which
// reads BIFF8 as Excel writes it), compared with the sheet it was written from: the sheet's name, every
// cell's value, the merged ranges, the number formats of number cells and the row heights.
//
//   expectSheetJsReadsBack(compFormSheet(input));

import * as XLSX from '@e965/xlsx';
import { expect } from 'vitest';
import { cellText, layoutRows, printPages, type SheetCell, type Worksheet } from './worksheet';
import { xlsWorkbook } from './xlsWorkbook';

function expectedValue(cell: SheetCell): string | number | undefined {
  if (typeof cell.value === 'number') return Number.isFinite(cell.value) ? cell.value : undefined;
  const text = cellText({ value: cell.value }).replace(/\r\n|\r/g, '\n');
  return text === '' ? undefined : text;
}

export function expectSheetJsReadsBack(sheet: Worksheet): void {
  const book = XLSX.read(xlsWorkbook(sheet), { type: 'array', cellNF: true, cellStyles: true });
  expect(book.SheetNames).toHaveLength(1);
  const ws = book.Sheets[book.SheetNames[0]!]!;

  const values = new Map<string, string | number>();
  const formats = new Map<string, string>();
  const merges: string[] = [];
  const positions = layoutRows(sheet);
  sheet.rows.forEach((row, r) => row.cells.forEach((cell, i) => {
    const c = positions[r]![i]!;
    const address = XLSX.utils.encode_cell({ r, c });
    const value = expectedValue(cell);
    if (value !== undefined) values.set(address, value);
    if (typeof value === 'number' && cell.style?.numberFormat) formats.set(address, cell.style.numberFormat);
    const colSpan = cell.colSpan ?? 1;
    const rowSpan = cell.rowSpan ?? 1;
    if (colSpan > 1 || rowSpan > 1) merges.push(XLSX.utils.encode_range({ s: { r, c }, e: { r: r + rowSpan - 1, c: c + colSpan - 1 } }));
  }));

  const read = new Map<string, string | number>();
  for (const [address, cell] of Object.entries(ws)) {
    if (address.startsWith('!')) continue;
    const { t, v } = cell as XLSX.CellObject;
    if (t !== 'z' && v !== undefined && v !== '') read.set(address, v as string | number);
  }
  expect(Object.fromEntries(read), 'cell values').toEqual(Object.fromEntries(values));
  for (const [address, format] of formats) expect((ws[address] as XLSX.CellObject).z, `format of ${address}`).toBe(format);
  expect((ws['!merges'] ?? []).map((m) => XLSX.utils.encode_range(m)).sort(), 'merges').toEqual(merges.sort());
  const heights = printPages(sheet).heights;
  expect((ws['!rows'] ?? []).slice(0, heights.length).map((row) => row?.hpt), 'row heights').toEqual(heights);
}
