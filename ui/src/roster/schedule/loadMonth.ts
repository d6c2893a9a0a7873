// Everything the grid shows for a month. Each store is read on its own: a failure is logged and the rest still
// loads, so one damaged store does not empty the page.
import { sbHolidays, sbSchedules, sbScheduleSnapshots, sbShiftRules } from '../../data/db';
import type { Holiday, Schedule, ScheduleSnapshot, ShiftRule, Worker } from '../../data/records';
import { loadWorkers } from '../../data/roster/workers';

export interface ScheduleMonth {
  workers: Worker[];
  rules: ShiftRule[];
  rows: Schedule[];
  holidays: Holiday[];
  snapshots: ScheduleSnapshot[];
}

/** Call once the roster rules are loaded (rosterRulesReady): the repair of the people reads dates through them. */
export async function loadScheduleMonth(year: number, month: number): Promise<ScheduleMonth> {
  const logged = <T,>(store: string, p: Promise<T>, fallback: T) =>
    p.catch((err: unknown) => {
      console.error(`[schedule] Не удалось загрузить «${store}»:`, err);
      return fallback;
    });
  const [workers, rules, rows, holidays, snapshots] = await Promise.all([
    logged('workers', loadWorkers({ clearReactivatedFireDate: true }), [] as Worker[]),
    logged('shiftRules', sbShiftRules.toArray(), [] as ShiftRule[]),
    logged('schedules', sbSchedules.where({ year, month }), [] as Schedule[]),
    logged('holidays', sbHolidays.where({ year, month }), [] as Holiday[]),
    logged('scheduleSnapshots', sbScheduleSnapshots.where({ year, month }), [] as ScheduleSnapshot[]),
  ]);
  snapshots.sort((a, b) => (Number(a.version) || 0) - (Number(b.version) || 0));
  return { workers, rules, rows, holidays, snapshots };
}
