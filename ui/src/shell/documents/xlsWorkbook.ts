// Writes a Worksheet as an Excel 97-2003 workbook (BIFF8 in a compound file): the ".xls" format that Excel
// and LibreOffice Calc both open natively with the page set up as written (orientation, every column
// across the page's width, margins), the columns' widths, merged cells, borders and row heights.
//
//   const blob = new Blob([xlsWorkbook(sheet)], { type: 'application/vnd.ms-excel' });
//
// Every text goes into the shared string table and is referenced by LABELSST cells: a text that begins
// with "=" (user input such as "=1+1" or "=HYPERLINK(...)") stays that text in every program, since this
// writer never writes a formula record.

import { compoundFile } from './compoundFile';
import {
  charWidthOfPoints,
  DEFAULT_FONT_SIZE,
  FONT_NAME,
  layoutRows,
  pageMargins,
  printPages,
  type BorderSide,
  type CellStyle,
  type SheetCell,
  type TextRun,
  type Worksheet,
} from './worksheet';

/** Longest text of one cell: a shared string must fit one record (8224 bytes of UTF-16 and its header). */
export const MAX_CELL_TEXT = 4000;
const MAX_RECORD_DATA = 8224;

class ByteWriter {
  private chunks: number[] = [];
  get length() {
    return this.chunks.length;
  }
  u8(v: number) {
    this.chunks.push(v & 0xff);
  }
  u16(v: number) {
    this.u8(v);
    this.u8(v >>> 8);
  }
  u32(v: number) {
    this.u16(v & 0xffff);
    this.u16(v >>> 16);
  }
  f64(v: number) {
    const b = new Uint8Array(new Float64Array([v]).buffer);
    for (const x of b) this.u8(x);
  }
  utf16(text: string) {
    for (let i = 0; i < text.length; i++) this.u16(text.charCodeAt(i));
  }
  bytes(data: ArrayLike<number>) {
    for (let i = 0; i < data.length; i++) this.u8(data[i]!);
  }
  patch32(at: number, v: number) {
    this.chunks[at] = v & 0xff;
    this.chunks[at + 1] = (v >>> 8) & 0xff;
    this.chunks[at + 2] = (v >>> 16) & 0xff;
    this.chunks[at + 3] = (v >>> 24) & 0xff;
  }
  toArray() {
    return Uint8Array.from(this.chunks);
  }
}

function record(out: ByteWriter, id: number, body: (w: ByteWriter) => void) {
  const w = new ByteWriter();
  body(w);
  const data = w.toArray();
  if (data.length > MAX_RECORD_DATA) throw new Error(`record 0x${id.toString(16)} too long`);
  out.u16(id);
  out.u16(data.length);
  out.bytes(data);
}

/** Text without characters no cell can hold, and not longer than one cell may be. */
function cleanText(text: string): string {
  // eslint-disable-next-line no-control-regex -- matching the control characters is the point: a cell cannot hold them
  return text.replace(/\r\n|\r/g, '\n').replace(/[\u0000-\u0009\u000b-\u001f]/g, '').slice(0, MAX_CELL_TEXT);
}

interface FontKey {
  size: number;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  color: number;
}

/** The colours of the documents, placed in the palette from index 9 on (8 stays black). */
class Palette {
  readonly colors: string[] = [];
  index(hex: string | undefined): number {
    if (!hex) return 0x7fff; // the automatic colour
    const value = hex.toLowerCase();
    if (value === '#000000') return 8;
    let i = this.colors.indexOf(value);
    if (i < 0) {
      if (this.colors.length >= 55) return 8;
      this.colors.push(value);
      i = this.colors.length - 1;
    }
    return 9 + i;
  }
}

class Fonts {
  readonly list: FontKey[] = [];
  index(key: FontKey): number {
    const json = JSON.stringify(key);
    let i = this.list.findIndex((f) => JSON.stringify(f) === json);
    if (i < 0) {
      this.list.push(key);
      i = this.list.length - 1;
    }
    // Font index 4 does not exist in BIFF: the fourth font written is number 5.
    return i >= 4 ? i + 1 : i;
  }
}

