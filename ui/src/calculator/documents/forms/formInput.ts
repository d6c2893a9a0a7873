// What the two HTML-spreadsheet forms read: a calculation's item results and the screen's texts.
// Structural subsets of the engine's records, so the forms depend only on the fields they print.

import type { DeductionLine, ItemResult, PeriodDetail } from '../../../engine/types';

export type FormDeductionLine = DeductionLine;

export interface FormItemResult extends Pick<ItemResult, 'name' | 'price' | 'comp' | 'ded'> {
  periodDetails: readonly Pick<PeriodDetail, 'wearMonths'>[];
  deductionLines: readonly DeductionLine[];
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
