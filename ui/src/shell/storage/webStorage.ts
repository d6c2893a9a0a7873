// Guarded access to the window's Web Storage for every workspace, over the keys of keys.ts only: a storage that
// throws (quota, privacy settings) or a key that holds unreadable text never breaks a page, and an unreadable
// value is set aside before anything is written over it, so the user's data can still be recovered by hand.
// No other module calls localStorage or sessionStorage.
//
//   const read = readJson(STORAGE_KEYS.officials);        // { kind: 'absent' | 'ok' | 'unreadable' }
//   setAsideUnreadable(STORAGE_KEYS.officials, text);      // copies it to "zarn_officials_unreadable"
//   writeKey(STORAGE_KEYS.officials, JSON.stringify(r));   // throws on failure
//   writeSessionKey(SESSION_KEYS.tourStep, '3');           // the same for this window's session
import type { SessionKey, StorageKey } from './keys';

export { SESSION_KEYS, STORAGE_KEYS, type SessionKey, type StorageKey } from './keys';

/** The storage of this window; null where there is none (outside a browser). Throws when access is refused. */
function storageOf(kind: 'local' | 'session'): Storage | null {
  if (typeof window === 'undefined') return null;
  return kind === 'local' ? window.localStorage : window.sessionStorage;
}

function guardedRead(kind: 'local' | 'session', key: string): string | null {
  try {
    return storageOf(kind)?.getItem(key) ?? null;
  } catch (error) {
    console.error(`Failed to read ${key}:`, error);
    return null;
  }
}

function guardedRemove(kind: 'local' | 'session', key: string): void {
  try {
    storageOf(kind)?.removeItem(key);
  } catch (error) {
    console.error(`Failed to remove ${key}:`, error);
  }
}

function write(kind: 'local' | 'session', key: string, value: string): void {
  const storage = storageOf(kind);
  if (!storage) throw new Error(`No ${kind} storage to write ${key} to`);
  storage.setItem(key, value);
}

export function readKey(key: StorageKey): string | null {
  return guardedRead('local', key);
}

/** Reads a key; throws when the storage refuses, for a caller that must not take a failure for "absent". */
export function readKeyOrThrow(key: StorageKey): string | null {
  return storageOf('local')?.getItem(key) ?? null;
}

/** Writes a key; throws on failure so that callers that must report it can. */
export function writeKey(key: StorageKey, value: string): void {
  write('local', key, value);
}

export function removeKey(key: StorageKey): void {
  guardedRemove('local', key);
}

export function readSessionKey(key: SessionKey): string | null {
  return guardedRead('session', key);
}

/** Writes a key of this window's session; throws on failure. */
export function writeSessionKey(key: SessionKey, value: string): void {
  write('session', key, value);
}

export function removeSessionKey(key: SessionKey): void {
  guardedRemove('session', key);
}

export type JsonRead = { kind: 'absent' } | { kind: 'ok'; value: unknown } | { kind: 'unreadable'; text: string };

export function readJson(key: StorageKey): JsonRead {
  const text = readKey(key);
  if (text === null) return { kind: 'absent' };
  try {
    return { kind: 'ok', value: JSON.parse(text) };
  } catch {
    return { kind: 'unreadable', text };
  }
}

/** The key an unreadable value of `key` is kept under. */
export const unreadableKeyOf = (key: StorageKey): StorageKey => `${key}_unreadable` as StorageKey;

/**
 * Keeps an unreadable stored text under "{key}_unreadable" (or, when that is taken by an earlier copy,
 * "{key}_unreadable_{time}"), before the caller writes a new value under `key`. Throws when storage fails.
 */
export function setAsideUnreadable(key: StorageKey, text: string): void {
  let target: StorageKey = unreadableKeyOf(key);
  const existing = readKey(target);
  if (existing === text) return;
  if (existing !== null) target = `${target}_${Date.now()}` as StorageKey;
  writeKey(target, text);
}
