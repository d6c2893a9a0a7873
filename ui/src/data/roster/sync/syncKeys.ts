// The sync's marks in Web Storage. All three receive the server's time of its last change after every successful
// push or pull; the token is compared with the server's value to decide whether a pull is due.
import { readKey, STORAGE_KEYS, writeKey } from '../../../shell/storage/webStorage';

export const LAST_SYNC_TIME_KEY = STORAGE_KEYS.lastSyncTime;
export const LAST_PULLED_TIME_KEY = STORAGE_KEYS.lastPulledTime;
export const LAST_PULLED_TOKEN_KEY = STORAGE_KEYS.lastPulledToken;

export function storeSyncMarks(serverUpdatedAt: unknown, now = new Date()): void {
  const value = typeof serverUpdatedAt === 'string' && serverUpdatedAt ? serverUpdatedAt : now.toISOString();
  try {
    for (const key of [LAST_SYNC_TIME_KEY, LAST_PULLED_TIME_KEY, LAST_PULLED_TOKEN_KEY]) writeKey(key, value);
  } catch (err) {
    // The data itself is synchronised; without the marks the next check pulls once more, which is harmless.
    console.error('[Sync] Не удалось сохранить отметки синхронизации:', err);
  }
}

export const lastPulledToken = (): string | null => readKey(LAST_PULLED_TOKEN_KEY);
