// What the dashboard reads: the squad (repaired as the grid shows it), this month's rows, the shift rules and
// the counts of schedule rows and frozen timesheets.

import { db, sbShiftRules, sbSchedules, sbSnapshots } from '../../data/db';
import type { Schedule, ShiftRule, Worker } from '../../data/records';
import { loadWorkers } from '../../data/roster/workers';

export interface DashboardData {
  workers: Worker[];
  monthRows: Schedule[];
  rules: ShiftRule[];
  scheduleRowCount: number;
  frozenTimesheets: number;
}

export async function loadDashboard(today: Date = new Date()): Promise<DashboardData> {
  const year = today.getFullYear();
  const month = today.getMonth() + 1;
  const [scheduleRowCount, frozenTimesheets, monthRows, workers, rules] = await Promise.all([
    db.schedules.count(),
    sbSnapshots.count(),
    sbSchedules.where({ year, month }),
    loadWorkers({ clearReactivatedFireDate: true }),
    sbShiftRules.toArray(),
  ]);
  return { workers, monthRows: scheduleRowCount === 0 ? [] : monthRows, rules, scheduleRowCount, frozenTimesheets };
}
