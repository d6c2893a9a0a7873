import { describe, expect, it } from 'vitest';
import { xlsWorkbook } from './xlsWorkbook';
import { printPages, type Worksheet } from './worksheet';
import { worksheetHtml } from './worksheetHtml';
import { expectSheetJsReadsBack } from './xlsReadBackTestUtils';

// A reader of just what the tests look at: the records of the "Workbook" stream and the shared strings.
function readWorkbook(bytes: Uint8Array) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  expect(Array.from(bytes.subarray(0, 8))).toEqual([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
  const dir = 512 * (1 + view.getUint32(48, true));
  const streamName = String.fromCharCode(...Array.from({ length: 8 }, (_, i) => view.getUint16(dir + 128 + i * 2, true)));
  const size = view.getUint32(dir + 128 + 120, true);
  const stream = new DataView(bytes.buffer, bytes.byteOffset + 512, size);
  const records: { id: number; data: DataView }[] = [];
  for (let at = 0; at + 4 <= size;) {
    const id = stream.getUint16(at, true);
    const length = stream.getUint16(at + 2, true);
    if (id === 0 && length === 0) break;
    records.push({ id, data: new DataView(stream.buffer, stream.byteOffset + at + 4, length) });
    at += 4 + length;
  }
  // Shared strings, across the SST record and its CONTINUE records (no string is split by this writer).
  const strings: string[] = [];
  const sstIndex = records.findIndex((r) => r.id === 0x00fc);
  for (let r = sstIndex; r < records.length && (r === sstIndex || records[r]!.id === 0x003c); r++) {
    const data = records[r]!.data;
    let at = r === sstIndex ? 8 : 0;
    while (at < data.byteLength) {
      const count = data.getUint16(at, true);
      const flags = data.getUint8(at + 2);
      const runs = flags & 0x08 ? data.getUint16(at + 3, true) : 0;
      at += flags & 0x08 ? 5 : 3;
      let text = '';
      for (let i = 0; i < count; i++) text += String.fromCharCode(data.getUint16(at + i * 2, true));
      strings.push(text);
      at += count * 2 + runs * 4;
    }
  }
  const labels = records.filter((r) => r.id === 0x00fd).map((r) => strings[r.data.getUint32(6, true)]!);
  const numbers = records.filter((r) => r.id === 0x0203).map((r) => r.data.getFloat64(6, true));
  return { streamName, records, strings, labels, numbers };
}

const sheet = (rows: Worksheet['rows'], extra: Partial<Worksheet> = {}): Worksheet => ({
  name: 'Лист', columns: [40, 200, 60], rows, page: { landscape: true }, ...extra,
});

describe('xlsWorkbook', () => {
  it('stores every text as a shared string and never writes a formula', () => {
    const texts = ['=1+1', '=HYPERLINK("http://example.org","Открыть")', '+1+1', '-1', '@SUM(A1)', "'=2"];
    const book = readWorkbook(xlsWorkbook(sheet(texts.map((value) => ({ cells: [{ value }] })))));
    expect(book.streamName).toBe('Workbook');
    expect(book.labels).toEqual(texts);
    // FORMULA, ARRAY, SHRFMLA and the older formula records.
    expect(book.records.some((r) => [0x0006, 0x0221, 0x04bc, 0x0021].includes(r.id))).toBe(false);
  });

  it('keeps numbers as numbers, line breaks inside their cell, and drops characters no cell holds', () => {
    const book = readWorkbook(xlsWorkbook(sheet([
      { cells: [{ value: 1185.89, display: '1185,89' }, { value: 'первая\r\nвторая\u0007' }, { value: [{ text: 'Основание ' }, { text: 'приказ', underline: true }] }] },
    ])));
    expect(book.numbers).toEqual([1185.89]);
    expect(book.labels).toEqual(['первая\nвторая', 'Основание приказ']);
  });

  it('splits a long string table into CONTINUE records without splitting a string', () => {
    const rows = Array.from({ length: 300 }, (_, i) => ({ cells: [{ value: `${i} ${'Наименование предмета '.repeat(3)}` }] }));
    const book = readWorkbook(xlsWorkbook(sheet(rows)));
    expect(book.records.filter((r) => r.id === 0x003c).length).toBeGreaterThan(0);
    expect(book.labels).toEqual(rows.map((r) => r.cells[0]!.value));
  });

  it('sets up a landscape A4 page one page wide, merges spans and frames covered cells', () => {
    const book = readWorkbook(xlsWorkbook(sheet([
      { cells: [{ value: '№', rowSpan: 2, style: { border: true } }, { value: 'Размер', colSpan: 2, style: { border: true } }] },
      { cells: [{ value: 'За один', style: { border: true } }, { value: 'Сумма', style: { border: true } }] },
    ])));
    const setup = book.records.find((r) => r.id === 0x00a1)!.data;
    expect(setup.getUint16(0, true)).toBe(9); // A4
    expect(setup.getUint16(6, true)).toBe(1); // one page wide
    expect(setup.getUint16(8, true)).toBe(0); // as many pages down as needed
    expect(setup.getUint16(10, true) & 0x0046).toBe(0); // landscape, printer settings valid
    expect(book.records.find((r) => r.id === 0x0081)!.data.getUint16(0, true) & 0x0100).toBe(0x0100); // fit to page
    const merged = book.records.find((r) => r.id === 0x00e5)!.data;
    expect(merged.getUint16(0, true)).toBe(2);
    // The second row's cells sit right of the cell spanning down: columns 1 and 2.
    const cols = book.records.filter((r) => r.id === 0x00fd && r.data.getUint16(0, true) === 1).map((r) => r.data.getUint16(2, true));
    expect(cols).toEqual([1, 2]);
    expect(book.records.filter((r) => r.id === 0x0201)).toHaveLength(2); // covered cells carry the border
  });
});

describe('a sheet of many pages', () => {
  // A header of two rows, then 60 people of two rows each (the name spans both), then a closing block that must
  // stay with the last person.
  const rows: Worksheet['rows'] = [
    { cells: [{ value: 'ФИО' }, { value: 'Дни', colSpan: 2 }] },
    { cells: [{ value: '1' }, { value: '2' }, { value: '3' }] },
    ...Array.from({ length: 60 }, (_, i) => [
      { cells: [{ value: `Человек ${i + 1}`, rowSpan: 2 }, { value: '8' }, { value: '8' }] },
      { cells: [{ value: 'В' }, { value: 'В' }] },
    ]).flat(),
    { cells: [{ value: 'Ответственный:', colSpan: 3 }] },
    { cells: [{ value: 'Подпись', colSpan: 3 }] },
  ];
  const last = rows.length - 1;
  const paged = sheet(rows, { columns: [400, 300, 300], print: { repeatRows: { first: 0, last: 1 }, keepTogether: [{ first: last - 3, last }] } });

  it('breaks only between people, keeps the closing block with the last person, and heads each page', () => {
    const { breaks, scale } = printPages(paged);
    expect(breaks.length).toBeGreaterThan(1);
    expect(scale).toBeLessThan(1);
    // A person's rows begin at even rows from 2 on; the closing block begins with the last person.
    for (const b of breaks) expect(b % 2 === 0 && b >= 2 && b <= last - 3).toBe(true);

    const book = readWorkbook(xlsWorkbook(paged));
    const pageBreaks = book.records.find((r) => r.id === 0x001b)!;
    expect(Array.from({ length: pageBreaks.data.getUint16(0, true) }, (_, i) => pageBreaks.data.getUint16(2 + i * 6, true))).toEqual(breaks);
    const title = book.records.find((r) => r.id === 0x0018)!;
    expect(title.data.getUint8(15)).toBe(0x07); // the built-in name Print_Titles
    expect([title.data.getUint16(19, true), title.data.getUint16(21, true)]).toEqual([0, 1]);
    expect(book.records.find((r) => r.id === 0x00a1)!.data.getUint16(2, true)).toBe(Math.round(scale * 100));

    // The print page breaks at the same rows and repeats the header on every page.
    const html = worksheetHtml(paged);
    const pages = html.split('<div class="page">').slice(1);
    expect(pages).toHaveLength(breaks.length + 1);
    for (const page of pages) expect(page).toContain('<td>ФИО</td>');
    pages.forEach((page, i) => {
      const first = Number(/Человек (\d+)/.exec(page)![1]);
      expect(first).toBe(i === 0 ? 1 : (breaks[i - 1]! - 2) / 2 + 1);
    });
    expect(pages.at(-1)).toContain('Подпись');
  });
});

describe('xlsWorkbook read by a second reader', () => {
  it('gives SheetJS the same texts, runs, numbers, formats, merges and heights', () => {
    expectSheetJsReadsBack(sheet([
      { cells: [{ value: 'Заголовок', style: { bold: true, size: 14 }, colSpan: 3 }] },
      { cells: [{ value: 'Строка\r\nвторая', rowSpan: 2, style: { border: true, fill: '#ffe699' } }, { value: 1185.89, display: '1185,89', style: { numberFormat: '0.00' } }, { value: 3, style: { numberFormat: '0' } }] },
      { cells: [{ value: -2.5, style: { numberFormat: '+0.0;-0.0;0' } }, { value: [{ text: 'Основание: ' }, { text: 'приказ', underline: true }] }], height: 40 },
      { cells: [{ value: '=1+1' }, { value: '' }, { value: Number.NaN }] },
    ], { print: { repeatRows: { first: 0, last: 0 } } }));
  });
});
