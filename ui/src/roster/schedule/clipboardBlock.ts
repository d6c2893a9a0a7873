// Moving blocks of cells between the grid and a spreadsheet as tab-separated text. What each pasted value does
// is the cell language's answer (typeIntoCell), as for a typed one.

/** Cells take at most this many characters. */
export const CELL_MAX_LENGTH = 30;

/** Rows of a tab-separated block as copied from LibreOffice Calc or Excel. */
export function parseClipboardBlock(raw: string): string[][] {
  const lines = raw.replace(/\r\n?/g, '\n').split('\n');
  // Spreadsheets end the copied block with a line break.
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines.map((line) => line.split('\t').map(unquote));
}

/** A cell copied with a line break or a tab inside comes quoted; the grid's cells have neither, so keep the text. */
function unquote(cell: string): string {
  const m = /^"([\s\S]*)"$/.exec(cell);
  return m ? m[1].replace(/""/g, '"') : cell;
}

/** The tab-separated text of a block of cells, for pasting into a spreadsheet. */
export function toClipboardBlock(rows: readonly (readonly string[])[]): string {
  return rows.map((r) => r.join('\t')).join('\n');
}
