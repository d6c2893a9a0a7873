// What the two HTML-spreadsheet forms read: a calculation's item results and the screen's texts.
// Structural subsets of the engine's records, so the forms depend only on the fields they print.

export interface FormDeductionLine {
  name: string;
  qty: number;
  wearMonths: number;
  issueDateStr: string;
  monthsLeft: number;
  price: number;
  pricePerMonth: number;
  residualValue: number;
}

export interface FormItemResult {
  name: string;
  price: number;
  comp: number;
  ded: number;
  periodDetails: readonly { wearMonths: number }[];
  deductionLines: readonly FormDeductionLine[];
}

export interface FormInput {
  results: readonly FormItemResult[];
  institution: string;
  region: string;
  bossName: string;
  okbiName: string;
  employeeFio: string;
  employeeRank: string;
  /** The dismissal date text (the last period's end), YYYY-MM-DD or empty. */
  dismissalDate: string;
}

export type FormKey = 'comp' | 'ded';

export const FORM_FILE_NAMES: Record<FormKey, string> = {
  comp: 'Spravka_Kompensaciya.xls',
  ded: 'Spravka_Uderzhanie.xls',
};
