// A real .xlsx "bomb" for the tests: a workbook of a couple of megabytes whose sheet unpacks to gigabytes of
// zeros. Written once into out/ (building it deflates nothing: one deflated chunk of zeros is repeated).
import { existsSync, mkdirSync, openSync, writeSync, closeSync, renameSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

// Its own root, so the window tests can use it without the browser harness.
const REPO_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const CHUNK = 64 * 1024 * 1024;

function localHeader(name: Buffer, crc: number, packed: number, size: number, method: number): Buffer {
  const h = Buffer.alloc(30);
  h.writeUInt32LE(0x04034b50, 0);
  h.writeUInt16LE(20, 4);
  h.writeUInt16LE(method, 8);
  h.writeUInt32LE(crc >>> 0, 14);
  h.writeUInt32LE(packed, 18);
  h.writeUInt32LE(size, 22);
  h.writeUInt16LE(name.length, 26);
  return Buffer.concat([h, name]);
}

function centralHeader(name: Buffer, crc: number, packed: number, size: number, method: number, offset: number): Buffer {
  const h = Buffer.alloc(46);
  h.writeUInt32LE(0x02014b50, 0);
  h.writeUInt16LE(20, 4);
  h.writeUInt16LE(20, 6);
  h.writeUInt16LE(method, 10);
  h.writeUInt32LE(crc >>> 0, 16);
  h.writeUInt32LE(packed, 20);
  h.writeUInt32LE(size, 24);
  h.writeUInt16LE(name.length, 28);
  h.writeUInt32LE(offset, 42);
  return Buffer.concat([h, name]);
}

const SMALL_PARTS: Record<string, string> = {
  '[Content_Types].xml': '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
  '_rels/.rels': '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
  'xl/workbook.xml': '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>',
  'xl/_rels/workbook.xml.rels': '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
};

/**
 * The path of a workbook whose sheet unpacks to `chunks` × 64 MiB (35 chunks: 2.2 GiB from about 2.2 MB). With
 * `statedSize`, its directory understates the sheet's size as that many bytes (a bomb built to pass a check of
 * the directory alone).
 */
export function zipBomb(chunks = 35, statedSize?: number): string {
  const dir = path.join(REPO_ROOT, 'out', 'zip-bomb');
  const file = path.join(dir, `bomb-${chunks}${statedSize === undefined ? '' : `-stated-${statedSize}`}.xlsx`);
  if (existsSync(file)) return file;
  mkdirSync(dir, { recursive: true });
  const zeros = Buffer.alloc(CHUNK);
  // A full flush ends the chunk on a byte boundary with no reference to earlier data, so copies can follow it.
  const block = zlib.deflateRawSync(zeros, { level: 9, finishFlush: zlib.constants.Z_FULL_FLUSH });
  const finalBlock = Buffer.from([0x03, 0x00]); // an empty final fixed-Huffman block
  let crc = 0;
  for (let i = 0; i < chunks; i++) crc = zlib.crc32(zeros, crc);
  const size = statedSize ?? Math.min(CHUNK * chunks, 0xfffffffe);
  const packed = block.length * chunks + finalBlock.length;

  const tmp = `${file}.tmp`;
  const fd = openSync(tmp, 'w');
  const central: Buffer[] = [];
  let offset = 0;
  const put = (b: Buffer) => { writeSync(fd, b); offset += b.length; };
  for (const [name, text] of Object.entries(SMALL_PARTS)) {
    const body = Buffer.from(text);
    const n = Buffer.from(name);
    central.push(centralHeader(n, zlib.crc32(body), body.length, body.length, 0, offset));
    put(localHeader(n, zlib.crc32(body), body.length, body.length, 0));
    put(body);
  }
  const sheet = Buffer.from('xl/worksheets/sheet1.xml');
  central.push(centralHeader(sheet, crc, packed, size, 8, offset));
  put(localHeader(sheet, crc, packed, size, 8));
  for (let i = 0; i < chunks; i++) put(block);
  put(finalBlock);
  const cdStart = offset;
  for (const c of central) put(c);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(central.length, 8);
  end.writeUInt16LE(central.length, 10);
  end.writeUInt32LE(offset - cdStart, 12);
  end.writeUInt32LE(cdStart, 16);
  put(end);
  closeSync(fd);
  renameSync(tmp, file);
  return file;
}
