// Synchronisation of the roster stores with the user's account on the web backend: pending local changes
// (the `syncQueue`) are pushed, a newer server state is pulled. Inside the desktop program there is no backend:
// every function returns at once without a request, and the queue keeps recording changes that are never sent.
import type { Table } from 'dexie';
import {
  BackendHttpError, BackendUnavailableError, checkRosterSync, fetchRosterSync, postRosterSync,
} from '../../../shell/backend/api';
import { isDesktopMode } from '../../../shell/platform/host';
import type { ZidevidadirDb } from '../../database';
import { notifyDataRefresh } from '../../events';
import type { SyncQueueEntry } from '../../records';
import type { RosterStoreName } from '../../schema';
import { CLOUD_TABLES, fromCloudRecord, isRosterStore, toCloudRecord } from './cloudRecords';
import { lastPulledToken, storeSyncMarks } from './syncKeys';

export interface SyncProgress {
  phase: string;
  current: number;
  total: number;
}
export type SyncProgressCallback = (progress: SyncProgress) => void;

export interface UploadResult {
  success: number;
  failed: number;
  errors: string[];
}

/** How a pull ended: the stores were replaced, nobody is signed in (401), or the server's state was refused. */
export type PullOutcome = 'pulled' | 'unauthorized' | 'kept' | 'skipped';

export interface SyncItem {
  table: string;
  cloudTable?: string;
  operation: 'upsert' | 'delete';
  recordId: number;
  cloudData: Record<string, unknown> | null;
}

export const PULL_FAILED = 'Ошибка сервера при получении данных';
export const EMPTY_SERVER_WARNING =
  '[Sync] Сервер вернул 0 рабочих при наличии локальных данных. Отмена скачивания во избежание затирания.';
const NETWORK_ERROR = 'Ошибка сети';
const BACKEND_ABSENT = 'Сервер синхронизации недоступен';

/** What the last check learnt about the backend: the automatic sync works only once one has answered. */
export type BackendState = 'unknown' | 'answered' | 'unauthorized' | 'absent';

/** Failures that are the normal state of a site without a backend or a signed-out user: not logged. */
const quiet = (text: string) => text.includes('401') || text === BACKEND_ABSENT;

/** The server's lists in the order they are written: workers first, schedules are checked against them. */
const PULL_LISTS: ReadonlyArray<[RosterStoreName, string]> = [
  ['workers', 'workers'],
  ['schedules', 'schedules'],
  ['shiftRules', 'shiftRules'],
  ['holidays', 'holidays'],
  ['timesheetSnapshots', 'timesheetSnapshots'],
  ['scheduleSnapshots', 'scheduleSnapshots'],
];

export interface RosterSyncOptions {
  isDesktop?: () => boolean;
  isOnline?: () => boolean;
  notify?: () => void;
}

const ZEROS = (): UploadResult => ({ success: 0, failed: 0, errors: [] });

/** The text a failed request is reported with. */
function failureText(err: unknown): string {
  if (err instanceof BackendUnavailableError) return BACKEND_ABSENT;
  if (err instanceof BackendHttpError) return `Ошибка сервера: ${err.status}`;
  // fetch rejects with a TypeError when the network fails, and with an AbortError on the time-out.
  if (err instanceof TypeError || (err instanceof Error && err.name === 'AbortError')) return NETWORK_ERROR;
  if (err instanceof Error) return err.message || NETWORK_ERROR;
  return err ? String(err) : NETWORK_ERROR;
}

export function toSyncItem(entry: SyncQueueEntry): SyncItem {
  const known = isRosterStore(entry.table);
  const item: SyncItem = {
    table: entry.table,
    operation: entry.operation,
    recordId: entry.recordId,
    cloudData: known && entry.operation === 'upsert' && entry.data
      ? toCloudRecord(entry.table as RosterStoreName, { ...entry.data, id: entry.recordId })
      : null,
  };
  if (known) item.cloudTable = CLOUD_TABLES[entry.table as RosterStoreName];
  return item;
}

