// The ".xlsx" form of a Worksheet. The writer (worksheetXlsxWriter.ts, with the streaming workbook writer) is
// fetched only when a file is made: the screens that offer the download import this module and stay small.
//
//   const bytes = await worksheetXlsx(sheet, { creator: 'Velort' });

import type { Worksheet } from './worksheet';
import type { XlsxOptions } from './worksheetXlsxWriter';

export type { XlsxOptions };

export const XLSX_MIME_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export async function worksheetXlsx(sheet: Worksheet, options: XlsxOptions): Promise<Uint8Array> {
  const { writeWorksheetXlsx } = await import('./worksheetXlsxWriter');
  return writeWorksheetXlsx(sheet, options);
}
