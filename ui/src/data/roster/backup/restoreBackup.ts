// Writing a checked backup back: the six roster stores are emptied and refilled in one transaction, so a
// failure half-way (a full disk, a record the database refuses) leaves every record as it was. Each restored
// record is recorded for the server as an "upsert"; emptying the stores is not recorded. The lists refresh
// once, after the commit.

import {
  db,
  sbHolidays,
  sbScheduleSnapshots,
  sbSchedules,
  sbShiftRules,
  sbSnapshots,
  sbWorkers,
} from '../../db';
import { userAction } from '../userAction';
import type { RosterBackup } from './readBackup';

export interface RestoreCounts {
  workers: number;
  schedules: number;
  timesheetSnapshots: number;
  scheduleSnapshots: number;
}

export async function restoreBackup(backup: RosterBackup): Promise<RestoreCounts> {
  const stores = [sbWorkers, sbShiftRules, sbSchedules, sbHolidays, sbSnapshots, sbScheduleSnapshots] as const;
  const tables = [db.workers, db.shiftRules, db.schedules, db.holidays, db.timesheetSnapshots, db.scheduleSnapshots];
  await userAction(tables, async () => {
    for (const store of stores) await store.clear();
    await sbWorkers.bulkAdd(backup.workers);
    await sbShiftRules.bulkAdd(backup.shiftRules);
    await sbSchedules.bulkAdd(backup.schedules);
    await sbHolidays.bulkAdd(backup.holidays);
    await sbSnapshots.bulkAdd(backup.timesheetSnapshots);
    await sbScheduleSnapshots.bulkAdd(backup.scheduleSnapshots);
  });
  return {
    workers: backup.workers.length,
    schedules: backup.schedules.length,
    timesheetSnapshots: backup.timesheetSnapshots.length,
    scheduleSnapshots: backup.scheduleSnapshots.length,
  };
}
