// The schedule's edit buffer: typed cells waiting to be saved, per worker and day. It is immutable: a change
// makes a new map in which only the changed worker's day map is new, so the grid repaints only that worker's rows.
import type { ScheduleDays } from '../../data/records';

export type EditBuffer = ReadonlyMap<number, Readonly<ScheduleDays>>;

export const EMPTY_BUFFER: EditBuffer = new Map();

/** One change: a text to buffer, or null to drop the buffered edit so the stored value shows again. */
export interface CellEdit { workerId: number; day: number; text: string | null }

export function applyEdits(buffer: EditBuffer, edits: readonly CellEdit[]): EditBuffer {
  if (edits.length === 0) return buffer;
  const next = new Map(buffer);
  const touched = new Map<number, ScheduleDays>();
  for (const { workerId, day, text } of edits) {
    let days = touched.get(workerId);
    if (!days) {
      days = { ...(next.get(workerId) ?? {}) };
      touched.set(workerId, days);
    }
    if (text === null) delete days[String(day)];
    else days[String(day)] = text;
  }
  for (const [workerId, days] of touched) {
    if (Object.keys(days).length === 0) next.delete(workerId);
    else next.set(workerId, days);
  }
  return next;
}

/** The stored days with the buffered ones laid over them. */
export function shownDays(stored: Readonly<ScheduleDays> | undefined, edits: Readonly<ScheduleDays> | undefined): ScheduleDays {
  if (!edits) return { ...(stored ?? {}) };
  return { ...(stored ?? {}), ...edits };
}

/**
 * What stays buffered after a save of `saved` (the buffer as it was when the save began): edits whose value
 * is still the saved one go, edits typed while the save ran stay.
 */
export function withoutSaved(current: EditBuffer, saved: EditBuffer): EditBuffer {
  const next = new Map(current);
  for (const [workerId, savedDays] of saved) {
    const days = next.get(workerId);
    if (!days) continue;
    const left: ScheduleDays = {};
    for (const [day, text] of Object.entries(days)) if (savedDays[day] !== text) left[day] = text;
    if (Object.keys(left).length === 0) next.delete(workerId);
    else if (Object.keys(left).length !== Object.keys(days).length) next.set(workerId, left);
  }
  return next;
}

/** Drops a worker's buffered edits from day `fromDay` on (after a transfer or a dismissal). */
export function dropEditsFrom(buffer: EditBuffer, workerId: number, fromDay: number): EditBuffer {
  const days = buffer.get(workerId);
  if (!days) return buffer;
  const edits: CellEdit[] = Object.keys(days).filter((d) => Number(d) >= fromDay).map((d) => ({ workerId, day: Number(d), text: null }));
  return applyEdits(buffer, edits);
}
