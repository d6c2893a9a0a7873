// The schedule's operations: saving the grid's edit buffer, copying the previous month, sending a person to
// another object for some days, the holiday toggles, and frozen schedule versions.

import { db, sbHolidays, sbScheduleSnapshots, sbSchedules } from '../db';
import type { Holiday, Schedule, ScheduleDays, ScheduleSnapshot, Worker } from '../records';
import { isWorkerActiveOnDay, parseCell } from './rules';
import { userAction } from './userAction';

/** The grid's edit buffer: worker key -> day number -> cell text. */
export type EditBuffer = Record<string, Record<string, string>>;

const daysIn = (year: number, month: number) => new Date(year, month, 0).getDate();

/** A buffered text is stored trimmed unless it carries "=" (the object or hours part keeps its spacing). */
const storedText = (value: string): string => (value.includes('=') ? value : value.trim());

/**
 * Saves the buffer of month (year, month): each person's stored day map merged with the buffered days, one row
 * per person and month, all in one transaction (nothing is half saved). Returns what was saved (worker key ->
 * day -> stored text), so the page removes from its buffer only the entries that still equal the saved ones.
 */
export async function saveScheduleEdits(year: number, month: number, edits: EditBuffer): Promise<EditBuffer> {
  const copy: EditBuffer = structuredClone(edits);
  const saved: EditBuffer = {};
  const entries = Object.entries(copy).filter(([, days]) => days && Object.keys(days).length > 0);
  if (entries.length === 0) return saved;
  await userAction([db.schedules], async () => {
    for (const [workerKey, days] of entries) {
      const workerId = Number(workerKey);
      const current = await sbSchedules.first({ year, month, workerId });
      const merged: ScheduleDays = { ...(current?.days ?? {}) };
      saved[workerKey] = {};
      for (const [day, value] of Object.entries(days)) {
        merged[day] = storedText(String(value));
        saved[workerKey][day] = merged[day];
      }
      if (current) await sbSchedules.update(current.id!, { days: merged });
      else await sbSchedules.add({ workerId, year, month, days: merged });
    }
  });
  return saved;
}

/** Removes from `buffer` the entries whose value still equals the saved one; newer keystrokes stay. */
export function dropSavedEdits(buffer: EditBuffer, saved: EditBuffer): EditBuffer {
  const next: EditBuffer = {};
  for (const [workerKey, days] of Object.entries(buffer)) {
    const kept: Record<string, string> = {};
    for (const [day, value] of Object.entries(days)) {
      if (saved[workerKey]?.[day] !== storedText(value)) kept[day] = value;
    }
    if (Object.keys(kept).length > 0) next[workerKey] = kept;
  }
  return next;
}

const NOT_COPIED = new Set(['П', 'У', 'О', 'Б', 'КДС']);

/**
 * "Из прош. месяца": a new edit buffer from last month's rows for the listed people, day by day (by day number)
 * on the days each is active this month, leaving out "П", "У", "О", "Б" and "КДС". null when last month has no
 * stored rows.
 */
export async function previousMonthEdits(year: number, month: number, listed: readonly Worker[]): Promise<EditBuffer | null> {
  const prev = month === 1 ? { year: year - 1, month: 12 } : { year, month: month - 1 };
  const rows = await sbSchedules.where(prev);
  if (rows.length === 0) return null;
  const byWorker = new Map<number, Schedule>(rows.map((r) => [r.workerId, r]));
  const n = daysIn(year, month);
  const buffer: EditBuffer = {};
  for (const w of listed) {
    const row = w.id === undefined ? undefined : byWorker.get(w.id);
    if (!row) continue;
    const days: Record<string, string> = {};
    for (let d = 1; d <= n; d++) {
      const value = row.days?.[String(d)];
      if (value === undefined || value === null || String(value).trim() === '') continue;
      if (!isWorkerActiveOnDay(w, year, month, d)) continue;
      if (NOT_COPIED.has(parseCell(String(value)).code)) continue;
      days[String(d)] = String(value);
    }
    if (Object.keys(days).length > 0) buffer[String(w.id)] = days;
  }
  return buffer;
}

/**
 * "Направить на объект...": buffer entries for days `from`..`to` (clamped to the month) on which the person is
 * active: the shown code (or "1" for an empty cell) with " = " object, or the bare code when `object` is null
 * (back to the base group). Days showing "П" or "У" are skipped. `shown` holds the shown texts, index 0 = day 1.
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
  const n = daysIn(year, month);
  const clamp = (d: number) => Math.min(n, Math.max(1, Math.trunc(Number.isFinite(d) ? d : 1)));
  const first = clamp(from);
  const last = clamp(to);
  const edits: Record<string, string> = {};
  for (let d = first; d <= last; d++) {
    if (!isWorkerActiveOnDay(worker, year, month, d)) continue;
    const code = parseCell(shown[d - 1] ?? '').code || '1';
    if (code === 'П' || code === 'У') continue;
    edits[String(d)] = object ? `${code} = ${object}` : code;
  }
  return edits;
}

/** Clicking a day header: removes the day's holiday record, or adds one. Returns whether the day is now a holiday. */
export async function toggleHoliday(year: number, month: number, day: number): Promise<boolean> {
  return userAction([db.holidays], async () => {
    const existing = (await sbHolidays.where({ year, month })).filter((h: Holiday) => h.day === day);
    if (existing.length > 0) {
      for (const h of existing) await sbHolidays.delete(h.id!);
      return false;
    }
    await sbHolidays.add({ year, month, day, isHoliday: true, manual: true });
    return true;
  });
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

/** Adds the next version of the month (0 when there is none) and returns it as stored. */
export async function freezeScheduleVersion(input: FreezeSchedule): Promise<ScheduleSnapshot> {
  return userAction([db.scheduleSnapshots], async () => {
    const existing = await sbScheduleSnapshots.where({ year: input.year, month: input.month });
    const version = existing.length === 0 ? 0 : 1 + Math.max(...existing.map((s) => Number(s.version) || 0));
    const snapshot: ScheduleSnapshot = {
      year: input.year,
      month: input.month,
      version,
      name: scheduleSnapshotName(version, input.title),
      createdAt: new Date().toISOString(),
      data: {
        schedules: input.schedules,
        workers: input.workers,
        holidays: input.holidays,
        instData: input.instData,
        ...(input.compositionDate ? { compositionDate: input.compositionDate } : {}),
      },
    };
    const id = await sbScheduleSnapshots.add(snapshot);
    return { ...snapshot, id };
  });
}

export async function deleteScheduleSnapshot(id: number): Promise<void> {
  await userAction([db.scheduleSnapshots], () => sbScheduleSnapshots.delete(id));
}