export function createRosterSync(db: ZidevidadirDb, options: RosterSyncOptions = {}) {
  const isDesktop = options.isDesktop ?? isDesktopMode;
  const isOnline = options.isOnline ?? (() => typeof navigator === 'undefined' || navigator.onLine !== false);
  const notify = options.notify ?? notifyDataRefresh;
  const rosterTables = (): Table[] => PULL_LISTS.map(([store]) => db.table(store));
  let backendState: BackendState = 'unknown';

  /**
   * Drops what can no longer be sent: schedule rows of workers that are gone (deleted without recording) and
   * the queued "schedules" changes naming such a worker. Returns the keys of the dropped queue entries.
   */
  async function dropOrphanSchedules(entries: SyncQueueEntry[]): Promise<Set<number>> {
    return db.transaction('rw', [db.workers, db.schedules, db.syncQueue], async () => {
      const workerKeys = new Set(await db.workers.toCollection().primaryKeys());
      const orphanRows = await db.schedules.filter((s) => !workerKeys.has(Number(s.workerId))).primaryKeys();
      if (orphanRows.length > 0) await db.schedules.bulkDelete(orphanRows);
      const dropped = entries
        .filter((e) => e.table === 'schedules' && e.data && !workerKeys.has(Number(e.data.workerId)))
        .map((e) => e.id!);
      if (dropped.length > 0) await db.syncQueue.bulkDelete(dropped);
      return new Set(dropped);
    });
  }

  async function uploadToCloud(onProgress?: SyncProgressCallback): Promise<UploadResult> {
    if (isDesktop()) return ZEROS();
    // Index order: by `createdAt`, ties by the entry's key, i.e. in the order the changes were recorded.
    const read = await db.syncQueue.orderBy('createdAt').toArray();
    if (read.length === 0) return ZEROS();
    const dropped = await dropOrphanSchedules(read);
    const latest = new Map<string, SyncQueueEntry>();
    for (const entry of read) {
      if (dropped.has(entry.id!)) continue;
      const key = `${entry.table}\u0000${entry.recordId}`;
      latest.delete(key); // the item goes where the record's latest change stands
      latest.set(key, entry);
    }
    const count = latest.size;
    if (count === 0) return ZEROS();
    onProgress?.({ phase: `Отправка изменений (${count})...`, current: 0, total: count });
    try {
      const answer = await postRosterSync([...latest.values()].map(toSyncItem));
      if (!answer || answer.success !== true) throw new Error(answer?.error || 'Ошибка синхронизации');
      // Only what was read: changes recorded during the request stay for the next push.
      await db.syncQueue.bulkDelete(read.map((e) => e.id!));
      storeSyncMarks(answer.serverUpdatedAt);
      onProgress?.({ phase: 'Синхронизация завершена', current: count, total: count });
      return {
        success: typeof answer.successCount === 'number' ? answer.successCount : count,
        failed: typeof answer.failedCount === 'number' ? answer.failedCount : 0,
        errors: Array.isArray(answer.errors) ? answer.errors.map(String) : [],
      };
    } catch (err) {
      const text = failureText(err);
      if (!quiet(text)) console.error('[Sync] Не удалось отправить изменения:', err);
      return { success: 0, failed: count, errors: [text] };
    }
  }

  /**
   * Replaces each roster store for which the server sent a non-empty list, in one transaction. Changes still
   * waiting in the queue are laid over the server's records, so an edit not yet sent survives the pull and goes
   * out with the push that follows.
   */
  async function downloadFromCloud(onProgress?: SyncProgressCallback): Promise<PullOutcome> {
    if (isDesktop()) return 'skipped';
    onProgress?.({ phase: 'Скачивание данных с сервера...', current: 1, total: 2 });
    let answer: Record<string, unknown> | null;
    try {
      answer = await fetchRosterSync();
    } catch (err) {
      if (!(err instanceof BackendUnavailableError)) console.error('[Sync] Ошибка получения данных:', err);
      throw new Error(PULL_FAILED, { cause: err });
    }
    if (answer === null) return 'unauthorized';
    if (typeof answer !== 'object' || Array.isArray(answer)) throw new Error(PULL_FAILED);

    const lists = new Map<RosterStoreName, unknown[]>();
    for (const [store, field] of PULL_LISTS) {
      const list = answer[field] ?? [];
      if (!Array.isArray(list)) {
        console.error(`[Sync] Список «${field}» в ответе сервера не является списком.`);
        throw new Error(PULL_FAILED);
      }
      lists.set(store, list);
    }
    if (lists.get('workers')!.length === 0 && (await db.workers.count()) > 0) {
      console.warn(EMPTY_SERVER_WARNING);
      return 'kept';
    }

    // Every record is read before anything is written: one unreadable record leaves the local stores as they are.
    const records = new Map<RosterStoreName, Record<string, unknown>[]>();
    try {
      for (const [store, list] of lists) records.set(store, list.map((r, i) => fromCloudRecord(store, r, i)));
    } catch (err) {
      console.error('[Sync] Данные сервера не приняты:', err);
      throw new Error(PULL_FAILED, { cause: err });
    }
    onProgress?.({ phase: 'Синхронизация с локальной базой...', current: 2, total: 2 });

    const pulledWorkers = new Set(records.get('workers')!.map((w) => Number(w.id)));
    await db.transaction('rw', [...rosterTables(), db.syncQueue], async () => {
      const replaced = new Set<string>();
      for (const [store] of PULL_LISTS) {
        let rows = records.get(store)!;
        if (rows.length === 0) continue; // an empty list never empties a store
        if (store === 'schedules') rows = rows.filter((s) => pulledWorkers.has(Number(s.workerId)));
        const table = db.table(store);
        await table.clear();
        await table.bulkPut(rows);
        replaced.add(store);
      }
      const pending = await db.syncQueue.orderBy('createdAt').toArray();
      const liveWorkers = new Set(await db.workers.toCollection().primaryKeys());
      for (const entry of pending) {
        if (!replaced.has(entry.table)) continue;
        const table = db.table(entry.table);
        if (entry.operation === 'delete') await table.delete(entry.recordId);
        else if (entry.data && (entry.table !== 'schedules' || liveWorkers.has(Number(entry.data.workerId)))) {
          await table.put({ ...entry.data, id: entry.recordId });
        }
      }
    });
    storeSyncMarks(answer.serverUpdatedAt);

    if ((await db.syncQueue.count()) > 0) {
      const pushed = await uploadToCloud(onProgress);
      if (pushed.failed > 0) console.error('[Sync] Не удалось сразу выгрузить локальные записи:', pushed.errors.join('; '));
    }
    notify();
    return 'pulled';
  }

  /** Pushes (when changes wait) and pulls; throws with the text to show when either fails. */
  async function pushThenPull(onProgress?: SyncProgressCallback): Promise<PullOutcome> {
    if ((await db.syncQueue.count()) > 0) {
      const pushed = await uploadToCloud(onProgress);
      if (pushed.failed > 0 && pushed.success === 0) throw new Error(pushed.errors[0] ?? NETWORK_ERROR);
    }
    return downloadFromCloud(onProgress);
  }

  /** True when a pull took place. Never throws: failures are logged (a 401 quietly) and give false. */
  async function checkAndPullIfNeeded(onProgress?: SyncProgressCallback, force = false): Promise<boolean> {
    if (!isOnline() || isDesktop()) return false;
    try {
      let answer: { serverUpdatedAt?: string } | null;
      try {
        answer = await checkRosterSync();
      } catch (err) {
        if (err instanceof BackendUnavailableError) backendState = 'absent';
        throw err;
      }
      backendState = answer === null ? 'unauthorized' : 'answered';
      if (answer === null) return false;
      const token = typeof answer.serverUpdatedAt === 'string' ? answer.serverUpdatedAt : '';
      if (!token && !force) return false;
      if (!force && token === lastPulledToken()) return false;
      if ((await db.syncQueue.count()) > 0) await uploadToCloud(onProgress);
      await downloadFromCloud(onProgress);
      return true;
    } catch (err) {
      const text = failureText(err);
      if (!quiet(text)) console.error('[Sync] Проверка обновлений на сервере не удалась:', err);
      return false;
    }
  }

  /**
   * The user's "synchronise now": a forced check that reports its failure instead of swallowing it, so a
   * button never announces a synchronisation that did not happen. Throws with the text to show.
   */
  async function syncNow(onProgress?: SyncProgressCallback): Promise<void> {
    if (isDesktop()) throw new Error('Синхронизация недоступна в настольной программе');
    if (!isOnline()) throw new Error('Нет подключения к сети');
    let answer: { serverUpdatedAt?: string } | null;
    try {
      answer = await checkRosterSync();
    } catch (err) {
      throw new Error(failureText(err), { cause: err });
    }
    if (answer === null) throw new Error('Войдите в учетную запись, чтобы синхронизировать данные');
    const outcome = await pushThenPull(onProgress);
    if (outcome === 'unauthorized') throw new Error('Войдите в учетную запись, чтобы синхронизировать данные');
    if (outcome === 'kept') throw new Error('сервер не вернул ни одного сотрудника, локальные данные оставлены без изменений');
  }

  return {
    uploadToCloud,
    downloadFromCloud,
    checkAndPullIfNeeded,
    syncNow,
    getPendingCount: () => db.syncQueue.count(),
    backendState: (): BackendState => backendState,
  };
}

export type RosterSync = ReturnType<typeof createRosterSync>;
