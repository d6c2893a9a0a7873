// Frozen timesheets: numbered versions of a month's computed rows (0 the first issue, then corrections).
import { db, sbSnapshots } from '../db';
import type { TimesheetSnapshot } from '../records';
import { userAction } from './userAction';

export const FREEZE_TITLE_MISSING = 'Введите название для снимка табеля!';

/** Adds the month's next version with the rows as computed now; the version is read in the same transaction. */
export async function freezeTimesheet(year: number, month: number, title: string, rows: readonly unknown[]): Promise<TimesheetSnapshot> {
  const t = title.trim();
  if (!t) throw new Error(FREEZE_TITLE_MISSING);
  return userAction([db.timesheetSnapshots], async () => {
    const existing = await sbSnapshots.where({ year, month });
    const version = existing.length === 0 ? 0 : 1 + Math.max(...existing.map((s) => Number(s.version) || 0));
    const snapshot: TimesheetSnapshot = {
      year, month, version, name: `${t} (Версия ${version})`, createdAt: new Date().toISOString(), data: [...rows],
    };
    const id = await sbSnapshots.add(snapshot);
    return { ...snapshot, id };
  });
}

export async function deleteTimesheetSnapshot(id: number): Promise<void> {
  await userAction([db.timesheetSnapshots], () => sbSnapshots.delete(id));
}

export function freezeMessage(version: number): string {
  return version === 0
    ? '✅ Первичный снимок табеля («нулёвка») сохранен в архив версий!'
    : `✅ Корректировочный снимок табеля №${version} сохранен в архив версий!`;
}
