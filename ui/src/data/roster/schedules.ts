// The schedule's operations: saving the grid's edit buffer, copying the previous month, sending a person to
// another object for some days, the holiday toggles, and frozen schedule versions.

import type { Holiday, ScheduleDays, ScheduleSnapshot, Worker } from '../records';

/** The grid's edit buffer: worker key -> day number -> cell text. */
export type EditBuffer = Record<string, Record<string, string>>;

/**
 * Saves the buffer of month (year, month): each person's stored day map merged with the buffered days (a text
 * without "=" trimmed), one row per person and month, all in one transaction. Returns what was saved, so the
 * page removes from its buffer only the entries that still equal the saved ones.
 */
export async function saveScheduleEdits(year: number, month: number, edits: EditBuffer): Promise<EditBuffer> {
  throw new Error(`saveScheduleEdits: not built yet (${year}.${month}, ${Object.keys(edits).length})`);
}

/**
 * "Из прош. месяца": a new edit buffer from last month's rows for the listed people, day by day on the days each
 * is active, leaving out "П", "У", "О", "Б" and "КДС". null when last month has no stored rows.
 */
export async function previousMonthEdits(year: number, month: number, listed: readonly Worker[]): Promise<EditBuffer | null> {
  throw new Error(`previousMonthEdits: not built yet (${year}.${month}, ${listed.length})`);
}

/**
 * "Направить на объект...": buffer entries for days `from`..`to` on which the person is active: the shown code
 * (or "1" for an empty cell) with " = " object, or the bare code when `object` is null (back to the base group).
 * "П" and "У" days are skipped.
 */
export function objectRangeEdits(
  worker: Worker,
  year: number,
  month: number,
  from: number,
  to: number,
  object: string | null,
  shown: readonly string[],
): Record<string, string> {
  throw new Error(`objectRangeEdits: not built yet (${worker.id}, ${year}.${month} ${from}-${to} ${object} ${shown.length})`);
}

/** Clicking a day header: removes the day's holiday record, or adds one. Returns whether the day is now a holiday. */
export async function toggleHoliday(year: number, month: number, day: number): Promise<boolean> {
  throw new Error(`toggleHoliday: not built yet (${year}.${month}.${day})`);
}

/** "0 (Первичный)", "N (Корректировочный №N)", or the title with " (Версия N)". */
export function scheduleSnapshotName(version: number, title: string): string {
  const t = title.trim();
  if (t) return `${t} (Версия ${version})`;
  return version === 0 ? '0 (Первичный)' : `${version} (Корректировочный №${version})`;
}

export interface FreezeSchedule {
  year: number;
  month: number;
  title: string;
  compositionDate?: string;
  /** The grid as shown: worker key -> day map. */
  schedules: Record<string, ScheduleDays>;
  workers: Worker[];
  holidays: Holiday[];
  instData: unknown;
}

/** Adds the next version of the month (0 when there is none) and returns it. */
export async function freezeScheduleVersion(input: FreezeSchedule): Promise<ScheduleSnapshot> {
  throw new Error(`freezeScheduleVersion: not built yet (${input.year}.${input.month})`);
}

export async function deleteScheduleSnapshot(id: number): Promise<void> {
  throw new Error(`deleteScheduleSnapshot: not built yet (${id})`);
}
