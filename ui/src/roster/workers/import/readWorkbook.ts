// Reading the register's and the schedule's spreadsheet files into rows of cells through the shared sheet
// reader (checked before parsing, parsed off the page's thread). A sheet too large to be a list of people is
// refused as a whole rather than read in part.

import { readSheets, SpreadsheetError, type SpreadsheetRefusal } from '../../../shell/spreadsheet/readSheets';
import type { SheetRows } from './planImport';

/** No register runs to this many rows; a larger sheet is refused, never cut. */
export const MAX_SHEET_ROWS = 10_000;
/** Columns beyond this are not read (a register has a dozen). */
export const MAX_SHEET_COLUMNS = 256;
export const MAX_FILE_BYTES = 30 * 1024 * 1024;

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

/** The refusal in words: what is wrong with the file and what to do. */
export function refusalText(refusal: SpreadsheetRefusal, texts: WorkbookTexts): string {
  switch (refusal.reason) {
    case 'notSpreadsheet':
      return 'Файл не является таблицей Excel (.xlsx или .xls). Выберите файл, сохраненный в Excel или LibreOffice Calc.';
    case 'damaged':
      return `Файл не является таблицей Excel или поврежден${refusal.detail ? ` (${refusal.detail})` : ''}. Откройте его в Excel или LibreOffice, сохраните заново и повторите.`;
    case 'unpackedTooLarge':
      return `Файл слишком большой: в распакованном виде он занимает ${refusal.unpackedMb.toLocaleString('ru-RU')} МБ. ${texts.tooLarge}`;
    case 'tooManyParts':
      return `Файл состоит из слишком многих частей для таблицы. ${texts.tooLarge}`;
    case 'tooManyRows':
      return `На листе «${refusal.sheet}» больше ${MAX_SHEET_ROWS.toLocaleString('ru-RU')} строк — ${texts.tooManyRows}`;
  }
}

export async function readWorkbook(bytes: ArrayBuffer | Uint8Array, texts: WorkbookTexts = REGISTER_TEXTS): Promise<SheetRows[]> {
  if (bytes.byteLength > MAX_FILE_BYTES) {
    throw new WorkbookError(`Файл слишком большой (${Math.round(bytes.byteLength / 1048576)} МБ). ${texts.tooLarge}`);
  }
  try {
    return await readSheets(bytes, { maxRows: MAX_SHEET_ROWS, maxColumns: MAX_SHEET_COLUMNS });
  } catch (err) {
    if (err instanceof SpreadsheetError) throw new WorkbookError(refusalText(err.refusal, texts));
    throw err;
  }
}
