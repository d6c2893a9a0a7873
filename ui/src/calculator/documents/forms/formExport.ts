// Saving and printing the two forms. Each export catches its own failure and tells the user.

import type { CalculationResult } from '../../../engine/types';
import { downloadBlob, printHtml } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import type { InstitutionDetails } from '../../model/institution';
import { dismissalDateOf, type CalcForm } from '../../model/types';
import type { Worksheet } from '../../../shell/documents/worksheet';
import { worksheetHtml } from '../../../shell/documents/worksheetHtml';
import { xlsWorkbook } from '../../../shell/documents/xlsWorkbook';
import { compFormSheet } from './compForm';
import { dedFormSheet } from './dedForm';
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

export function buildFormSheet(key: FormKey, input: FormInput): Worksheet {
  return key === 'comp' ? compFormSheet(input) : dedFormSheet(input);
}

/** The form as printed and previewed. */
export function buildFormHtml(key: FormKey, input: FormInput): string {
  return worksheetHtml(buildFormSheet(key, input));
}

/**
 * The form's file: an Excel 97-2003 workbook, which Excel and LibreOffice both open with the page set up
 * (landscape A4, every column across the page) and every user text kept as text.
 */
export function buildFormFile(key: FormKey, input: FormInput): Blob {
  return new Blob([xlsWorkbook(buildFormSheet(key, input))], { type: XLS_MIME });
}

function describe(error: unknown): { message: string; stack: string } {
  if (error instanceof Error) return { message: error.message, stack: error.stack ?? '' };
  return { message: String(error), stack: '' };
}

export async function saveForm(key: FormKey, input: FormInput): Promise<void> {
  try {
    await downloadBlob(buildFormFile(key, input), FORM_FILE_NAMES[key]);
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
