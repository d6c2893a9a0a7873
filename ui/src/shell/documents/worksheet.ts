// A one-sheet spreadsheet document described once and written in the forms the program hands out: a binary
// Excel 97-2003 workbook for the ".xls" files (xlsWorkbook.ts), an Office Open XML workbook for the ".xlsx"
// files (worksheetXlsx.ts) and HTML for printing and previews (worksheetHtml.ts).
//
//   const sheet: Worksheet = {
//     name: 'Удержание', columns: [30, 195, 45], page: { landscape: true },
//     rows: [{ cells: [{ value: 'Итого:', style: { bold: true }, colSpan: 2 }, { value: 12.5, style: { numberFormat: '0.00' } }] }],
//   };
//
// A text value is always stored as text: no text the user typed can become a formula in any program.

/** A piece of a cell's text with its own emphasis (the rest of the cell keeps the cell's style). */
export interface TextRun {
  text: string;
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
}

export interface CellStyle {
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  /** Font size in points (11 when absent). */
  size?: number;
  /** Text colour, "#rrggbb". */
  color?: string;
  /** Background, "#rrggbb". */
  fill?: string;
  align?: 'left' | 'center' | 'right';
  valign?: 'top' | 'center' | 'bottom';
  /** A thin black border on all four sides. */
  border?: boolean;
  /** A thin black border on these sides only (a line to write on, a caption's rule). */
  borders?: readonly BorderSide[];
  /**
   * The text is not wrapped: a short label in a narrow column runs over into the empty cells beside it, as
   * spreadsheet programs show it (the print still wraps a merged cell's text rather than cut it).
   */
  overflow?: boolean;
  /** Spreadsheet number format of a number cell ("0.00", "0"). */
  numberFormat?: string;
}

export type BorderSide = 'top' | 'bottom' | 'left' | 'right';

export interface SheetCell {
  /**
   * Text (a "\n" breaks the line inside the cell), a number, or text in runs; null for a cell with no value
   * at all, only its style (a frame, a font), where "" is an empty text.
   */
  value: string | number | readonly TextRun[] | null;
  /**
   * How the value is shown on paper and in HTML: a number as "1185,89", a text with its break points
   * (soft hyphens); the file keeps the value itself.
   */
  display?: string;
  style?: CellStyle;
  colSpan?: number;
  rowSpan?: number;
}

export interface SheetRow {
  /** Cells from the left; columns covered by a cell spanning down from a row above are skipped. */
  cells: readonly SheetCell[];
  /** Row height in points; estimated from the texts when absent. */
  height?: number;
}

export interface Worksheet {
  name: string;
  /** Document title (the HTML page's title). */
  title?: string;
  /** Column widths in points. */
  columns: readonly number[];
  rows: readonly SheetRow[];
  /** Height in points of the rows without one of their own; without it, each is estimated from its texts. */
  defaultRowHeight?: number;
  page?: {
    landscape?: boolean;
    /** Margins in centimetres (1 when absent). */
    marginCm?: number;
    /** Margins of each side in centimetres, instead of `marginCm` on all four. */
    margins?: { left: number; right: number; top: number; bottom: number };
  };
  /**
   * A document of many pages: the rows `repeatRows` (first..last, inclusive) head every page, and each range of
   * `keepTogether` stays on one page, as do the rows joined by a cell spanning them. Both the file and the print
   * then break at the same rows (see `printPages`).
   */
  print?: {
    repeatRows?: RowRange;
    keepTogether?: readonly RowRange[];
  };
}

export interface RowRange { first: number; last: number }

export const DEFAULT_FONT_SIZE = 11;
export const FONT_NAME = 'Times New Roman';

/** A column's width in points as the character width spreadsheet files keep (digits of the default font). */
export function charWidthOfPoints(points: number): number {
  const pixels = (points * 96) / 72;
  return (pixels - 5) / 7;
}

