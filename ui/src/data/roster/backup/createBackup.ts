// The roster backup file: every record of the six roster stores with its key, read in one transaction so the
// file is one consistent picture. The server queue and the meal-plan stores are not part of it.

import { db, sbHolidays, sbScheduleSnapshots, sbSchedules, sbShiftRules, sbSnapshots, sbWorkers } from '../../db';
import { BackupFormatError, MAX_BACKUP_BYTES, type RosterBackup } from './readBackup';

export const BACKUP_FORMAT_VERSION = 1;

export interface RosterBackupFile extends RosterBackup {
  version: number;
  exportedAt: string;
}

export async function collectBackup(now: Date = new Date()): Promise<RosterBackupFile> {
  const tables = [db.workers, db.shiftRules, db.schedules, db.holidays, db.timesheetSnapshots, db.scheduleSnapshots];
  const lists = await db.transaction('r', tables, () =>
    Promise.all([
      sbWorkers.toArray(),
      sbShiftRules.toArray(),
      sbSchedules.toArray(),
      sbHolidays.toArray(),
      sbSnapshots.toArray(),
      sbScheduleSnapshots.toArray(),
    ]),
  );
  const [workers, shiftRules, schedules, holidays, timesheetSnapshots, scheduleSnapshots] = lists;
  return {
    workers,
    shiftRules,
    schedules,
    holidays,
    timesheetSnapshots,
    scheduleSnapshots,
    version: BACKUP_FORMAT_VERSION,
    exportedAt: now.toISOString(),
  };
}

/** "backup_raznoryadka_YYYY-MM-DD.json" with the UTC date of the moment. */
export function backupFileName(now: Date = new Date()): string {
  return `backup_raznoryadka_${now.toISOString().slice(0, 10)}.json`;
}

/**
 * The backup as a file: written without indentation (indenting made a large roster's file 1.7 times larger),
 * and never larger than the restore reads, so every backup written can be restored.
 */
export async function buildBackupBlob(now: Date = new Date()): Promise<{ blob: Blob; filename: string }> {
  const blob = new Blob([JSON.stringify(await collectBackup(now))], { type: 'application/json' });
  if (blob.size > MAX_BACKUP_BYTES) {
    throw new BackupFormatError(
      `Резервная копия получилась больше ${MAX_BACKUP_BYTES / 1048576} МБ и не может быть восстановлена. Удалите ненужные сохраненные версии табелей и графиков и создайте копию снова.`,
    );
  }
  return { blob, filename: backupFileName(now) };
}
