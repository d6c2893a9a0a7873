// The calculator's Web Storage keys and guarded access to them: a storage that throws (quota, privacy
// settings) or holds unreadable text never breaks the screen.

export const DRAFT_KEY = 'zarn_calc_draft';
export const ARCHIVE_KEY = 'zarn_calc_offline_archive';
/** Where an unreadable archive text is kept before the first save would overwrite it. */
export const ARCHIVE_UNREADABLE_KEY = 'zarn_calc_offline_archive_unreadable';
export const INST_DATA_KEY = 'zarn_instData';
export const INST_LOCKED_KEY = 'zarn_inst_locked';
export const OLD_INSTITUTION_KEY = 'zarn_institution';
export const OLD_REGION_KEY = 'zarn_region';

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