/** The width in points of a column `chars` digits wide (the inverse of `charWidthOfPoints`). */
export function pointsOfCharWidth(chars: number): number {
  return ((chars * 7 + 5) * 72) / 96;
}

/** The page's margins in centimetres, side by side. */
export function pageMargins(sheet: Worksheet): { left: number; right: number; top: number; bottom: number } {
  const all = sheet.page?.marginCm ?? 1;
  return sheet.page?.margins ?? { left: all, right: all, top: all, bottom: all };
}

/** The text of a value as printed. */
export function cellText(cell: SheetCell): string {
  if (typeof cell.value === 'number') return cell.display ?? String(cell.value);
  if (typeof cell.value === 'string') return cell.display ?? cell.value;
  if (cell.value === null) return '';
  return cell.value.map((r) => r.text).join('');
}

/** Average width of a Times New Roman character, in ems, taken generously so estimated rows never cut text. */
const CHAR_EM = 0.52;
const CELL_PADDING_PT = 6;
/** Line height as a multiple of the font size, and the room above and below the lines of a row. */
const LINE_HEIGHT = 1.18;
const ROW_PADDING_PT = 3;

/** Lines a text takes in a cell `widthPt` wide at `sizePt`, wrapping at blanks. */
export function estimateLines(text: string, widthPt: number, sizePt: number): number {
  const perLine = Math.max(1, Math.floor((widthPt - CELL_PADDING_PT) / (sizePt * CHAR_EM)));
  let lines = 0;
  for (const paragraph of text.split('\n')) {
    let count = 1;
    let length = 0;
    for (const word of paragraph.split(/\s+/).filter(Boolean)) {
      const wordLines = Math.ceil(word.length / perLine);
      if (length === 0) {
        count += wordLines - 1;
        length = word.length - (wordLines - 1) * perLine;
      } else if (length + 1 + word.length > perLine) {
        count += wordLines;
        length = word.length - (wordLines - 1) * perLine;
      } else {
        length += 1 + word.length;
      }
    }
    lines += count;
  }
  return lines;
}

/** Column positions of each cell in each row, honouring cells that span rows. */
export function layoutRows(sheet: Worksheet): number[][] {
  const covered = new Map<number, Set<number>>();
  return sheet.rows.map((row, r) => {
    const taken = covered.get(r) ?? new Set<number>();
    let column = 0;
    return row.cells.map((cell) => {
      while (taken.has(column)) column++;
      const at = column;
      const span = cell.colSpan ?? 1;
      for (let down = 1; down < (cell.rowSpan ?? 1); down++) {
        const set = covered.get(r + down) ?? new Set<number>();
        for (let c = at; c < at + span; c++) set.add(c);
        covered.set(r + down, set);
      }
      column += span;
      return at;
    });
  });
}

function neededHeight(sheet: Worksheet, cell: SheetCell, at: number): number {
  const width = sheet.columns.slice(at, at + (cell.colSpan ?? 1)).reduce((a, b) => a + b, 0);
  const size = cell.style?.size ?? DEFAULT_FONT_SIZE;
  // A text that runs over its neighbours takes one line a paragraph.
  const lines = cell.style?.overflow ? cellText(cell).split('\n').length : estimateLines(cellText(cell), width, size);
  return lines * size * LINE_HEIGHT + ROW_PADDING_PT;
}

/**
 * Every row's height in points: the given one, or the tallest text of its cells; a cell spanning rows adds
 * what it lacks to the last of them. Spreadsheet programs do not grow rows for merged cells themselves.
 */
