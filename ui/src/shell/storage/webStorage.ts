// Guarded access to the window's Web Storage for every workspace: a storage that throws (quota, privacy
// settings) or a key that holds unreadable text never breaks a page, and an unreadable value is set aside
// before anything is written over it, so the user's data can still be recovered by hand.
//
//   const read = readJson('zarn_officials');        // { kind: 'absent' | 'ok' | 'unreadable' }
//   setAsideUnreadable('zarn_officials', text);      // copies it to "zarn_officials_unreadable"
//   writeKey('zarn_officials', JSON.stringify(r));   // throws on failure

export function readKey(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch (error) {
    console.error(`Failed to read ${key}:`, error);
    return null;
  }
}

/** Writes a key; throws on failure so that callers that must report it can. */
export function writeKey(key: string, value: string): void {
  window.localStorage.setItem(key, value);
}

export function removeKey(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch (error) {
    console.error(`Failed to remove ${key}:`, error);
  }
}

export type JsonRead = { kind: 'absent' } | { kind: 'ok'; value: unknown } | { kind: 'unreadable'; text: string };

export function readJson(key: string): JsonRead {
  const text = readKey(key);
  if (text === null) return { kind: 'absent' };
  try {
    return { kind: 'ok', value: JSON.parse(text) };
  } catch {
    return { kind: 'unreadable', text };
  }
}

/** The key an unreadable value of `key` is kept under. */
export const unreadableKeyOf = (key: string) => `${key}_unreadable`;

/**
 * Keeps an unreadable stored text under "{key}_unreadable" (or, when that is taken by an earlier copy,
 * "{key}_unreadable_{time}"), before the caller writes a new value under `key`. Throws when storage fails.
 */
export function setAsideUnreadable(key: string, text: string): void {
  let target = unreadableKeyOf(key);
  const existing = readKey(target);
  if (existing === text) return;
  if (existing !== null) target = `${target}_${Date.now()}`;
  writeKey(target, text);
}
