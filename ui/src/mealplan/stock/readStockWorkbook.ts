// Reading a stock report file (.xlsx or .xls, old Cyrillic .xls included) into sheets of cell values through the
// shared sheet reader (checked before parsing, parsed off the page's thread). A remainder report runs to a few
// hundred rows; a file or sheet far larger is refused as a whole rather than read in part, so a broken or hostile
// file cannot hang the page.
import type { ParsedSheet } from '../../shell/spreadsheet/parseSheets';
import { readSheets, SpreadsheetError, type SpreadsheetRefusal } from '../../shell/spreadsheet/readSheets';
import type { SheetRows } from './stockReport';

export const MAX_STOCK_FILE_BYTES = 20 * 1024 * 1024;
export const MAX_STOCK_SHEET_ROWS = 20_000;
/** The form's quantity stands in column AW (49th); nothing beyond the 64th column is read. */
const MAX_COLUMNS = 64;

export const READ_ERROR = 'Ошибка при чтении Excel файла.';

export class StockWorkbookError extends Error {}

function refusalText(refusal: SpreadsheetRefusal): string {
  switch (refusal.reason) {
    case 'notSpreadsheet':
      return 'Файл не является таблицей Excel (.xlsx или .xls).';
    case 'damaged':
      return 'Файл не является таблицей Excel или поврежден.';
    case 'unpackedTooLarge':
      return `В распакованном виде файл занимает ${refusal.unpackedMb.toLocaleString('ru-RU')} МБ — это не отчет об остатках.`;
    case 'tooManyParts':
      return 'Файл состоит из слишком многих частей — это не отчет об остатках.';
    case 'tooManyRows':
      return `На листе «${refusal.sheet}» больше ${MAX_STOCK_SHEET_ROWS.toLocaleString('ru-RU')} строк — это не отчет об остатках.`;
  }
}

/** The file's sheets; throws StockWorkbookError with a Russian text the page shows as it stands. */
export async function readStockWorkbook(bytes: ArrayBuffer | Uint8Array): Promise<SheetRows[]> {
  if (bytes.byteLength > MAX_STOCK_FILE_BYTES) {
    throw new StockWorkbookError(`${READ_ERROR} Файл больше ${MAX_STOCK_FILE_BYTES / 1048576} МБ — это не отчет об остатках.`);
  }
  let sheets: ParsedSheet[];
  try {
    sheets = await readSheets(bytes, { maxRows: MAX_STOCK_SHEET_ROWS, maxColumns: MAX_COLUMNS });
  } catch (err) {
    if (err instanceof SpreadsheetError) throw new StockWorkbookError(`${READ_ERROR} ${refusalText(err.refusal)}`);
    throw err;
  }
  if (sheets.length === 0) throw new StockWorkbookError(`${READ_ERROR} В файле нет листов.`);
  // The report reads values only: a formula without a stored result is an empty cell here.
  return sheets.map(({ name, rows }) => ({ name, rows: rows.map((row) => row.map((c) => (c !== null && typeof c === 'object' && !(c instanceof Date) ? null : c))) }));
}