const BUILTIN_FORMATS: Record<string, number> = { General: 0, '0': 1, '0.00': 2, '@': 49 };

interface Strings {
  list: { text: string; runs: [number, number][] }[];
  index: Map<string, number>;
  total: number;
}

/** The workbook's bytes (a compound file with the stream "Workbook"). */
export function xlsWorkbook(sheet: Worksheet): Uint8Array<ArrayBuffer> {
  const palette = new Palette();
  const fonts = new Fonts();
  const defaultFont: FontKey = { size: DEFAULT_FONT_SIZE, bold: false, italic: false, underline: false, color: 0x7fff };
  // The four fonts every workbook starts with; the first is the default of every cell.
  for (let i = 0; i < 4; i++) fonts.list.push(defaultFont);
  const fontOf = (style: CellStyle, run?: TextRun): number =>
    fonts.index({
      size: style.size ?? DEFAULT_FONT_SIZE,
      bold: !!(style.bold || run?.bold),
      italic: !!(style.italic || run?.italic),
      underline: !!(style.underline || run?.underline),
      color: palette.index(style.color),
    });

  const xfs: string[] = [];
  const xfStyles: CellStyle[] = [];
  const xfOf = (style: CellStyle = {}): number => {
    const key = JSON.stringify(style);
    let i = xfs.indexOf(key);
    if (i < 0) {
      xfs.push(key);
      xfStyles.push(style);
      i = xfs.length - 1;
    }
    return 16 + i;
  };

  const strings: Strings = { list: [], index: new Map(), total: 0 };
  const stringOf = (cell: SheetCell, style: CellStyle): number => {
    const runs: [number, number][] = [];
    let text: string;
    if (typeof cell.value === 'string') {
      text = cleanText(cell.value);
    } else {
      text = '';
      const base = fontOf(style);
      for (const run of cell.value as readonly TextRun[]) {
        const piece = cleanText(run.text);
        if (!piece) continue;
        const font = fontOf(style, run);
        if (font !== (runs[runs.length - 1]?.[1] ?? base)) runs.push([text.length, font]);
        text += piece;
      }
      text = text.slice(0, MAX_CELL_TEXT);
    }
    const key = JSON.stringify([text, runs]);
    strings.total++;
    let i = strings.index.get(key);
    if (i === undefined) {
      i = strings.list.length;
      strings.list.push({ text, runs: runs.filter(([at]) => at < text.length) });
      strings.index.set(key, i);
    }
    return i;
  };

  // Cells first, so that every font, format and string is known before the workbook's tables are written.
  interface PlacedCell { row: number; col: number; xf: number; kind: 'text' | 'number' | 'blank'; sst?: number; num?: number }
  const positions = layoutRows(sheet);
  // Pages as the print page breaks them: the same scale, the same breaks, the same repeated rows.
  const pages = printPages(sheet);
  const heights = pages.heights;
  const repeat = sheet.print?.repeatRows;
  const placed: PlacedCell[][] = sheet.rows.map(() => []);
  const merges: [number, number, number, number][] = [];
  sheet.rows.forEach((row, r) => {
    row.cells.forEach((cell, i) => {
      const col = positions[r]![i]!;
      const style = cell.style ?? {};
      const xf = xfOf(style);
      const colSpan = cell.colSpan ?? 1;
      const rowSpan = cell.rowSpan ?? 1;
      if (typeof cell.value === 'number') {
        placed[r]!.push(Number.isFinite(cell.value) ? { row: r, col, xf, kind: 'number', num: cell.value } : { row: r, col, xf, kind: 'blank' });
      } else if (cell.value === null || cell.value === '') {
        placed[r]!.push({ row: r, col, xf, kind: 'blank' });
      } else {
        placed[r]!.push({ row: r, col, xf, kind: 'text', sst: stringOf(cell, style) });
      }
      if (colSpan > 1 || rowSpan > 1) {
        merges.push([r, r + rowSpan - 1, col, col + colSpan - 1]);
        // The covered cells carry the same borders, so that the merged area is framed in every program.
        for (let dr = 0; dr < rowSpan; dr++) {
          for (let dc = 0; dc < colSpan; dc++) {
            if (dr === 0 && dc === 0) continue;
            if (r + dr < placed.length) placed[r + dr]!.push({ row: r + dr, col: col + dc, xf, kind: 'blank' });
          }
        }
      }
    });
  });
  for (const cells of placed) cells.sort((a, b) => a.col - b.col);
  // Fonts of every XF must exist before the FONT records are written.
  const xfFonts = xfStyles.map((style) => fontOf(style));

  const out = new ByteWriter();
  const bof = (type: number) =>
    record(out, 0x0809, (w) => {
      w.u16(0x0600);
      w.u16(type);
      w.u16(0x0dbb);
      w.u16(0x07cc);
      w.u32(0);
      w.u32(0x06);
    });

  // Workbook globals.
  bof(0x0005);
  record(out, 0x00e1, (w) => w.u16(0x04b0)); // INTERFACEHDR: UTF-16
  record(out, 0x00e2, () => {}); // INTERFACEEND
  record(out, 0x0042, (w) => w.u16(0x04b0)); // CODEPAGE: UTF-16
  record(out, 0x003d, (w) => { // WINDOW1
    w.u16(0); w.u16(0); w.u16(0x4000); w.u16(0x2000); w.u16(0x0038); w.u16(0); w.u16(0); w.u16(1); w.u16(0x0258);
  });
  record(out, 0x0022, (w) => w.u16(0)); // DATEMODE: 1900
  record(out, 0x000e, (w) => w.u16(1)); // PRECISION: as displayed off
  for (const font of fonts.list) {
    record(out, 0x0031, (w) => {
      w.u16(Math.round(font.size * 20));
      w.u16(font.italic ? 0x0002 : 0);
      w.u16(font.color);
      w.u16(font.bold ? 700 : 400);
      w.u16(0);
      w.u8(font.underline ? 1 : 0);
      w.u8(1); // roman family
      w.u8(204); // Cyrillic character set
      w.u8(0);
      w.u8(FONT_NAME.length);
      w.u8(1);
      w.utf16(FONT_NAME);
    });
  }
  // Number formats beyond the built-in ones ("0.0", "+0;-0;0") get FORMAT records of their own, from 164 on.
  const customFormats = new Map<string, number>();
  for (const style of xfStyles) {
    const code = style.numberFormat;
    if (code && BUILTIN_FORMATS[code] === undefined && !customFormats.has(code)) customFormats.set(code, 164 + customFormats.size);
  }
  for (const [code, index] of customFormats) {
    record(out, 0x041e, (w) => { w.u16(index); w.u16(code.length); w.u8(1); w.utf16(code); });
  }
  const formatOf = (code: string | undefined) => BUILTIN_FORMATS[code ?? '@'] ?? customFormats.get(code!) ?? 49;
  const xfRecord = (font: number, format: number, flags: number, align: number, used: number, border1: number, border2: number, fill: number) =>
    record(out, 0x00e0, (w) => {
      w.u16(font); w.u16(format); w.u16(flags); w.u8(align); w.u8(0); w.u8(0); w.u8(used);
      w.u32(border1); w.u32(border2); w.u16(fill);
    });
  const noFill = 0x40 | (0x41 << 7);
  for (let i = 0; i < 15; i++) xfRecord(0, 0, 0xfff5, 0x20, i === 0 ? 0 : 0xf4, 0, 0, noFill); // style XFs
  xfRecord(0, 0, 0x0001, 0x20, 0, 0, 0, noFill); // the default cell XF
  xfStyles.forEach((style, i) => {
    const horizontal = style.align === 'left' ? 1 : style.align === 'right' ? 3 : 2;
    const vertical = style.valign === 'top' ? 0 : style.valign === 'bottom' ? 2 : 1;
    const align = horizontal | (style.overflow ? 0 : 0x08 /* wrap */) | (vertical << 4);
    const side = (name: BorderSide) => (style.border || style.borders?.includes(name) ? 1 : 0);
    const [left, right, top, bottom] = (['left', 'right', 'top', 'bottom'] as const).map(side);
    // Thin lines in palette black (8) on the sides that have one.
    const border1 = left | (right << 4) | (top << 8) | (bottom << 12) | ((left * 8) << 16) | ((right * 8) << 23);
    let border2 = (top * 8) | ((bottom * 8) << 7);
    let fill = noFill;
    if (style.fill) {
      border2 |= 1 << 26; // solid pattern
      fill = palette.index(style.fill) | (0x41 << 7);
    }
    xfRecord(xfFonts[i]!, formatOf(style.numberFormat), 0x0001, align, 0xfc, border1, border2 >>> 0, fill);
  });
  record(out, 0x0293, (w) => { w.u16(0x8000); w.u8(0); w.u8(0xff); }); // STYLE: Normal
  record(out, 0x0092, (w) => { // PALETTE: black, then the documents' colours
    w.u16(56);
    for (let i = 0; i < 56; i++) {
      const hex = i === 0 ? '#000000' : palette.colors[i - 1] ?? '#ffffff';
      w.u8(parseInt(hex.slice(1, 3), 16)); w.u8(parseInt(hex.slice(3, 5), 16)); w.u8(parseInt(hex.slice(5, 7), 16)); w.u8(0);
    }
  });
  const name = (sheet.name.replace(/[:\\/?*[\]]/g, ' ').trim() || 'Лист1').slice(0, 31);
  const sheetOffsetAt = out.length + 4;
  record(out, 0x0085, (w) => { w.u32(0); w.u8(0); w.u8(0); w.u8(name.length); w.u8(1); w.utf16(name); });
  if (repeat) {
    // The built-in name Print_Titles (code 7) over the repeated rows of the one sheet, through its
    // EXTERNSHEET entry.
    record(out, 0x01ae, (w) => { w.u16(1); w.u16(0x0401); }); // SUPBOOK: this workbook
    record(out, 0x0017, (w) => { w.u16(1); w.u16(0); w.u16(0); w.u16(0); }); // EXTERNSHEET
    record(out, 0x0018, (w) => { // NAME
      w.u16(0x0020); w.u8(0); w.u8(1); w.u16(11); w.u16(0); w.u16(1); w.u8(0); w.u8(0); w.u8(0); w.u8(0);
      w.u8(0); w.u8(0x07);
      w.u8(0x3b); w.u16(0); w.u16(repeat.first); w.u16(repeat.last); w.u16(0); w.u16(0xff); // ptgArea3d
    });
  }
  writeStrings(out, strings);
  record(out, 0x000a, () => {});

  // The sheet.
  out.patch32(sheetOffsetAt, out.length);
  bof(0x0010);
  record(out, 0x0200, (w) => { // DIMENSIONS
    w.u32(0); w.u32(sheet.rows.length); w.u16(0); w.u16(sheet.columns.length); w.u16(0);
  });
  record(out, 0x002a, (w) => w.u16(0)); // PRINTHEADERS off
  record(out, 0x002b, (w) => w.u16(0)); // PRINTGRIDLINES off
  record(out, 0x0082, (w) => w.u16(1)); // GRIDSET
  record(out, 0x0225, (w) => { w.u16(0); w.u16(300); }); // DEFAULTROWHEIGHT
  // WSBOOL: fit to the page's width, unless the pages are broken here (then the scale is written instead).
  record(out, 0x0081, (w) => w.u16(sheet.print ? 0x04c1 : 0x05c1));
  if (pages.breaks.length > 0) {
    record(out, 0x001b, (w) => { // HORIZONTALPAGEBREAKS
      w.u16(pages.breaks.length);
      for (const row of pages.breaks) { w.u16(row); w.u16(0); w.u16(0xff); }
    });
  }
  record(out, 0x0014, () => {}); // HEADER: none
  record(out, 0x0015, () => {}); // FOOTER: none
  record(out, 0x0083, (w) => w.u16(1)); // HCENTER
  record(out, 0x0084, (w) => w.u16(0)); // VCENTER
  const margins = pageMargins(sheet);
  const sides = [[0x0026, margins.left], [0x0027, margins.right], [0x0028, margins.top], [0x0029, margins.bottom]] as const;
  for (const [id, cm] of sides) record(out, id, (w) => w.f64(cm / 2.54)); // margins in inches
  record(out, 0x00a1, (w) => { // SETUP: A4, one page wide, as many down as needed (or at the pages' scale)
    w.u16(9); w.u16(sheet.print ? Math.round(pages.scale * 100) : 100); w.u16(1); w.u16(1); w.u16(0);
    w.u16(sheet.page?.landscape ? 0x0000 : 0x0002);
    w.u16(600); w.u16(600); w.f64(0.2); w.f64(0.2); w.u16(1);
  });
  sheet.columns.forEach((points, c) => {
    record(out, 0x007d, (w) => { // COLINFO: width in 1/256 of a digit of the default font
      w.u16(c); w.u16(c); w.u16(Math.round(charWidthOfPoints(points) * 256)); w.u16(15); w.u16(0x0002); w.u16(0);
    });
  });
  sheet.rows.forEach((_, r) => {
    record(out, 0x0208, (w) => { // ROW with its own height
      w.u16(r); w.u16(0); w.u16(sheet.columns.length); w.u16(Math.round(heights[r]! * 20)); w.u16(0); w.u16(0); w.u16(0x0140); w.u16(0x000f);
    });
  });
  for (const cells of placed) {
    for (const cell of cells) {
      if (cell.kind === 'text') record(out, 0x00fd, (w) => { w.u16(cell.row); w.u16(cell.col); w.u16(cell.xf); w.u32(cell.sst!); });
      else if (cell.kind === 'number') record(out, 0x0203, (w) => { w.u16(cell.row); w.u16(cell.col); w.u16(cell.xf); w.f64(cell.num!); });
      else record(out, 0x0201, (w) => { w.u16(cell.row); w.u16(cell.col); w.u16(cell.xf); });
    }
  }
  record(out, 0x023e, (w) => { // WINDOW2
    w.u16(0x06b6); w.u16(0); w.u16(0); w.u16(0x40); w.u16(0); w.u16(0); w.u16(0); w.u32(0);
  });
  for (let i = 0; i < merges.length; i += 1000) {
    const part = merges.slice(i, i + 1000);
    record(out, 0x00e5, (w) => {
      w.u16(part.length);
      for (const [r1, r2, c1, c2] of part) { w.u16(r1); w.u16(r2); w.u16(c1); w.u16(c2); }
    });
  }
  record(out, 0x000a, () => {});
  return compoundFile('Workbook', out.toArray());
}

