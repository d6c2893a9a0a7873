// A one-sheet spreadsheet document described once and written in the forms the program hands out: an Excel
// 2003 XML workbook for the ".xls" files (spreadsheetXml.ts) and HTML for printing and previews
// (worksheetHtml.ts).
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
  /** Spreadsheet number format of a number cell ("0.00", "0"). */
  numberFormat?: string;
}

export interface SheetCell {
  /** Text (a "\n" breaks the line inside the cell), a number, or text in runs. */
  value: string | number | readonly TextRun[];
  /** How a number is shown on paper and in HTML ("1185,89"); the file keeps the number itself. */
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
  page?: {
    landscape?: boolean;
    /** Margins in centimetres (1 when absent). */
    marginCm?: number;
  };
}

export const DEFAULT_FONT_SIZE = 11;
export const FONT_NAME = 'Times New Roman';

/** The text of a value as printed. */
export function cellText(cell: SheetCell): string {
  if (typeof cell.value === 'number') return cell.display ?? String(cell.value);
  if (typeof cell.value === 'string') return cell.value;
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
  return estimateLines(cellText(cell), width, size) * size * LINE_HEIGHT + ROW_PADDING_PT;
}

/**
 * Every row's height in points: the given one, or the tallest text of its cells; a cell spanning rows adds
 * what it lacks to the last of them. Spreadsheet programs do not grow rows for merged cells themselves.
 */
export function rowHeights(sheet: Worksheet): number[] {
  const positions = layoutRows(sheet);
  const heights = sheet.rows.map((row, r) => {
    if (row.height) return row.height;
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
      if (need > have && !sheet.rows[last]!.height) heights[last]! += need - have;
    });
  });
  return heights.map((h) => Math.ceil(h));
}
