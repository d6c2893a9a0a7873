// One worksheet's cells, rows, merges and page setup, held only until the streaming writer (xlsxStreamWriter.ts)
// has written it. It offers the few calls of ExcelJS's worksheet that the program's sheet writers use, with the
// same meaning, so that code written against ExcelJS reads as before: a merged range shares its first cell's
// style object (a style set on any of its cells is set on all of them, as ExcelJS does), and a value given to a
// covered cell goes to the first. The style types are ExcelJS's (types only: nothing of ExcelJS runs).
import type { Alignment, Borders, Fill, Font } from 'exceljs';

/** A text in pieces, each with a font of its own. */
export interface RichText {
  richText: ReadonlyArray<{ text: string; font?: Partial<Font> }>;
}

export type SheetValue = string | number | RichText | null;

export interface CellStyle {
  font?: Partial<Font>;
  alignment?: Partial<Alignment>;
  border?: Partial<Borders>;
  fill?: Fill;
  /** Number format ("0.00"). */
  numFmt?: string;
}

export interface SheetSetup {
  orientation: 'portrait' | 'landscape';
  /** 9 is A4. */
  paperSize: number;
  /** Fit to this many pages across; 0 pages down means as many as it takes. */
  fitToWidth: number;
  fitToHeight: number;
  /** Print at this percentage instead of fitting to the pages above. */
  scale?: number;
  horizontalCentered?: boolean;
  margins: { left: number; right: number; top: number; bottom: number; header: number; footer: number };
}

export class SheetCell {
  style: CellStyle = {};
  /** The first cell of the merged range this cell lies in, or the cell itself. */
  master: SheetCell = this;
  private own: SheetValue = null;

  constructor(readonly row: number, readonly col: number) {}

  get value(): SheetValue {
    return this.master === this ? this.own : this.master.value;
  }
  set value(v: SheetValue) {
    if (this.master !== this) this.master.value = v;
    else this.own = v;
  }
  get font() { return this.style.font; }
  set font(v) { this.style.font = v; }
  get alignment() { return this.style.alignment; }
  set alignment(v) { this.style.alignment = v; }
  get border() { return this.style.border; }
  set border(v) { this.style.border = v; }
  get fill() { return this.style.fill; }
  set fill(v) { this.style.fill = v; }
  get numFmt() { return this.style.numFmt; }
  set numFmt(v) { this.style.numFmt = v; }
}

export class SheetRow {
  height?: number;
  constructor(private readonly sheet: SheetModel, readonly number: number) {}
  getCell(col: number): SheetCell {
    return this.sheet.getCell(this.number, col);
  }
}

interface Range { top: number; left: number; bottom: number; right: number }

/** "AB12" -> row 12, column 28. */
function parseAddress(address: string): { row: number; col: number } {
  const m = /^([A-Z]+)(\d+)$/.exec(address);
  if (!m) throw new Error(`неверный адрес ячейки: ${address}`);
  let col = 0;
  for (const ch of m[1]!) col = col * 26 + ch.charCodeAt(0) - 64;
  return { row: Number(m[2]), col };
}

export class SheetModel {
  /** Column widths from column A on; a column without a width keeps the default. */
  columns: Array<{ width?: number }> = [];
  readonly merges: Range[] = [];
  /** Height of rows without one of their own (15 when absent). */
  defaultRowHeight?: number;
  /** Rows that end a page, 1-based. */
  readonly rowBreaks: number[] = [];
  /** Rows (1-based, inclusive) printed at the head of every page. */
  printTitles?: { first: number; last: number };
  /** The printed range, "A1:F71". */
  printArea?: string;
  private readonly rowsByNumber = new Map<number, SheetRow>();
  private readonly cellsByRow = new Map<number, Map<number, SheetCell>>();

  constructor(readonly name: string, readonly setup: SheetSetup) {}

  getRow(row: number): SheetRow {
    let r = this.rowsByNumber.get(row);
    if (!r) this.rowsByNumber.set(row, (r = new SheetRow(this, row)));
    return r;
  }

  getCell(address: string): SheetCell;
  getCell(row: number, col: number): SheetCell;
  getCell(a: string | number, b?: number): SheetCell {
    if (typeof a === 'string') {
      const { row, col } = parseAddress(a);
      return this.cellAt(row, col);
    }
    return this.cellAt(a, b!);
  }

  private cellAt(row: number, col: number): SheetCell {
    let cells = this.cellsByRow.get(row);
    if (!cells) this.cellsByRow.set(row, (cells = new Map()));
    let cell = cells.get(col);
    if (!cell) cells.set(col, (cell = new SheetCell(row, col)));
    return cell;
  }

  /** "A1:B2", or top, left, bottom, right. A range may not overlap one merged before. */
  mergeCells(range: string): void;
  mergeCells(top: number, left: number, bottom: number, right: number): void;
  mergeCells(a: string | number, left?: number, bottom?: number, right?: number): void {
    let r: Range;
    if (typeof a === 'string') {
      const [from, to] = a.split(':').map(parseAddress);
      r = { top: from!.row, left: from!.col, bottom: (to ?? from)!.row, right: (to ?? from)!.col };
    } else {
      r = { top: a, left: left!, bottom: bottom!, right: right! };
    }
    if (this.merges.some((m) => m.left <= r.right && r.left <= m.right && m.top <= r.bottom && r.top <= m.bottom)) {
      throw new Error(`ячейки ${this.name} уже объединены`);
    }
    const master = this.getCell(r.top, r.left);
    for (let row = r.top; row <= r.bottom; row++) {
      for (let col = r.left; col <= r.right; col++) {
        const cell = this.getCell(row, col);
        if (cell === master) continue;
        cell.master = master;
        cell.style = master.style;
      }
    }
    this.merges.push(r);
  }

  /** Row numbers that have a height or cells, in order. */
  rowNumbers(): number[] {
    return [...new Set([...this.rowsByNumber.keys(), ...this.cellsByRow.keys()])].sort((x, y) => x - y);
  }

  rowHeight(row: number): number | undefined {
    return this.rowsByNumber.get(row)?.height;
  }

  /** The row's cells in column order. */
  rowCells(row: number): SheetCell[] {
    const cells = [...(this.cellsByRow.get(row)?.values() ?? [])];
    // Mostly made left to right already.
    for (let i = 1; i < cells.length; i++) if (cells[i - 1]!.col > cells[i]!.col) return cells.sort((x, y) => x.col - y.col);
    return cells;
  }
}