/**
 * SST with its CONTINUE records (no string is split between records), then EXTSST, the index of every
 * eighth string that Excel uses to find them.
 */
function writeStrings(out: ByteWriter, strings: Strings) {
  const encoded = strings.list.map(({ text, runs }) => {
    const w = new ByteWriter();
    w.u16(text.length);
    w.u8(0x01 | (runs.length ? 0x08 : 0));
    if (runs.length) w.u16(runs.length);
    w.utf16(text);
    for (const [at, font] of runs) { w.u16(at); w.u16(font); }
    return w.toArray();
  });
  const buckets: [number, number][] = [];
  let recordStart = out.length;
  let body = new ByteWriter();
  body.u32(strings.total);
  body.u32(strings.list.length);
  let id = 0x00fc;
  const flush = () => {
    const data = body.toArray();
    out.u16(id);
    out.u16(data.length);
    out.bytes(data);
  };
  encoded.forEach((bytes, i) => {
    if (body.length + bytes.length > MAX_RECORD_DATA) {
      flush();
      recordStart = out.length;
      body = new ByteWriter();
      id = 0x003c;
    }
    if (i % 8 === 0) buckets.push([recordStart + 4 + body.length, 4 + body.length]);
    body.bytes(bytes);
  });
  flush();
  record(out, 0x00ff, (w) => {
    w.u16(8);
    for (const [position, offset] of buckets) { w.u32(position); w.u16(offset); w.u16(0); }
  });
}