export function rowHeights(sheet: Worksheet): number[] {
  const positions = layoutRows(sheet);
  const heights = sheet.rows.map((row, r) => {
    if (row.height) return row.height;
    if (sheet.defaultRowHeight) return sheet.defaultRowHeight;
    let height = DEFAULT_FONT_SIZE * LINE_HEIGHT + ROW_PADDING_PT;
    row.cells.forEach((cell, i) => {
      if ((cell.rowSpan ?? 1) === 1) height = Math.max(height, neededHeight(sheet, cell, positions[r]![i]!));
    });
    return height;
  });
  sheet.rows.forEach((row, r) => {
    row.cells.forEach((cell, i) => {
      const span = cell.rowSpan ?? 1;
      if (span === 1) return;
      const last = Math.min(r + span, heights.length) - 1;
      const have = heights.slice(r, last + 1).reduce((a, b) => a + b, 0);
      const need = neededHeight(sheet, cell, positions[r]![i]!);
      if (need > have && !sheet.rows[last]!.height && !sheet.defaultRowHeight) heights[last]! += need - have;
    });
  });
  return heights.map((h) => Math.ceil(h));
}

/** A4 in points. */
const A4 = { short: 595.28, long: 841.89 };
/** Room kept free at the foot of every page, so a program's own rounding of row heights never pushes a row over. */
const PAGE_SAFETY = 0.95;

export interface PrintLayout {
  /** The sheet is printed at this scale, so that every column fits the paper's width (1 when it fits as it is). */
  scale: number;
  /** The first row of every page after the first. */
  breaks: number[];
  /** Row heights in points, as the file and the print use them. */
  heights: number[];
}

/**
 * Where a sheet with `print` settings breaks into pages: scaled to the paper's width, each page filled with whole
 * blocks (a kept range, the rows of a spanning cell, or one row), the repeated rows heading each page after the
 * first.
 */
export function printPages(sheet: Worksheet): PrintLayout {
  const heights = rowHeights(sheet);
  const landscape = sheet.page?.landscape ?? false;
  const margins = pageMargins(sheet);
  const points = (cm: number) => (cm / 2.54) * 72;
  const paperWidth = (landscape ? A4.long : A4.short) - points(margins.left) - points(margins.right);
  const paperHeight = (landscape ? A4.short : A4.long) - points(margins.top) - points(margins.bottom);
  const total = sheet.columns.reduce((a, b) => a + b, 0) || 1;
  // Whole percent, as spreadsheet programs keep it.
  const scale = Math.min(100, Math.floor((paperWidth / total) * 100)) / 100;
  const breaks: number[] = [];
  if (!sheet.print) return { scale, breaks, heights };

  // Blocks: each row alone, joined with the rows its spanning cells cover and with the kept ranges.
  const blockEnd = heights.map((_, r) => r);
  const join = (first: number, last: number) => {
    for (let r = first; r <= Math.min(last, heights.length - 1); r++) blockEnd[r] = Math.max(blockEnd[r]!, last);
  };
  sheet.rows.forEach((row, r) => row.cells.forEach((c) => { if ((c.rowSpan ?? 1) > 1) join(r, r + (c.rowSpan ?? 1) - 1); }));
  for (const range of sheet.print.keepTogether ?? []) join(range.first, range.last);
  const repeat = sheet.print.repeatRows;
  if (repeat) join(repeat.first, repeat.last);
  // A later block may reach past an earlier one's end: carry the furthest end forward.
  for (let r = 1; r < blockEnd.length; r++) if (blockEnd[r - 1]! >= r) blockEnd[r] = Math.max(blockEnd[r]!, blockEnd[r - 1]!);

  const capacity = (paperHeight / scale) * PAGE_SAFETY;
  const headHeight = repeat ? heights.slice(repeat.first, repeat.last + 1).reduce((a, b) => a + b, 0) : 0;
  let used = 0;
  let pageStart = 0;
  for (let r = 0; r < heights.length;) {
    const end = blockEnd[r]!;
    const h = heights.slice(r, end + 1).reduce((a, b) => a + b, 0);
    if (used + h > capacity && r > pageStart) {
      breaks.push(r);
      pageStart = r;
      used = repeat && r > repeat.last ? headHeight : 0;
    }
    used += h;
    r = end + 1;
  }
  return { scale, breaks, heights };
}
