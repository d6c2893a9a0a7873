// Reading a spreadsheet file (.xlsx, .xls of any Excel version, .ods, .csv) into rows of cells with the
// SheetJS build the project uses. Values are the ones the file shows (a formula's stored result); a sheet too
// large to be a list of people is refused as a whole rather than read in part.

import type { Cell, SheetRows } from './planImport';

/** No register runs to this many rows; a larger sheet is refused, never cut. */
export const MAX_SHEET_ROWS = 10_000;
/** Columns beyond this are not read (a register has a dozen). */
export const MAX_SHEET_COLUMNS = 256;
export const MAX_FILE_BYTES = 30 * 1024 * 1024;

type XlsxModule = typeof import('@e965/xlsx');
let xlsx: Promise<XlsxModule> | null = null;

/** SheetJS with the code pages of old .xls files (Cyrillic BIFF5 texts), loaded on first use. */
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

export class WorkbookError extends Error {}

/** The closing sentences of the refusals, naming what the file was expected to hold. */
export interface WorkbookTexts {
  tooLarge: string;
  tooManyRows: string;
}

const REGISTER_TEXTS: WorkbookTexts = {
  tooLarge: 'Список осужденных занимает меньше 30 МБ.',
  tooManyRows: 'это не похоже на список осужденных. Оставьте в файле только список и импортируйте его снова.',
};

function cellValue(cell: import('@e965/xlsx').CellObject | undefined): Cell {
  if (!cell) return null;
  if (cell.v === undefined || cell.v === null) return cell.f ? { formula: cell.f } : null;
  switch (cell.t) {
    case 's':
    case 'n':
    case 'b':
      return cell.v as string | number | boolean;
    case 'd':
      return cell.v instanceof Date ? cell.v : new Date(String(cell.v));
    default:
      return null; // errors (#N/A) and stubs read as empty
  }
}

export async function readWorkbook(bytes: ArrayBuffer | Uint8Array, texts: WorkbookTexts = REGISTER_TEXTS): Promise<SheetRows[]> {
  if (bytes.byteLength > MAX_FILE_BYTES) {
    throw new WorkbookError(`Файл слишком большой (${Math.round(bytes.byteLength / 1048576)} МБ). ${texts.tooLarge}`);
  }
  const XLSX = await loadXlsx();
  let book: import('@e965/xlsx').WorkBook;
  try {
    book = XLSX.read(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes), {
      type: 'array',
      dense: true,
      cellDates: true,
      cellFormula: true,
      cellHTML: false,
      cellStyles: false,
      sheetRows: MAX_SHEET_ROWS + 1,
    });
  } catch (err) {
    const detail = err instanceof Error && err.message ? ` (${err.message})` : '';
    throw new WorkbookError(`Файл не является таблицей Excel или поврежден${detail}.`);
  }
  const sheets: SheetRows[] = [];
  for (const name of book.SheetNames) {
    const ws = book.Sheets[name] as import('@e965/xlsx').WorkSheet & { '!data'?: import('@e965/xlsx').CellObject[][]; '!fullref'?: string };
    const fullRef = ws['!fullref'] ?? ws['!ref'];
    if (fullRef && XLSX.utils.decode_range(fullRef).e.r >= MAX_SHEET_ROWS) {
      throw new WorkbookError(
        `На листе «${name}» больше ${MAX_SHEET_ROWS.toLocaleString('ru-RU')} строк — ${texts.tooManyRows}`,
      );
    }
    const data = ws['!data'] ?? [];
    const rows: Cell[][] = [];
    for (let r = 0; r < Math.min(data.length, MAX_SHEET_ROWS); r++) {
      const source = data[r];
      const row: Cell[] = [];
      if (source) {
        const width = Math.min(source.length, MAX_SHEET_COLUMNS);
        for (let c = 0; c < width; c++) row.push(cellValue(source[c]));
      }
      rows.push(row);
    }
    sheets.push({ name, rows });
  }
  return sheets;
}
