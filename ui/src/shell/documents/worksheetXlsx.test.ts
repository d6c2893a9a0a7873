// The shared .xlsx writer on what the certificates do not use: runs, fills, number formats, cells spanning
// rows, texts that look like formulas, estimated heights and a sheet broken into pages.
import ExcelJS from 'exceljs';
import * as XLSX from '@e965/xlsx';
import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { printPages, type Worksheet } from './worksheet';
import { worksheetXlsx } from './worksheetXlsx';

const SHEET: Worksheet = {
  name: 'Лист',
  columns: [40, 200, 60],
  page: { landscape: true },
  rows: [
    { cells: [{ value: 'Шапка', style: { bold: true }, colSpan: 3 }] },
    { cells: [{ value: 'Две строки', rowSpan: 2, style: { border: true, fill: '#ffe699' } }, { value: 1185.891, style: { numberFormat: '0.00' } }, { value: Number.NaN }] },
    { cells: [{ value: [{ text: 'Основание: ' }, { text: 'приказ', underline: true }] }, { value: '=HYPERLINK("http://x","y")' }] },
    ...Array.from({ length: 60 }, (_, i) => ({ cells: [{ value: `строка ${i}` }, { value: 'длинный текст, который займёт в узкой колонке не одну строку' }] })),
  ],
  print: { repeatRows: { first: 0, last: 0 } },
};

async function load(sheet: Worksheet) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load((await worksheetXlsx(sheet, { creator: 'Velort', now: new Date(2026, 0, 1) })) as unknown as ArrayBuffer);
  return wb.getWorksheet('Лист')!;
}

describe('worksheetXlsx', () => {
  it('writes values, runs, formats, fills and merges as the sheet holds them', async () => {
    const ws = await load(SHEET);
    expect(ws.model.merges).toEqual(expect.arrayContaining(['A1:C1', 'A2:A3']));
    expect(ws.getCell('B2').value).toBe(1185.891);
    expect(ws.getCell('B2').numFmt).toBe('0.00');
    expect(ws.getCell('C2').value).toBeNull();
    expect(ws.getCell('A2').fill).toMatchObject({ type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFFFE699' } });
    // The cell covered by the span is framed too.
    expect(ws.getCell('A3').border).toMatchObject({ top: { style: 'thin' }, bottom: { style: 'thin' } });
    expect(ws.getCell('B3').value).toMatchObject({ richText: [{ text: 'Основание: ' }, { text: 'приказ', font: { underline: true } }] });
    expect(ws.getCell('C3').type).toBe(ExcelJS.ValueType.String);
    expect(ws.getCell('C3').value).toBe('=HYPERLINK("http://x","y")');
  });

  it('keeps the used range at column A after empty rows, so that a second reader finds every column', async () => {
    const sheet: Worksheet = {
      name: 'Лист', columns: [40, 40, 40],
      rows: [{ cells: [{ value: 'A1' }] }, { cells: [] }, { cells: [{ value: null }, { value: 'B3' }] }],
    };
    const book = XLSX.read(await worksheetXlsx(sheet, { creator: 'Velort' }), { type: 'array' });
    const ws = book.Sheets['Лист']!;
    expect(ws['!ref']).toBe('A1:B3');
    expect(XLSX.utils.sheet_to_json(ws, { header: 1, blankrows: false })).toEqual([['A1'], [undefined, 'B3']]);
  });

  it('gives every row its estimated height and breaks the pages where the print does, the head repeated', async () => {
    const bytes = await worksheetXlsx(SHEET, { creator: 'Velort' });
    const ws = await load(SHEET);
    const layout = printPages(SHEET);
    expect(SHEET.rows.map((_, r) => ws.getRow(r + 1).height)).toEqual(layout.heights);
    expect(ws.pageSetup).toMatchObject({ orientation: 'landscape', printTitlesRow: '1:1', scale: Math.round(layout.scale * 100) });
    // A break record names the last row of a page (1-based): the row before the next page's first (0-based).
    const xml = strFromU8(unzipSync(bytes)['xl/worksheets/sheet1.xml']!);
    const breaks = [...xml.matchAll(/<brk id="(\d+)"/g)].map((m) => Number(m[1]));
    expect(layout.breaks.length).toBeGreaterThan(0);
    expect(breaks).toEqual(layout.breaks);
  });
});
