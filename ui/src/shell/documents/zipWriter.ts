// A ZIP archive built one file at a time: each file is compressed on its own as it is added and only its
// compressed bytes are kept. (fflate's streaming Zip keeps every added file's compressor state until the archive
// ends, about a third of a megabyte each, which a workbook of hundreds of sheets cannot afford.)
import { deflateRaw } from './deflate';

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

export function crc32(data: Uint8Array): number {
  let c = 0xffffffff;
  for (let i = 0; i < data.length; i++) c = CRC_TABLE[(c ^ data[i]!) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

interface Entry { name: Uint8Array; crc: number; size: number; packed: number; offset: number }

export class ZipWriter {
  private readonly parts: Uint8Array[] = [];
  private readonly entries: Entry[] = [];
  private offset = 0;
  private readonly time: number;
  private readonly date: number;

  /** `modified` is the time every file carries. */
  constructor(modified: Date) {
    this.time = (modified.getHours() << 11) | (modified.getMinutes() << 5) | (modified.getSeconds() >> 1);
    this.date = ((Math.max(1980, modified.getFullYear()) - 1980) << 9) | ((modified.getMonth() + 1) << 5) | modified.getDate();
  }

  /** Adds a file under an ASCII name, deflated. */
  add(name: string, data: Uint8Array): void {
    if (!/^[\x20-\x7e]+$/.test(name)) throw new Error(`недопустимое имя файла в архиве: ${name}`);
    if (this.entries.length === 0xffff) throw new Error('слишком много файлов для архива');
    const packed = deflateRaw(data);
    const entry: Entry = { name: new TextEncoder().encode(name), crc: crc32(data), size: data.length, packed: packed.length, offset: this.offset };
    if (this.offset + packed.length + 30 + entry.name.length > 0xffffffff) throw new Error('архив больше 4 ГБ');
    const head = new Uint8Array(30 + entry.name.length);
    const v = new DataView(head.buffer);
    v.setUint32(0, 0x04034b50, true);
    this.common(v, 4, entry);
    head.set(entry.name, 30);
    this.parts.push(head, packed);
    this.entries.push(entry);
    this.offset += head.length + packed.length;
  }

  /** The archive's bytes: the files, then their directory. */
  finish(): Uint8Array {
    const dirSize = this.entries.reduce((n, e) => n + 46 + e.name.length, 0);
    const dir = new Uint8Array(dirSize + 22);
    const v = new DataView(dir.buffer);
    let at = 0;
    for (const e of this.entries) {
      v.setUint32(at, 0x02014b50, true);
      v.setUint16(at + 4, 20, true); // made by: version 2.0
      this.common(v, at + 6, e);
      // comment length, disk, internal and external attributes stay 0
      v.setUint32(at + 42, e.offset, true);
      dir.set(e.name, at + 46);
      at += 46 + e.name.length;
    }
    v.setUint32(at, 0x06054b50, true);
    v.setUint16(at + 8, this.entries.length, true);
    v.setUint16(at + 10, this.entries.length, true);
    v.setUint32(at + 12, dirSize, true);
    v.setUint32(at + 16, this.offset, true);
    const out = new Uint8Array(this.offset + dir.length);
    let pos = 0;
    for (const p of this.parts) {
      out.set(p, pos);
      pos += p.length;
    }
    out.set(dir, pos);
    return out;
  }

  /** The fields local headers and directory entries share, from "version needed" to "extra length". */
  private common(v: DataView, at: number, e: Entry) {
    v.setUint16(at, 20, true); // version needed: 2.0 (deflate)
    v.setUint16(at + 2, 0, true); // flags
    v.setUint16(at + 4, 8, true); // deflate
    v.setUint16(at + 6, this.time, true);
    v.setUint16(at + 8, this.date, true);
    v.setUint32(at + 10, e.crc, true);
    v.setUint32(at + 14, e.packed, true);
    v.setUint32(at + 18, e.size, true);
    v.setUint16(at + 22, e.name.length, true);
    v.setUint16(at + 24, 0, true); // extra length
  }
}
