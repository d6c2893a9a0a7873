// The sync over the program's own database; pages import from here.
import { db } from '../../db';
import { createRosterSync } from './rosterSync';

export const rosterSync = createRosterSync(db);
export const { uploadToCloud, downloadFromCloud, checkAndPullIfNeeded, syncNow, getPendingCount } = rosterSync;
export type { BackendState, PullOutcome, SyncProgress, SyncProgressCallback, UploadResult } from './rosterSync';
