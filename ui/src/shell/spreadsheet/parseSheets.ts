// Parsing a spreadsheet file (.xlsx, .ods, .xls of any Excel version, an .xls saved as HTML or XML) into rows
// of cell values with the project's SheetJS build. Runs in the sheet reader's worker, or in the calling thread
// where no worker exists. Values are the ones the file shows (a formula's stored result).

import type { CellObject, WorkBook, WorkSheet } from '@e965/xlsx';
import { archiveSize, isZip, keepsStatedSizes } from './zipDirectory';

/** A formula cell whose file kept no result. */
export interface FormulaWithoutValue {
  formula: string;
}

export type SheetCell = string | number | boolean | Date | null | FormulaWithoutValue;

export interface ParsedSheet {
  name: string;
  rows: SheetCell[][];
}

export interface ParseOptions {
  /** A sheet with more rows is refused whole (its name is returned), never cut. */
  maxRows: number;
  /** Columns beyond this are not read. */
  maxColumns: number;
}

export type ParseResult =
  | { ok: true; sheets: ParsedSheet[] }
  | { ok: false; reason: 'unreadable'; detail: string }
  | { ok: false; reason: 'tooManyRows'; sheet: string };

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

function cellValue(cell: CellObject | undefined): SheetCell {
  if (!cell) return null;
  if (cell.v === undefined || cell.v === null) return cell.f ? { formula: cell.f } : null;
  switch (cell.t) {
    case 's':
    case 'n':
    case 'b':
      return cell.v as string | number | boolean;
    case 'd':
      return cell.v instanceof Date ? cell.v : null;
    default:
      return null; // errors (#N/A) and stubs read as empty
  }
}

export async function parseSheets(bytes: Uint8Array, options: ParseOptions): Promise<ParseResult> {
  // The directory's total was checked by the caller; here, off the page's thread, that the entries keep to it.
  if (isZip(bytes)) {
    const size = archiveSize(bytes, Number.MAX_SAFE_INTEGER);
    if (size && (await keepsStatedSizes(bytes, size.entries)) === false) {
      return { ok: false, reason: 'unreadable', detail: 'оглавление архива не совпадает с его содержимым' };
    }
  }
  const XLSX = await loadXlsx();
  let book: WorkBook;
  try {
    // One row past the limit is read, so that a sheet longer than the limit is seen as such even when its
    // dimension tag claims fewer rows than it holds.
    book = XLSX.read(bytes, {
      type: 'array',
      dense: true,
      cellDates: true,
      cellFormula: true,
      cellHTML: false,
      cellStyles: false,
      sheetRows: options.maxRows + 1,
    });
  } catch (err) {
    return { ok: false, reason: 'unreadable', detail: err instanceof Error ? err.message : '' };
  }
  const sheets: ParsedSheet[] = [];
  for (const name of book.SheetNames) {
    const ws = book.Sheets[name] as WorkSheet & { '!data'?: CellObject[][]; '!fullref'?: string };
    const data = ws['!data'] ?? [];
    const fullRef = ws['!fullref'] ?? ws['!ref'];
    if (data.length > options.maxRows || (fullRef && XLSX.utils.decode_range(fullRef).e.r >= options.maxRows)) {
      return { ok: false, reason: 'tooManyRows', sheet: name };
    }
    const rows: SheetCell[][] = [];
    for (const source of data) {
      const row: SheetCell[] = [];
      if (source) {
        const width = Math.min(source.length, options.maxColumns);
        for (let c = 0; c < width; c++) row.push(cellValue(source[c]));
      }
      rows.push(row);
    }
    sheets.push({ name, rows });
  }
  return { ok: true, sheets };
}
