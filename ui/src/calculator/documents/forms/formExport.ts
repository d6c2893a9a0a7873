// Saving and printing the two forms. Each export catches its own failure and tells the user.

import type { CalculationResult } from '../../../engine/types';
import { downloadBlob, printHtml } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import type { InstitutionDetails } from '../../model/institution';
import { dismissalDateOf, type CalcForm } from '../../model/types';
import { buildCompFormHtml } from './compForm';
import { buildDedFormHtml } from './dedForm';
import { FORM_FILE_NAMES, type FormInput, type FormKey } from './formInput';

export const XLS_MIME = 'application/vnd.ms-excel';

export function formInputFrom(result: CalculationResult, form: CalcForm, institution: InstitutionDetails): FormInput {
  return {
    results: result.results,
    institution: institution.institution,
    region: institution.region,
    bossName: institution.bossName,
    okbiName: institution.okbiName,
    employeeFio: form.employeeFio,
    employeeRank: form.employeeRank,
    dismissalDate: dismissalDateOf(form),
  };
}

export function buildFormHtml(key: FormKey, input: FormInput): string {
  return key === 'comp' ? buildCompFormHtml(input) : buildDedFormHtml(input);
}

function describe(error: unknown): { message: string; stack: string } {
  if (error instanceof Error) return { message: error.message, stack: error.stack ?? '' };
  return { message: String(error), stack: '' };
}

export async function saveForm(key: FormKey, input: FormInput): Promise<void> {
  try {
    // The byte-order mark lets spreadsheet programs read the HTML as UTF-8 even without its meta tag.
    const blob = new Blob(['\ufeff', buildFormHtml(key, input)], { type: XLS_MIME });
    await downloadBlob(blob, FORM_FILE_NAMES[key]);
  } catch (error) {
    console.error('Form export failed:', error);
    const { message, stack } = describe(error);
    void showAlert(`Ошибка при выгрузке: ${message}\n${stack}`);
  }
}

export function printForm(key: FormKey, input: FormInput): void {
  try {
    printHtml(buildFormHtml(key, input));
  } catch (error) {
    console.error('Form print failed:', error);
    void showAlert(`Ошибка при печати: ${describe(error).message}`);
  }
}
