// Planning the import of a month schedule from a workbook's rows: where the table is, which month it is, which
// register records each file row stands for, which record gets each day's value, and which records the import
// would re-activate or whose hire date it would move. Pure: nothing is written here, so the user sees all of it
// before confirming.
import type { ScheduleDays, Worker } from '../../../data/records';
import { cellText, type Cell, type SheetRows } from '../../workers/import/planImport';
import { findScheduleTable, monthOfFile, noTableMessage, textAt } from './findTable';
import { findWorkers, hasMoreThanSurname, nameIndex } from './matchName';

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

/**
 * Why a file row waits for the clerk's choice instead of being written: it found its records by the surname
 * alone, its initials or first name contradict the record it found, or another file row landed on the same
 * person. Writing such a row unasked would put one person's days into a namesake.
 */
export type ChoiceReason = 'surname' | 'contradicts' | 'shared';

export interface MatchedRow {
  /** Sheet row number, from 1. */
  row: number;
  fileName: string;
  /** The records found; for a row awaiting a choice, the candidates offered. */
  workers: { id: number; name: string }[];
  /** Set when the row is written only to the person the clerk picks (skipped until then). */
  choice?: ChoiceReason;
  /** The record the clerk picked for a row awaiting a choice. */
  chosen?: number;
  /** The picked record also receives another file row: the row stays unwritten until that is resolved. */
  conflict?: boolean;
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
  /** File rows whose days are written; the closing alert's count. */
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

/**
 * Plans the import. `choices` holds the clerk's picks for rows awaiting a choice (sheet row -> worker key); a
 * row awaiting a choice without a pick is skipped, so by default nothing uncertain is written.
 */
export function planScheduleImport(
  sheets: readonly SheetRows[],
  workers: readonly Worker[],
  shown: { year: number; month: number },
  rules: PlanRules,
  choices: ReadonlyMap<number, number> = new Map(),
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

  // First every row's records, so that two rows landing on one person are known before anything is given out.
  const found: { r: number; fileName: string; workers: (Worker & { id: number })[]; choice?: ChoiceReason }[] = [];
  const rowsPerWorker = new Map<number, number>();
  for (let r = firstDataRow; r < rows.length; r++) {
    const row = rows[r] ?? [];
    const fileName = textAt(row, table.nameColumn);
    const upper = fileName.toUpperCase();
    if (!fileName || upper === 'ФИО' || SKIPPED_NAMES.some((w) => upper.includes(w))) continue;
    const match = findWorkers(fileName, index);
    if (match.workers.length === 0) {
      unmatched.push({ row: r + 1, fileName });
      continue;
    }
    const choice: ChoiceReason | undefined = match.by === 'name' ? undefined : hasMoreThanSurname(fileName) ? 'contradicts' : 'surname';
    found.push({ r, fileName, workers: match.workers, ...(choice ? { choice } : {}) });
    for (const w of match.workers) rowsPerWorker.set(w.id, (rowsPerWorker.get(w.id) ?? 0) + 1);
  }
  for (const f of found) if (!f.choice && f.workers.some((w) => rowsPerWorker.get(w.id)! > 1)) f.choice = 'shared';

  // The records each row is written to: its own when certain, the picked one when the clerk chose.
  const byKey = new Map(keyed.map((w) => [w.id, w]));
  const targets = found.map((f) => {
    if (!f.choice) return f.workers;
    const picked = choices.get(f.r + 1);
    const w = picked === undefined ? undefined : byKey.get(picked);
    return w ? [w] : [];
  });
  const taken = new Map<number, number>();
  targets.forEach((ts) => ts.forEach((w) => taken.set(w.id, (taken.get(w.id) ?? 0) + 1)));

  let count = 0;
  found.forEach((f, i) => {
    let targetsOfRow = targets[i]!;
    const entry: MatchedRow = { row: f.r + 1, fileName: f.fileName, workers: f.workers.map((w) => ({ id: w.id, name: w.name })) };
    if (f.choice) {
      entry.choice = f.choice;
      if (targetsOfRow[0]) {
        entry.chosen = targetsOfRow[0].id;
        if (taken.get(targetsOfRow[0].id)! > 1) {
          entry.conflict = true;
          targetsOfRow = [];
        }
      }
    }
    matched.push(entry);
    if (targetsOfRow.length === 0) return;
    count++;
    const row = rows[f.r] ?? [];
    // Days beyond the month's end do not exist in it; a 31st column of a 30-day month is not read.
    for (let day = 1; day <= n; day++) {
      const column = table.days.get(day);
      if (column === undefined) continue;
      const value = importedValue(row[column]);
      if (value === null) continue;
      // A date in a day cell is a value the spreadsheet converted ("11/7" typed becomes 11 July): its text is no
      // schedule value, so it is shown to the user instead of stored.
      if (row[column] instanceof Date || value.length > MAX_CELL_LENGTH || !allowed(value)) {
        rejected.push({ row: f.r + 1, day, text: value.slice(0, 40) });
        continue;
      }
      const target = targetsOfRow.find((w) => activeOn(w, day)) ?? targetsOfRow[0]!;
      const map = days.get(target.id) ?? {};
      map[String(day)] = value;
      days.set(target.id, map);
    }
  });

  const firstDay = `${year}-${pad(month)}-01`;
  const changes: WorkerChange[] = [];
  for (const [id, received] of days) {
    const w = byKey.get(id)!;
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
    plan: { year, month, monthFromFile: named !== null, sheetName: table.sheetName, matched, unmatched, rejected, days, changes, count },
  };
}

export const importDoneMessage = (plan: Pick<ScheduleImportPlan, 'count' | 'month' | 'year'>) =>
  `Импортирован график для ${plan.count} осужденных за ${plan.month}.${plan.year}.`;
