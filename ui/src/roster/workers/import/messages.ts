// The texts of the import's alerts. The first line says what happened as the register always said it; the
// lines after it name what the import did not take as people, so nobody is dropped unseen.

import { BIRTH_YEAR_RANGE } from '../../../data/validation';

export interface ImportReport {
  /** False when no sheet had the name and post columns. */
  headerFound: boolean;
  /** People added (or about to be added). */
  added: number;
  /** Names skipped because an active person of that name exists. */
  duplicates: string[];
  /** Rows taken as section headings (the following rows' workplace), by sheet row number (from 1) and text. */
  sections: { row: number; text: string }[];
  /** Rows with data but no name, by sheet row number. */
  unnamedRows: number[];
  /** Rows holding a formula the file stores no result for (read as empty), by sheet row number. */
  formulaGaps: number[];
  /** Rows left out for a value outside its plausible range, with the field and the value as the file shows it. */
  badValues: { row: number; field: string; text: string }[];
}

export const NO_SHEET_MESSAGE =
  'Ошибка импорта: в выбранном файле не найден лист с осужденными (должны присутствовать колонки "ФИО" и "Должность")';
export const NOTHING_TO_IMPORT_MESSAGE = 'В файле не найдено ни одной строки для импорта.';
/** When a failure carries no text of its own. */
export const IMPORT_FAILED_FALLBACK = 'Файл не удалось прочитать, ничего не добавлено.';

export function importFailureMessage(error: unknown): string {
  const text = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return `Сбой импорта! ${text.trim() || IMPORT_FAILED_FALLBACK}`;
}

const rowList = (rows: readonly number[]) => {
  const shown = rows.slice(0, 20).join(', ');
  return rows.length > 20 ? `${shown} и ещё ${rows.length - 20}` : shown;
};

export function importMessage(r: ImportReport): string {
  if (!r.headerFound) return NO_SHEET_MESSAGE;
  let first: string;
  if (r.added > 0) {
    first = `Успешно импортировано: ${r.added} чел.`;
    if (r.duplicates.length > 0) first += ` (пропущено дубликатов: ${r.duplicates.length} чел.)`;
  } else if (r.duplicates.length > 0) {
    first = `Все осужденные из файла (${r.duplicates.length} чел.) уже есть в базе данных.`;
  } else {
    first = NOTHING_TO_IMPORT_MESSAGE;
  }
  const lines = [first];
  if (r.sections.length > 0) {
    const listed = r.sections.slice(0, 20).map((s) => `строка ${s.row}: «${s.text}»`).join('; ');
    const more = r.sections.length > 20 ? `; и ещё ${r.sections.length - 20}` : '';
    lines.push(
      `Строки с одной ячейкой приняты за названия участков и не импортированы как люди (${listed}${more}). ` +
        'Если среди них есть осужденный, заполните в его строке и другие колонки и импортируйте файл ещё раз.',
    );
  }
  if (r.badValues.length > 0) {
    const listed = r.badValues.slice(0, 20).map((b) => `строка ${b.row} — ${b.field} «${b.text}»`).join('; ');
    const more = r.badValues.length > 20 ? `; и ещё ${r.badValues.length - 20}` : '';
    lines.push(
      `Не импортированы строки с недопустимыми значениями (${listed}${more}). ` +
        `Год рождения должен быть от ${BIRTH_YEAR_RANGE.min} до ${BIRTH_YEAR_RANGE.max}: исправьте файл и импортируйте эти строки снова.`,
    );
  }
  if (r.unnamedRows.length > 0) lines.push(`Пропущены строки без ФИО: ${rowList(r.unnamedRows)}.`);
  if (r.formulaGaps.length > 0) {
    lines.push(
      `В строках ${rowList(r.formulaGaps)} есть формулы без сохраненного значения, они прочитаны как пустые. ` +
        'Откройте файл в Excel или LibreOffice, сохраните его и импортируйте снова.',
    );
  }
  return lines.join('\n');
}
