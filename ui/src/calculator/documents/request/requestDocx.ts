// The officer's written request for compensation ("РАПОРТ") with the justification of the calculation
// attached on a second page, written as a Word document.
//
// Input: `RequestDocumentInput` below — the screen's employee fields and institution details as plain
// texts (empty texts print the defaults), the periods as entered, and the item results of the calculation.
// The result types are the subset of the engine's `CalculationResult` records that the document reads, so an
// engine result can be passed as it is.
//
//   const blob = await buildRequestDocx({ ...fields, periods, results: calc.results });
//   await downloadBlob(blob, REQUEST_FILE_NAME);

export const REQUEST_FILE_NAME = 'Рапорт_на_компенсацию.docx';
export const DOCX_MIME_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';

export interface RequestPeriod {
  start: string;
  end: string;
  norm: number;
}

export interface RequestPeriodDetail {
  /** Decree key and 1-based input period of the piece: they find the piece among the processed periods. */
  type: string;
  pIndex: number;
  months: number;
  wearMonths: number;
  qty: number;
  money: number;
}

/** A piece of an input period as the calculation split it; dates as Date or YYYY-MM-DD. */
export interface RequestProcessedPeriod {
  type: string;
  pIndex: number;
  start: Date | string;
  end: Date | string;
}

export interface RequestDeductionLine {
  issueDateStr: string;
  monthsLeft: number;
  wearMonths: number;
  residualValue: number;
}

export interface RequestItemResult {
  id: string;
  name: string;
  price: number;
  wear_150?: number | null;
  wear_789?: number | null;
  earnedQty: number;
  issuedCount: number;
  issuedMoney: number;
  comp: number;
  ded: number;
  balance: number;
  periodDetails: readonly RequestPeriodDetail[];
  deductionLines: readonly RequestDeductionLine[];
}

export interface RequestDocumentInput {
  employeeFio: string;
  employeeRank: string;
  institution: string;
  region: string;
  bossRank: string;
  bossName: string;
  okbiRank: string;
  okbiName: string;
  accTitle: string;
  accRank: string;
  accName: string;
  periods: readonly RequestPeriod[];
  results: readonly RequestItemResult[];
  /** The calculation's period pieces: the dates of each accrual line come from them. */
  processedPeriods: readonly RequestProcessedPeriod[];
  /** The date printed as "today"; the current date when absent. */
  today?: Date;
}

/** Items listed in the justification table. */
export function requestItems(results: readonly RequestItemResult[]): RequestItemResult[] {
  return results.filter((r) => r.comp > 0 || r.earnedQty > 0 || r.issuedCount > 0);
}

/** Totals of the calculation: compensation, deduction and the balance B printed in the request. */
export function requestTotals(results: readonly RequestItemResult[]) {
  const comp = results.reduce((s, r) => s + (r.comp || 0), 0);
  const ded = results.reduce((s, r) => s + (r.ded || 0), 0);
  return { comp, ded, balance: comp - ded };
}

/** The request as a Word file. The writer and the `docx` library behind it load on the first export. */
export async function buildRequestDocx(input: RequestDocumentInput): Promise<Blob> {
  const { writeRequestDocx } = await import('./requestDocxWriter');
  return writeRequestDocx(input);
}
