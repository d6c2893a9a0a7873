// The sheet reader's checks before parsing, on archives built here: a directory that promises gigabytes or
// thousands of parts, bytes that are no spreadsheet, a cut archive, and a sheet whose dimension tag hides its
// rows. A refused file is never handed to the parser.
import * as XLSX from '@e965/xlsx';
import { strFromU8, strToU8, unzipSync, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { MAX_ARCHIVE_PARTS, readSheets, SpreadsheetError, type SpreadsheetRefusal } from './readSheets';
import { archiveSize } from './zipDirectory';

const OPTIONS = { maxRows: 100, maxColumns: 16 };

function xlsx(rows: (string | number)[][]): Uint8Array {
  const wb = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet(rows), 'Лист1');
  return new Uint8Array(XLSX.write(wb, { bookType: 'xlsx', type: 'array' }) as ArrayBuffer);
}

/** The workbook with its sheet's dimension tag rewritten to claim `ref`, its rows left as they are. */
function withDimension(book: Uint8Array, ref: string): Uint8Array {
  const parts = unzipSync(book);
  const sheet = 'xl/worksheets/sheet1.xml';
  parts[sheet] = strToU8(strFromU8(parts[sheet]!).replace(/<dimension ref="[^"]*"/, `<dimension ref="${ref}"`));
  return zipSync(parts);
}

/** The archive with the unpacked size of its first directory entry stated as `size` (a bomb's directory). */
function withStatedSize(zip: Uint8Array, size: number): Uint8Array {
  const out = zip.slice();
  const view = new DataView(out.buffer);
  for (let i = 0; i + 4 <= out.length; i++) {
    if (view.getUint32(i, true) === 0x02014b50) {
      view.setUint32(i + 24, size, true);
      return out;
    }
  }
  throw new Error('no directory');
}

const refusalOf = (bytes: Uint8Array) => readSheets(bytes, OPTIONS).then(
  () => null,
  (err: unknown) => (err instanceof SpreadsheetError ? err.refusal : err),
);

describe('reading a spreadsheet', () => {
  it('reads a workbook as rows', async () => {
    expect(await readSheets(xlsx([['ФИО', 'Год'], ['Иванов', 1990]]), OPTIONS)).toEqual([{ name: 'Лист1', rows: [['ФИО', 'Год'], ['Иванов', 1990]] }]);
  });

  const many = Object.fromEntries(Array.from({ length: MAX_ARCHIVE_PARTS + 1 }, (_, i) => [`p${i}.xml`, new Uint8Array()]));
  it.each<[string, () => Uint8Array, SpreadsheetRefusal]>([
    ['random bytes', () => Uint8Array.from({ length: 2048 }, (_, i) => (i * 7919) % 251), { reason: 'notSpreadsheet' }],
    ['an archive cut before its directory', () => xlsx([['a']]).slice(0, 400), { reason: 'damaged', detail: 'нет оглавления архива' }],
    ['a directory stating 3.5 GB unpacked', () => withStatedSize(xlsx([['a']]), 3_500 * 1048576), { reason: 'unpackedTooLarge', unpackedMb: 3_500 }],
    ['a directory understating what its sheet unpacks to', () => withStatedSize(xlsx(Array.from({ length: 50 }, (_, i) => [`Человек ${i}`])), 10), { reason: 'damaged', detail: '' }],
    ['more parts than any workbook has', () => zipSync(many), { reason: 'tooManyParts' }],
    ['a sheet whose dimension tag claims 5 rows but holds more than the limit', () => withDimension(xlsx(Array.from({ length: 150 }, (_, i) => [`Человек ${i}`])), 'A1:K5'), { reason: 'tooManyRows', sheet: 'Лист1' }],
  ])('refuses %s', async (_, bytes, refusal) => {
    expect(await refusalOf(bytes())).toEqual(refusal);
  });

  it('reads the unpacked size of a ZIP64 directory entry', () => {
    // A directory entry with 0xFFFFFFFF as its size and the real size in the ZIP64 extra field.
    const zip = zipSync({ 'a.xml': new Uint8Array(10) });
    const view = new DataView(zip.buffer);
    const cd = zip.findIndex((_, i) => i + 4 <= zip.length && view.getUint32(i, true) === 0x02014b50);
    const nameLength = view.getUint16(cd + 28, true);
    const extra = new Uint8Array(12);
    const ev = new DataView(extra.buffer);
    ev.setUint16(0, 0x0001, true);
    ev.setUint16(2, 8, true);
    ev.setUint32(4, 0, true);
    ev.setUint32(8, 2, true); // 2 * 2^32 bytes
    const head = zip.slice(0, cd + 46 + nameLength);
    const tail = zip.slice(cd + 46 + nameLength);
    const out = new Uint8Array(head.length + extra.length + tail.length);
    out.set(head);
    out.set(extra, head.length);
    out.set(tail, head.length + extra.length);
    const ov = new DataView(out.buffer);
    ov.setUint32(cd + 24, 0xffffffff, true);
    ov.setUint16(cd + 30, extra.length, true);
    const end = out.length - 22;
    ov.setUint32(end + 12, ov.getUint32(end + 12, true) + extra.length, true);
    expect(archiveSize(out, 10)).toMatchObject({ parts: 1, unpacked: 2 * 2 ** 32 });
  });
});
