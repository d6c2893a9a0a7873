// Stock report workbooks built by the browser tests, and choosing one on the stock page ("/raskladka/stock").
import * as XLSX from '@e965/xlsx';
import type { Page } from 'playwright-core';

export type ReportCell = string | number | null;

const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** One sheet of rows as .xlsx bytes. */
export function reportWorkbook(sheetName: string, rows: ReportCell[][]): Buffer {
  const wb = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet(rows), sheetName);
  return Buffer.from(XLSX.write(wb, { bookType: 'xlsx', type: 'array' }) as ArrayBuffer);
}

/** A row of the "ТЫЛ-15" form: name in column A, unit in AQ, quantity in AW. */
export function tyl15Row(name: string, unit: string, quantity: string | number): ReportCell[] {
  const row: ReportCell[] = new Array(49).fill(null);
  row[0] = name;
  row[42] = unit;
  row[48] = quantity;
  return row;
}

/** Chooses a file in the stock page's import, as the user does from the file dialog. */
export async function chooseStockReport(page: Page, name: string, buffer: Buffer, mimeType = XLSX_MIME): Promise<void> {
  await page.getByTestId('stock-file-input').setInputFiles({ name, mimeType, buffer });
}
