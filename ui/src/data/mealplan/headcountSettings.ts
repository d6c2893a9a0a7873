// The headcount by norms and the active norm list of the meal-plan workspace, kept in Web Storage. Screens
// read and write them only through these functions, never through the keys.

export const HEADCOUNT_BY_NORMS_KEY = 'zarn_headcount_by_norms';
export const ACTIVE_NORM_IDS_KEY = 'zarn_active_norm_ids';

/** The norms shown in the headcount panel until the user chooses others. */
export const STANDARD_ACTIVE_NORM_IDS: readonly string[] = Object.freeze([
  'norm_205_1_ik',
  'norm_app_4',
  'norm_app_5',
  'norm_app_5_2a',
  'norm_app_5_pr2v',
]);

export type HeadcountByNorms = Record<string, number>;

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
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
  const raw = storage()?.getItem(HEADCOUNT_BY_NORMS_KEY);
  if (!raw) return merged;
  try {
    const parsed: unknown = JSON.parse(raw);
    if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) throw new Error('not an object');
    for (const [id, count] of Object.entries(parsed as Record<string, unknown>)) merged[id] = toHeadcount(count);
  } catch (err) {
    console.error('Failed to parse zarn_headcount_by_norms', err);
  }
  return merged;
}

export function saveHeadcountByNorms(map: HeadcountByNorms): void {
  const clean: HeadcountByNorms = {};
  for (const [id, count] of Object.entries(map)) clean[id] = toHeadcount(count);
  try {
    storage()?.setItem(HEADCOUNT_BY_NORMS_KEY, JSON.stringify(clean));
  } catch (err) {
    console.error('Failed to save zarn_headcount_by_norms', err);
  }
}

/** The stored active list when it is a non-empty array of ids, otherwise the standard five. */
export function readActiveNormIds(): string[] {
  const raw = storage()?.getItem(ACTIVE_NORM_IDS_KEY);
  if (raw) {
    try {
      const parsed: unknown = JSON.parse(raw);
      if (Array.isArray(parsed) && parsed.length > 0) return parsed.filter((id): id is string => typeof id === 'string');
    } catch (err) {
      console.error('Failed to parse zarn_active_norm_ids', err);
    }
  }
  return [...STANDARD_ACTIVE_NORM_IDS];
}

export function saveActiveNormIds(ids: readonly string[]): void {
  try {
    storage()?.setItem(ACTIVE_NORM_IDS_KEY, JSON.stringify([...ids]));
  } catch (err) {
    console.error('Failed to save zarn_active_norm_ids', err);
  }
}

/** `active` with every norm that has people but is not listed appended, in the map's order. */
export function withStaffedNorms(active: readonly string[], headcount: HeadcountByNorms): string[] {
  const out = [...active];
  for (const [id, count] of Object.entries(headcount)) if (toHeadcount(count) > 0 && !out.includes(id)) out.push(id);
  return out;
}
