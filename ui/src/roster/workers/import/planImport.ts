// Planning an import of people from the rows of a spreadsheet: the header search, the column rules, section
// rows, duplicates, and the closing alert. Pure: the rows go in, the records and the alert's text come out.

import type { Field, ImportColumn, ImportedFieldOf } from '../../../data/fields';
import type { Worker } from '../../../data/records';
import { BIRTH_YEAR_RANGE, WORKER_FIELDS } from '../../../data/recordFields';
import { importMessage, type ImportReport } from './messages';

/** A cell as the reader gives it; `FormulaWithoutValue` marks a formula the file holds no result for. */
export type Cell = string | number | boolean | Date | null | undefined | FormulaWithoutValue;

export interface FormulaWithoutValue {
  formula: string;
}

/** A sheet as rows of cells (index 0 = the sheet's first row). */
export interface SheetRows {
  name: string;
  rows: Cell[][];
}

/** A field of a person that the import reads: those with an `import` column in the record's table. */
export type ImportField = ImportedFieldOf<typeof WORKER_FIELDS>;

const IMPORT_COLUMNS: readonly (readonly [ImportField, ImportColumn])[] = (
  Object.entries(WORKER_FIELDS) as [ImportField, Field][]
).flatMap(([field, spec]) => (spec.import ? [[field, spec.import] as const] : []));

/** Header rules in the order they are tried (the table's); the first match wins for a header cell. */
const COLUMN_RULES = IMPORT_COLUMNS.map(([field, { contains, equals }]) => ({ field, contains, equals }));

/** Where a field is read when no header names it (the layout of the usual register form). */
const FALLBACK_COLUMNS: Readonly<Partial<Record<ImportField, number>>> = Object.fromEntries(
  IMPORT_COLUMNS.map(([field, { column }]) => [field, column]),
);

export const HEADER_SEARCH_ROWS = 30;
const SERVICE_WORDS = ['ИТОГО', 'ВСЕГО', 'СОСТАВИЛ', 'УТВЕРЖДАЮ', 'СОГЛАСОВАНО'];
/** The header row is the one that names the person and the post. */
const NAME_HEADERS = WORKER_FIELDS.name.import.contains ?? [];
const POSITION_HEADERS = WORKER_FIELDS.position.import.contains ?? [];

const isFormulaGap = (c: Cell): c is FormulaWithoutValue => typeof c === 'object' && c !== null && !(c instanceof Date);

const pad = (n: number) => String(n).padStart(2, '0');

/**
 * The cell as the user sees it: text as is, numbers as written, dates as dd.mm.yyyy. The reader gives a date
 * cell as that calendar day at 00:00 UTC, so the day is read in UTC, whatever the machine's time zone.
 */
export function cellText(c: Cell): string {
  if (c === null || c === undefined || isFormulaGap(c)) return '';
  if (c instanceof Date) {
    return Number.isNaN(c.getTime()) ? '' : `${pad(c.getUTCDate())}.${pad(c.getUTCMonth() + 1)}.${c.getUTCFullYear()}`;
  }
  if (typeof c === 'number') return Number.isFinite(c) ? String(c) : '';
  if (typeof c === 'boolean') return c ? 'ИСТИНА' : 'ЛОЖЬ';
  return String(c).trim();
}

const upper = (c: Cell) => cellText(c).toUpperCase();
const isEmptyCell = (c: Cell) => !isFormulaGap(c) && cellText(c) === '';

export interface HeaderMatch {
  sheet: number;
  row: number;
}

/** The first row among the first 30 of the first sheet that has a name column and a post column. */
export function findHeader(sheets: readonly SheetRows[]): HeaderMatch | null {
  for (const [sheet, { rows }] of sheets.entries()) {
    for (let row = 0; row < Math.min(HEADER_SEARCH_ROWS, rows.length); row++) {
      const cells = (rows[row] ?? []).map(upper);
      const hasName = cells.some((c) => NAME_HEADERS.some((h) => c.includes(h)));
      const hasPosition = cells.some((c) => POSITION_HEADERS.some((h) => c.includes(h)));
      if (hasName && hasPosition) return { sheet, row };
    }
  }
  return null;
}

/**
 * Column of each field: the header cell matched by the first rule (a later cell overriding an earlier one for
 * the same field). A field no header names is read from its usual column, but only when that column has no
 * header of its own and no field took it: a column headed "Примечание" is never read as a sentence date.
 */
