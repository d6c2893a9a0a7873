import ExcelJS from 'exceljs';
import { unzipSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { SheetModel, type SheetSetup } from './xlsxSheet';
import { XlsxStreamWriter } from './xlsxStreamWriter';
import { crc32 } from './zipWriter';

const SETUP: SheetSetup = {
  orientation: 'landscape', paperSize: 9, fitToWidth: 1, fitToHeight: 0,
  margins: { left: 0.3, right: 0.3, top: 0.4, bottom: 0.4, header: 0.2, footer: 0.2 },
};
const GREY = { type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFA6A6A6' } } as const;
const FONT = 'Times New Roman';
const BLACK = { argb: 'FF000000' };
const THIN = {
  top: { style: 'thin', color: BLACK }, left: { style: 'thin', color: BLACK },
  bottom: { style: 'thin', color: BLACK }, right: { style: 'thin', color: BLACK },
} as const;

function put(ws: SheetModel, row: number, col: number, value: string | number | null, font: { size?: number; bold?: boolean; italic?: boolean; name?: string }) {
  const cell = ws.getCell(row, col);
  cell.value = value;
  cell.font = { name: FONT, ...font };
  return cell;
}

/** The kind of calls a sheet writer makes, in their order; an ExcelJS worksheet takes the same calls. */
function draw(ws: SheetModel) {
  ws.getRow(1).height = 24;
  ws.mergeCells(1, 2, 1, 4);
  put(ws, 1, 2, 'РАСКЛАДКА', { size: 14, bold: true }).alignment = { horizontal: 'center', vertical: 'middle' };
  for (let c = 1; c <= 5; c++) put(ws, 3, c, null, { size: 8, bold: true }).alignment = { horizontal: 'center', vertical: 'middle', wrapText: true };
  ws.mergeCells(3, 1, 4, 1); // over cells already styled: they take the first cell's style
  put(ws, 3, 1, 'Дата', { size: 8, bold: true });
  ws.getCell(4, 1).border = THIN; // set on a covered cell: the whole range gets it
  ws.getCell(3, 2).fill = GREY;
  ws.getCell(4, 1).value = 'через покрытую'; // goes to the first cell
  put(ws, 5, 2, 12.5, { size: 9, italic: true });
  ws.getCell(5, 3).value = 0;
  ws.getRow(6).height = 20; // a row with a height and no cells
}

async function readBack(bytes: Uint8Array) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  return wb;
}

function streamedBytes(build: (ws: SheetModel) => void): Uint8Array {
  const writer = new XlsxStreamWriter({ author: 'Велорт ЗАРН', created: new Date('2026-12-14T09:00:00Z') });
  const ws = new SheetModel('Лист', SETUP);
  ws.columns = [{ width: 8.5 }, { width: 12 }, { width: 46 }];
  build(ws);
  writer.addSheet(ws);
  return writer.finish();
}
const streamed = (build: (ws: SheetModel) => void) => readBack(streamedBytes(build));

const cellsOf = (ws: ExcelJS.Worksheet) => {
  const out: Record<string, unknown> = {};
  ws.eachRow({ includeEmpty: true }, (row, r) => {
    out[`row${r}`] = row.height;
    row.eachCell({ includeEmpty: true }, (cell) => {
      out[cell.address] = { value: cell.value, font: cell.font, fill: cell.fill, border: cell.border, alignment: cell.alignment };
    });
  });
  return out;
};

describe('the streaming workbook writer', () => {
  test('writes a sheet as ExcelJS writes it: values, styles of merged ranges, heights, widths, page setup', async () => {
    const excel = new ExcelJS.Workbook();
    const expected = excel.addWorksheet('Лист', { pageSetup: { ...SETUP, fitToPage: true } });
    expected.columns = [{ width: 8.5 }, { width: 12 }, { width: 46 }];
    draw(expected as unknown as SheetModel);
    const want = (await readBack(new Uint8Array(await excel.xlsx.writeBuffer()))).worksheets[0]!;

    const bytes = streamedBytes(draw);
    const wb = await readBack(bytes);
    const got = wb.worksheets[0]!;
    expect(wb.creator).toBe('Велорт ЗАРН');
    expect(wb.lastModifiedBy).toBe('Велорт ЗАРН');
    expect(cellsOf(got)).toEqual(cellsOf(want));
    expect(got.getCell('A3').value).toBe('через покрытую');
    expect(got.getCell('A3').border.top?.style).toBe('thin');
    const merges = (ws: ExcelJS.Worksheet) => (ws as unknown as { model: { merges: string[] } }).model.merges.slice().sort();
    expect(merges(got)).toEqual(['A3:A4', 'B1:D1']);
    expect(merges(got)).toEqual(merges(want));
    expect(got.columns.slice(0, 3).map((c) => c.width)).toEqual([8.5, 12, 46]);
    expect(got.pageSetup).toMatchObject({ orientation: 'landscape', paperSize: 9, fitToPage: true, fitToWidth: 1, fitToHeight: 0 });
    expect(got.pageSetup.margins).toEqual(SETUP.margins);
    // ExcelJS reads "middle" back either way; spreadsheet programs know only "center".
    const styles = new TextDecoder().decode(unzipSync(bytes)['xl/styles.xml']);
    expect(styles).toContain('vertical="center"');
    expect(styles).not.toContain('middle');
  });

  test('keeps text as text: spaces at the ends, line breaks, markup characters; drops what XML cannot carry', async () => {
    const texts = ['   ____ / Иванов /', 'строка\nвторая', '<a href="x">&amp;</a>', '=1+2', 'до\u0001после', 'один\uD800', '\u0001<r><t>x</t></r>'];
    const ws = (await streamed((s) => texts.forEach((t, i) => (s.getCell(i + 1, 1).value = t)))).worksheets[0]!;
    expect(texts.map((_, i) => ws.getCell(i + 1, 1).value)).toEqual(
      ['   ____ / Иванов /', 'строка\nвторая', '<a href="x">&amp;</a>', '=1+2', 'допосле', 'один', '<r><t>x</t></r>']);
    expect(ws.getCell(4, 1).type).toBe(ExcelJS.ValueType.String);
  });

  test('sheet names with markup characters, and many sheets sharing styles and strings', async () => {
    const writer = new XlsxStreamWriter({ author: 'Велорт ЗАРН', created: new Date() });
    for (let i = 0; i < 3; i++) {
      const ws = new SheetModel(`Норма <${i}> & "к"`, SETUP);
      put(ws, 1, 1, 'общая строка', { name: FONT, size: 10 });
      put(ws, 2, 1, `своя ${i}`, { name: FONT, size: 10 + i });
      writer.addSheet(ws);
    }
    const bytes = writer.finish();
    const wb = await readBack(bytes);
    expect(wb.worksheets.map((w) => w.name)).toEqual(['Норма <0> & "к"', 'Норма <1> & "к"', 'Норма <2> & "к"']);
    expect(wb.worksheets.map((w) => [w.getCell('A1').value, w.getCell('A2').value, w.getCell('A2').font.size]))
      .toEqual([['общая строка', 'своя 0', 10], ['общая строка', 'своя 1', 11], ['общая строка', 'своя 2', 12]]);
    const sst = new TextDecoder().decode(unzipSync(bytes)['xl/sharedStrings.xml']);
    expect(sst).toContain('count="6" uniqueCount="4"');
  });

  test.each([
    ['a fill other than solid', (ws: SheetModel) => (ws.getCell('A1').fill = { type: 'pattern', pattern: 'darkGray', fgColor: { argb: 'FF000000' } })],
    ['a thick border', (ws: SheetModel) => (ws.getCell('A1').border = { top: { style: 'thick', color: { argb: 'FF000000' } } })],
    ['a double underline', (ws: SheetModel) => (ws.getCell('A1').font = { name: FONT, underline: 'double' })],
    ['a struck-out font', (ws: SheetModel) => (ws.getCell('A1').font = { name: FONT, strike: true })],
    ['a colour by theme', (ws: SheetModel) => (ws.getCell('A1').fill = { type: 'pattern', pattern: 'solid', fgColor: { theme: 1 } })],
    ['a rotated text', (ws: SheetModel) => (ws.getCell('A1').alignment = { textRotation: 90 })],
    ['a number that is not finite', (ws: SheetModel) => (ws.getCell('A1').value = Number.NaN)],
  ])('refuses %s rather than drop it', (_, build) => {
    const writer = new XlsxStreamWriter({ author: 'x', created: new Date() });
    const ws = new SheetModel('Лист', SETUP);
    build(ws);
    expect(() => writer.addSheet(ws)).toThrow(/не поддерживается|нечисловое/);
  });

  test('refuses overlapping merges and a workbook without sheets', () => {
    const ws = new SheetModel('Лист', SETUP);
    ws.mergeCells('A1:B2');
    expect(() => ws.mergeCells(2, 2, 3, 3)).toThrow('уже объединены');
    expect(() => new XlsxStreamWriter({ author: 'x', created: new Date() }).finish()).toThrow('нет листов');
  });

  test('the archive checksum is CRC-32', () => {
    expect(crc32(new TextEncoder().encode('123456789'))).toBe(0xcbf43926);
    expect(crc32(new Uint8Array())).toBe(0);
  });
});
