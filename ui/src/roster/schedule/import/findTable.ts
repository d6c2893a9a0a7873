// Where the schedule sits in a workbook: the row of day numbers (the first of the first 50 rows of a sheet with
// at least 15 different days), the column of names, and the month named in the title.
import { cellText, type Cell, type SheetRows } from '../../workers/import/planImport';
import { monthNames } from '../../../shell/calendarNames';

export const SEARCH_ROWS = 50;
export const MIN_DAY_COLUMNS = 15;
const NOT_A_DAY = ['СМЕНА', 'ГРУПП', 'ЧАС', 'ИТОГ', 'ВСЕГО'];
const NAME_HEADERS = ['ФИО', 'Ф.И.О', 'ФАМИЛИЯ', 'Ф. И. О.', 'СОТРУДНИК', 'РАБОЧИЙ', 'ИМЯ', 'РАБОТНИК', 'ОСУЖД'];
export const MONTHS_UPPER = monthNames('nominative', 'upper');

const SERIAL_EPOCH_DAYS = 25569; // 1970-01-01 as a spreadsheet serial date
const asDay = (n: number): number | null => (Number.isInteger(n) && n >= 1 && n <= 31 ? n : null);

/** The day of month a header cell names, or null. */
export function dayOfCell(cell: Cell): number | null {
  if (cell instanceof Date) return Number.isNaN(cell.getTime()) ? null : cell.getUTCDate();
  if (typeof cell === 'number') {
    if (!Number.isFinite(cell)) return null;
    if (cell >= 1 && cell <= 31) return asDay(cell);
    if (cell > 40000 && cell < 60000) return new Date((cell - SERIAL_EPOCH_DAYS) * 86_400_000).getUTCDate();
    return null;
  }
  if (typeof cell !== 'string') return null;
  const text = cell.trim().toUpperCase();
  if (!text || NOT_A_DAY.some((w) => text.includes(w))) return null;
  let m = /^\d+$/.exec(text);
  if (m) return asDay(Number(text));
  m = /^(\d{1,2})[./-]\d{1,2}(?:[./-]\d{2,4})?$/.exec(text);
  if (m) return asDay(Number(m[1]));
  m = /^(\d{1,2})[\s-]+\p{L}+\.?(?:\s+\d{2,4})?$/u.exec(text);
  if (m) return asDay(Number(m[1]));
  const groups = text.match(/\d+/g);
  if (groups && groups.length === 1) return asDay(Number(groups[0]));
  return null;
}

/** Day number -> column of its first occurrence in a row. */
export function dayColumns(row: readonly Cell[]): Map<number, number> {
  const out = new Map<number, number>();
  row.forEach((cell, col) => {
    const day = dayOfCell(cell);
    if (day !== null && !out.has(day)) out.set(day, col);
  });
  return out;
}

export interface ScheduleTable {
  sheet: number;
  sheetName: string;
  dayRow: number;
  /** Day number -> column. */
  days: Map<number, number>;
  nameRow: number;
  nameColumn: number;
}

export type TableSearch =
  | { found: true; table: ScheduleTable }
  /** Per sheet: its name and the most day cells found in one of its first 50 rows. */
  | { found: false; sheets: { name: string; best: number }[] };

export function findScheduleTable(sheets: readonly SheetRows[]): TableSearch {
  const seen: { name: string; best: number }[] = [];
  for (const [index, sheet] of sheets.entries()) {
    let best = 0;
    const limit = Math.min(SEARCH_ROWS, sheet.rows.length);
    for (let r = 0; r < limit; r++) {
      const days = dayColumns(sheet.rows[r] ?? []);
      best = Math.max(best, days.size);
      if (days.size >= MIN_DAY_COLUMNS) {
        const name = findNameCell(sheet.rows, r) ?? { row: r, column: 0 };
        return { found: true, table: { sheet: index, sheetName: sheet.name, dayRow: r, days, nameRow: name.row, nameColumn: name.column } };
      }
    }
    seen.push({ name: sheet.name, best });
  }
  return { found: false, sheets: seen };
}

/** The first cell naming the name column: near the day row first, then anywhere in the first 50 rows. */
function findNameCell(rows: readonly Cell[][], dayRow: number): { row: number; column: number } | null {
  const search = (from: number, to: number) => {
    for (let r = Math.max(0, from); r <= Math.min(to, rows.length - 1); r++) {
      const row = rows[r] ?? [];
      for (let c = 0; c < row.length; c++) {
        const text = typeof row[c] === 'string' ? (row[c] as string).toUpperCase() : '';
        if (text && NAME_HEADERS.some((h) => text.includes(h))) return { row: r, column: c };
      }
    }
    return null;
  };
  return search(dayRow - 4, dayRow + 4) ?? search(0, SEARCH_ROWS - 1);
}

/** The alert when no sheet holds a schedule. */
export function noTableMessage(sheets: readonly { name: string; best: number }[]): string {
  return [
    'Ошибка импорта: не найден лист с графиком смен.',
    '',
    'Доступные листы в файле:',
    ...sheets.map((s) => `- "${s.name}": макс. колонок дней в строке = ${s.best}`),
    '',
    'Требуется как минимум 15 колонок дней и колонка ФИО/Осужденный.',
  ].join('\n');
}

const MONTH_PHRASE = /(?:^|[^\p{L}])(ГРАФИК|ТАБЕЛЬ|МЕСЯЦ|ДАТА|НА)\s+(\p{L}+)\s+(\d{4})(?!\d)/gu;

/** The month and year named in the title rows (rows 0..`lastRow`), e.g. "ГРАФИК ИЮНЬ 2026"; null when none is. */
export function monthOfFile(rows: readonly Cell[][], lastRow: number): { year: number; month: number } | null {
  for (let r = 0; r <= Math.min(lastRow, rows.length - 1); r++) {
    for (const cell of rows[r] ?? []) {
      if (typeof cell !== 'string') continue;
      for (const m of cell.toUpperCase().matchAll(MONTH_PHRASE)) {
        const index = MONTHS_UPPER.findIndex((name) => m[2]!.includes(name));
        if (index >= 0) return { year: Number(m[3]), month: index + 1 };
      }
    }
  }
  return null;
}

/** The text of a row's cell, trimmed ('' for empty cells and formulas without a stored value). */
export const textAt = (row: readonly Cell[] | undefined, column: number): string => cellText(row?.[column]);
