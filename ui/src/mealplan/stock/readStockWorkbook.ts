// Reading a stock report file (.xlsx or .xls, old Cyrillic .xls included) into sheets of cell values with the
// project's SheetJS build, loaded on first use. A remainder report runs to a few hundred rows; a file or sheet far
// larger is refused as a whole rather than read in part, so a broken or hostile file cannot hang the page.
import type { Cell, SheetRows } from './stockReport';

export const MAX_STOCK_FILE_BYTES = 20 * 1024 * 1024;
export const MAX_STOCK_SHEET_ROWS = 20_000;
/** The form's quantity stands in column AW (49th); nothing beyond the 64th column is read. */
const MAX_COLUMNS = 64;

export const READ_ERROR = 'Ошибка при чтении Excel файла.';

export class StockWorkbookError extends Error {}

type XlsxModule = typeof import('@e965/xlsx');
let xlsx: Promise<XlsxModule> | null = null;

function loadXlsx(): Promise<XlsxModule> {
  if (!xlsx) {
    xlsx = Promise.all([import('@e965/xlsx'), import('@e965/xlsx/dist/cpexcel.full.mjs')]).then(([mod, cptable]) => {
      mod.set_cptable(cptable);
      return mod;
    });
    xlsx.catch(() => (xlsx = null));
  }
  return xlsx;
}

function cellValue(cell: import('@e965/xlsx').CellObject | undefined): Cell {
  if (!cell || cell.v === undefined || cell.v === null) return null;
  if (cell.t === 's' || cell.t === 'n' || cell.t === 'b') return cell.v as string | number | boolean;
  if (cell.t === 'd') return cell.v instanceof Date ? cell.v : null;
  return null; // error cells (#N/A) read as empty
}

/**
 * An Excel workbook starts with a ZIP header (.xlsx), an OLE compound header (.xls) or markup (an .xls saved as an
 * HTML or XML spreadsheet). Anything else would be read by SheetJS as plain text and "imported" line by line.
 */
function looksLikeWorkbook(bytes: Uint8Array): boolean {
  const starts = (sig: number[]) => sig.every((b, i) => bytes[i] === b);
  if (starts([0x50, 0x4b, 0x03, 0x04]) || starts([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1])) return true;
  let i = 0;
  if (starts([0xef, 0xbb, 0xbf])) i = 3;
  while (i < bytes.length && i < 256 && (bytes[i] === 0x20 || bytes[i] === 0x09 || bytes[i] === 0x0a || bytes[i] === 0x0d)) i++;
  return bytes[i] === 0x3c; // "<"
}

/** The file's sheets; throws StockWorkbookError with a Russian text the page shows as it stands. */
export async function readStockWorkbook(bytes: ArrayBuffer | Uint8Array): Promise<SheetRows[]> {
  if (bytes.byteLength > MAX_STOCK_FILE_BYTES) {
    throw new StockWorkbookError(`${READ_ERROR} Файл больше ${MAX_STOCK_FILE_BYTES / 1048576} МБ — это не отчет об остатках.`);
  }
  const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (!looksLikeWorkbook(data)) throw new StockWorkbookError(`${READ_ERROR} Файл не является таблицей Excel (.xlsx или .xls).`);
  const XLSX = await loadXlsx();
  let book: import('@e965/xlsx').WorkBook;
  try {
    book = XLSX.read(data, {
      type: 'array',
      dense: true,
      cellDates: true,
      cellFormula: false,
      cellHTML: false,
      cellStyles: false,
      sheetRows: MAX_STOCK_SHEET_ROWS + 1,
    });
  } catch {
    throw new StockWorkbookError(`${READ_ERROR} Файл не является таблицей Excel или поврежден.`);
  }
  if (book.SheetNames.length === 0) throw new StockWorkbookError(`${READ_ERROR} В файле нет листов.`);
  const sheets: SheetRows[] = [];
  for (const name of book.SheetNames) {
    const ws = book.Sheets[name] as import('@e965/xlsx').WorkSheet & { '!data'?: import('@e965/xlsx').CellObject[][]; '!fullref'?: string };
    const ref = ws['!fullref'] ?? ws['!ref'];
    if (ref && XLSX.utils.decode_range(ref).e.r >= MAX_STOCK_SHEET_ROWS) {
      throw new StockWorkbookError(`${READ_ERROR} На листе «${name}» больше ${MAX_STOCK_SHEET_ROWS.toLocaleString('ru-RU')} строк — это не отчет об остатках.`);
    }
    const cells = ws['!data'] ?? [];
    const rows: Cell[][] = [];
    for (let r = 0; r < Math.min(cells.length, MAX_STOCK_SHEET_ROWS); r++) {
      const source = cells[r] ?? [];
      const row: Cell[] = [];
      for (let c = 0; c < Math.min(source.length, MAX_COLUMNS); c++) row.push(cellValue(source[c]));
      rows.push(row);
    }
    sheets.push({ name, rows });
  }
  return sheets;
}
