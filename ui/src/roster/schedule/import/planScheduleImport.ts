// Planning the import of a month schedule from a workbook's rows: where the table is, which month it is, which
// register records each file row stands for, which record gets each day's value, and which records the import
// would re-activate or whose hire date it would move. Pure: nothing is written here, so the user sees all of it
// before confirming.
import type { ScheduleDays, Worker } from '../../../data/records';
import { cellText, type Cell, type SheetRows } from '../../workers/import/planImport';
import { findScheduleTable, monthOfFile, noTableMessage, textAt } from './findTable';
import { matchWorkers, nameIndex } from './matchName';

/** The rules the plan asks (the roster engine's, passed in so the plan stays a pure function). */
export interface PlanRules {
  /** Per worker key, per day (index 0 = day 1): null when the person is active that day (one call per month). */
  monthDayStates: (workers: readonly Worker[], year: number, month: number) => Record<string, readonly (string | null)[]>;
  normalizeDateToIso: (value: unknown) => string | null;
  isAllowedCellText: (text: string) => boolean;
}

export const MAX_CELL_LENGTH = 30;
const SKIPPED_NAMES = ['ИТОГО', 'ВСЕГО', 'СОСТАВИЛ', 'УТВЕРЖДАЮ', 'СОГЛАСОВАНО'];
/** Transfer and dismissal marks and the "not this month" crosses of other programs are not schedule values. */
const IGNORED_VALUES = new Set(['П', 'У', 'ПЕР', 'УВ', '—', 'X', 'Х']);

export interface MatchedRow {
  /** Sheet row number, from 1. */
  row: number;
  fileName: string;
  workers: { id: number; name: string }[];
}

export interface UnmatchedRow {
  row: number;
  fileName: string;
}

export interface RejectedValue {
  row: number;
  day: number;
  text: string;
}

export interface WorkerChange {
  id: number;
  name: string;
  /** Made active again with status "Активен". */
  reactivate: boolean;
  /** The hire date moved to this day ("YYYY-MM-DD"), with the stored one. */
  hireDate?: { from: string; to: string };
}

export interface ScheduleImportPlan {
  year: number;
  month: number;
  /** Whether the month came from the file's title (else it is the shown month). */
  monthFromFile: boolean;
  sheetName: string;
  matched: MatchedRow[];
  unmatched: UnmatchedRow[];
  /** Values that are not cell texts the grid accepts (characters, length), left out. */
  rejected: RejectedValue[];
  /** Worker key -> the days received (merged over the stored row of the month when written). */
  days: Map<number, ScheduleDays>;
  changes: WorkerChange[];
  /** File rows with a match; the closing alert's count. */
  count: number;
}

export type PlanResult = { ok: true; plan: ScheduleImportPlan } | { ok: false; message: string };

const pad = (n: number) => String(n).padStart(2, '0');
const daysIn = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();

/** A day cell's value as it will be stored, or null for an empty or ignored cell. */
export function importedValue(cell: Cell): string | null {
  let text = cellText(cell).toUpperCase().trim();
  if (!text) return null;
  if (text === '-') text = 'В';
  return IGNORED_VALUES.has(text) ? null : text;
}

export function planScheduleImport(
  sheets: readonly SheetRows[],
  workers: readonly Worker[],
  shown: { year: number; month: number },
  rules: PlanRules,
): PlanResult {
  const search = findScheduleTable(sheets);
  if (!search.found) return { ok: false, message: noTableMessage(search.sheets) };
  const table = search.table;
  const rows = sheets[table.sheet]!.rows;
  const firstDataRow = Math.max(table.dayRow, table.nameRow) + 1;
  const named = monthOfFile(rows, firstDataRow - 1);
  const { year, month } = named ?? shown;
  const n = daysIn(year, month);
  const keyed = workers.filter((w): w is Worker & { id: number } => typeof w.id === 'number');
  const index = nameIndex(keyed);
  // A month repeats a handful of codes: each distinct text is asked once.
  const allowedTexts = new Map<string, boolean>();
  const allowed = (text: string) => {
    let ok = allowedTexts.get(text);
    if (ok === undefined) allowedTexts.set(text, (ok = rules.isAllowedCellText(text)));
    return ok;
  };
  let states: Record<string, readonly (string | null)[]> | null = null;
  const activeOn = (w: Worker & { id: number }, day: number) => {
    states ??= rules.monthDayStates(keyed, year, month);
    return states[String(w.id)]?.[day - 1] === null;
  };

  const matched: MatchedRow[] = [];
  const unmatched: UnmatchedRow[] = [];
  const rejected: RejectedValue[] = [];
  const days = new Map<number, ScheduleDays>();

  for (let r = firstDataRow; r < rows.length; r++) {
    const row = rows[r] ?? [];
    const fileName = textAt(row, table.nameColumn);
    const upper = fileName.toUpperCase();
    if (!fileName || upper === 'ФИО' || SKIPPED_NAMES.some((w) => upper.includes(w))) continue;
    const found = matchWorkers(fileName, index);
    if (found.length === 0) {
      unmatched.push({ row: r + 1, fileName });
      continue;
    }
    matched.push({ row: r + 1, fileName, workers: found.map((w) => ({ id: w.id, name: w.name })) });
    // Days beyond the month's end do not exist in it; a 31st column of a 30-day month is not read.
    for (let day = 1; day <= n; day++) {
      const column = table.days.get(day);
      if (column === undefined) continue;
      const value = importedValue(row[column]);
      if (value === null) continue;
      // A date in a day cell is a value the spreadsheet converted ("11/7" typed becomes 11 July): its text is no
      // schedule value, so it is shown to the user instead of stored.
      if (row[column] instanceof Date || value.length > MAX_CELL_LENGTH || !allowed(value)) {
        rejected.push({ row: r + 1, day, text: value.slice(0, 40) });
        continue;
      }
      const target = found.find((w) => activeOn(w, day)) ?? found[0]!;
      const map = days.get(target.id) ?? {};
      map[String(day)] = value;
      days.set(target.id, map);
    }
  }

  const firstDay = `${year}-${pad(month)}-01`;
  const changes: WorkerChange[] = [];
  for (const [id, received] of days) {
    const w = keyed.find((k) => k.id === id)!;
    const archived = w.status === 'Уволен' || w.status === 'Переведен';
    const reactivate = !archived && w.isActive === false;
    const hire = w.hireDate ? rules.normalizeDateToIso(w.hireDate) : null;
    const earliest = Math.min(...Object.keys(received).map(Number));
    // The hire date moves only when the file gives the person a day before it; it then becomes the month's
    // first day. A person hired mid-month whose days start on the hire date keeps it.
    const hireDate = hire && hire > firstDay && hire > `${year}-${pad(month)}-${pad(earliest)}` ? { from: String(w.hireDate), to: firstDay } : undefined;
    if (reactivate || hireDate) changes.push({ id, name: w.name, reactivate, ...(hireDate ? { hireDate } : {}) });
  }

  return {
    ok: true,
    plan: { year, month, monthFromFile: named !== null, sheetName: table.sheetName, matched, unmatched, rejected, days, changes, count: matched.length },
  };
}

export const importDoneMessage = (plan: Pick<ScheduleImportPlan, 'count' | 'month' | 'year'>) =>
  `Импортирован график для ${plan.count} осужденных за ${plan.month}.${plan.year}.`;
