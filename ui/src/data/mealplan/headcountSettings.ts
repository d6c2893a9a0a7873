// The headcount by norms and the active norm list of the meal-plan workspace, kept in Web Storage. Screens
// read and write them only through these functions, never through the keys. An unreadable stored value is
// logged, the defaults are used, and it is set aside (under "{key}_unreadable") before a new value is written.
import { readJson, setAsideUnreadable, STORAGE_KEYS, writeKey, type StorageKey } from '../../shell/storage/webStorage';

export const HEADCOUNT_BY_NORMS_KEY = STORAGE_KEYS.headcountByNorms;
export const ACTIVE_NORM_IDS_KEY = STORAGE_KEYS.activeNormIds;

/** The norms shown in the headcount panel until the user chooses others. */
export const STANDARD_ACTIVE_NORM_IDS: readonly string[] = Object.freeze([
  'norm_205_1_ik',
  'norm_app_4',
  'norm_app_5',
  'norm_app_5_2a',
  'norm_app_5_pr2v',
]);

export type HeadcountByNorms = Record<string, number>;

/** Writes a key, first keeping an unreadable value that it would replace; failures are logged. */
function save(key: StorageKey, value: unknown): void {
  try {
    const current = readJson(key);
    if (current.kind === 'unreadable') setAsideUnreadable(key, current.text);
    writeKey(key, JSON.stringify(value));
  } catch (err) {
    console.error(`Failed to save ${key}`, err);
  }
}

/** A whole number of people, 0 or more; anything else counts as 0. */
export function toHeadcount(value: unknown): number {
  const n = typeof value === 'number' ? value : Number.parseFloat(String(value ?? ''));
  return Number.isFinite(n) && n > 0 ? Math.trunc(n) : 0;
}

/** The stored map merged over `defaults`; an unreadable stored value is logged and the defaults are used. */
export function readHeadcountByNorms(defaults: HeadcountByNorms = {}): HeadcountByNorms {
  const merged: HeadcountByNorms = { ...defaults };
  const read = readJson(HEADCOUNT_BY_NORMS_KEY);
  if (read.kind === 'absent') return merged;
  if (read.kind === 'ok' && read.value && typeof read.value === 'object' && !Array.isArray(read.value)) {
    for (const [id, count] of Object.entries(read.value as Record<string, unknown>)) merged[id] = toHeadcount(count);
    return merged;
  }
  console.error('Failed to parse zarn_headcount_by_norms', read);
  return merged;
}

export function saveHeadcountByNorms(map: HeadcountByNorms): void {
  const clean: HeadcountByNorms = {};
  for (const [id, count] of Object.entries(map)) clean[id] = toHeadcount(count);
  save(HEADCOUNT_BY_NORMS_KEY, clean);
}

/** The stored active list when it is a non-empty array of ids, otherwise the standard five. */
export function readActiveNormIds(): string[] {
  const read = readJson(ACTIVE_NORM_IDS_KEY);
  if (read.kind === 'ok' && Array.isArray(read.value) && read.value.length > 0) {
    return read.value.filter((id): id is string => typeof id === 'string');
  }
  if (read.kind === 'unreadable') console.error('Failed to parse zarn_active_norm_ids', read.text);
  return [...STANDARD_ACTIVE_NORM_IDS];
}

export function saveActiveNormIds(ids: readonly string[]): void {
  save(ACTIVE_NORM_IDS_KEY, [...ids]);
}

/** `active` with every norm that has people but is not listed appended, in the map's order. */
export function withStaffedNorms(active: readonly string[], headcount: HeadcountByNorms): string[] {
  const out = [...active];
  for (const [id, count] of Object.entries(headcount)) if (toHeadcount(count) > 0 && !out.includes(id)) out.push(id);
  return out;
}