export function mapColumns(header: readonly Cell[]): Partial<Record<ImportField, number>> {
  const columns: Partial<Record<ImportField, number>> = {};
  header.forEach((cell, index) => {
    const text = upper(cell);
    if (!text) return;
    const rule = COLUMN_RULES.find(
      (r) => r.contains?.some((k) => text.includes(k)) || r.equals?.some((k) => text === k),
    );
    if (rule) columns[rule.field] = index;
  });
  const taken = new Set(Object.values(columns));
  for (const [field, index] of Object.entries(FALLBACK_COLUMNS) as [ImportField, number][]) {
    if (columns[field] !== undefined) continue;
    if (taken.has(index) || upper(header[index]) !== '') continue;
    columns[field] = index;
    taken.add(index);
  }
  return columns;
}

/** Name key for duplicates: trimmed, upper-cased, runs of blanks collapsed. */
export const nameKey = (name: unknown): string => String(name ?? '').trim().toUpperCase().replace(/\s+/g, ' ');

/** A birth year from a number, a date, "1985", "1985 г.р." or "12.03.1985"; 1990 when none can be read. */
export function birthYearOf(c: Cell): number {
  if (c instanceof Date && !Number.isNaN(c.getTime())) return c.getUTCFullYear();
  if (typeof c === 'number' && Number.isFinite(c)) return Math.trunc(c);
  const text = cellText(c);
  if (/^\d+$/.test(text)) return Number(text);
  const year = /(?:^|\D)((?:19|20)\d{2})(?:\D|$)/.exec(text);
  return year ? Number(year[1]) : 1990;
}

export interface ImportPlan extends ImportReport {
  /** The records to add, in file order. */
  records: Worker[];
  /** The closing alert. */
  message: string;
}

/**
 * Plans the import: finds the header, reads every row after it, and tells what happens to each person. Rows
 * taken as section headings, rows without a name and formula cells without a value are listed in the alert, so
 * nobody is dropped unseen.
 */
export function planImport(sheets: readonly SheetRows[], existing: readonly Worker[], defaultWeeklyHours: number): ImportPlan {
  const header = findHeader(sheets);
  const report: ImportReport = { headerFound: header !== null, added: 0, duplicates: [], sections: [], unnamedRows: [], formulaGaps: [], badValues: [] };
  if (!header) return { ...report, records: [], message: importMessage(report) };

  const sheet = sheets[header.sheet];
  const columns = mapColumns(sheet.rows[header.row] ?? []);
  const present = new Set(
    existing.filter((w) => w.status !== 'Уволен' && w.status !== 'Переведен').map((w) => nameKey(w.name)),
  );
  const records: Worker[] = [];
  let section = 'Общий';
  const at = (row: Cell[], field: ImportField): Cell => (columns[field] === undefined ? undefined : row[columns[field]!]);

  for (let r = header.row + 1; r < sheet.rows.length; r++) {
    const row = sheet.rows[r] ?? [];
    const rowNumber = r + 1;
    const filled = row.filter((c) => !isEmptyCell(c));
    if (filled.length === 0) continue;
    if (row.some(isFormulaGap)) report.formulaGaps.push(rowNumber);

    if (filled.length === 1 && typeof filled[0] === 'string') {
      const text = cellText(filled[0]);
      if (!SERVICE_WORDS.some((w) => text.toUpperCase().includes(w))) {
        section = text;
        report.sections.push({ row: rowNumber, text });
        continue;
      }
    }

    const name = cellText(at(row, 'name'));
    const nameUpper = name.toUpperCase();
    if (!name || name === '0' || nameUpper === 'ФИО' || nameUpper === 'Ф.И.О.' || SERVICE_WORDS.some((w) => nameUpper.includes(w))) {
      // Totals and signature lines are not people; any other row with data but no name is reported.
      const service = row.some((c) => SERVICE_WORDS.some((w) => upper(c).includes(w)));
      if (!service && filled.length >= 2) report.unnamedRows.push(rowNumber);
      continue;
    }
    if (present.has(nameKey(name))) {
      report.duplicates.push(name);
      continue;
    }
    const birthYear = birthYearOf(at(row, 'birthYear'));
    if (birthYear < BIRTH_YEAR_RANGE.min || birthYear > BIRTH_YEAR_RANGE.max) {
      report.badValues.push({ row: rowNumber, field: 'год рождения', text: cellText(at(row, 'birthYear')) });
      continue;
    }
    // The text fields from their columns, the birth year as read above; then what every imported person gets.
    const record: Record<string, unknown> = { name, group: '1' };
    for (const [field, column] of IMPORT_COLUMNS) {
      if (field === 'name') continue;
      if (field === 'birthYear') {
        record.birthYear = birthYear;
        continue;
      }
      const empty = typeof column.empty === 'object' ? section : (column.empty ?? '');
      record[field] = cellText(at(row, field)) || empty;
    }
    records.push({ ...record, hireDate: '', isActive: true, weeklyHours: defaultWeeklyHours } as Worker);
  }
  report.added = records.length;
  return { ...report, records, message: importMessage(report) };
}
