// The shared handle of the local database and the tracked operations the pages call.
// Importing this module opens the database, which also runs the start-up check of the
// standard shift codes; pages only ever reach IndexedDB through these exports.

import { createDatabase } from './database';
import { notifyAfterCommit } from './afterCommit';
import { createTrackedLayer } from './tracked';

export const db = createDatabase();

/** Resolves once the database is open and the start-up check has run; rejects if it cannot open. */
export const dbReady: Promise<void> = db.open().then(
  () => undefined,
  (err: unknown) => {
    console.error('[db] Не удалось открыть локальную базу данных:', err);
    throw err;
  },
);
// The rejection is logged above; callers that await dbReady still see it.
dbReady.catch(() => {});

/** The one tracked layer over the database, for the roster and the meal plan alike. */
export const trackedLayer = createTrackedLayer(db, notifyAfterCommit);

export const {
  sbWorkers,
  sbShiftRules,
  sbSchedules,
  sbHolidays,
  sbSnapshots,
  sbScheduleSnapshots,
  sbSavedWeeklyMenus,
  syncedDb,
  getPendingCount,
} = trackedLayer;
