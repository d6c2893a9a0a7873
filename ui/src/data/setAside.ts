// Records a page cannot read (a worker whose hire date is an object, a schedule whose days are text, a dish with
// a null ingredient, a saved week without menus) are set aside when read: left in the database untouched, left
// out of what the page gets, and listed for the one notice that names them and offers to remove them. So one
// damaged record costs the user that record, never the whole section.

import { DataValidationError } from './errors';
import { validateStoredRecord } from './validation';

export const SET_ASIDE_EVENT = 'zarn-records-set-aside';

export interface SetAsideRecord {
  store: string;
  /** The record's key as stored (possibly of a wrong type, such as the text "abc"). */
  key: unknown;
  /** What is wrong with it, in Russian. */
  problem: string;
}

const setAside = new Map<string, SetAsideRecord>();
const idOf = (store: string, key: unknown) => `${store}\u0000${typeof key}:${String(key)}`;

/** Every record set aside since the page opened (and not removed since). */
export const setAsideRecords = (): SetAsideRecord[] => [...setAside.values()];

/** Forgets the records of `store` with these keys (after they were deleted). */
export function forgetSetAside(records: readonly SetAsideRecord[]): void {
  for (const r of records) setAside.delete(idOf(r.store, r.key));
  announce();
}

function announce() {
  if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(SET_ASIDE_EVENT));
}

const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** Why a record of a meal-plan store cannot be shown, or null. The roster stores use their write rules. */
function mealPlanProblem(store: string, record: Record<string, unknown>): string | null {
  if (store === 'dishes') {
    if (record.ingredients !== undefined && !Array.isArray(record.ingredients)) return 'поле «ingredients» должно быть списком';
    const bad = ((record.ingredients as unknown[] | undefined) ?? []).findIndex((row) => !isPlainObject(row));
    return bad >= 0 ? `ингредиент №${bad + 1} пуст или не является записью` : null;
  }
  if (store === 'savedWeeklyMenus') {
    if (!isPlainObject(record.menus)) return 'поле «menus» должно быть объектом «норма → дни»';
    for (const [norm, days] of Object.entries(record.menus)) {
      if (!Array.isArray(days) || days.some((d) => !isPlainObject(d))) return `меню нормы «${norm}» повреждено`;
    }
    return null;
  }
  return null;
}

const ROSTER_STORES = new Set(['workers', 'shiftRules', 'schedules', 'holidays', 'timesheetSnapshots', 'scheduleSnapshots']);

/** Why `record` of `store` cannot be read by the pages, or null when it can. */
export function recordProblem(store: string, record: unknown): string | null {
  if (!isPlainObject(record)) return 'запись не является объектом';
  if (ROSTER_STORES.has(store)) {
    try {
      validateStoredRecord(store, record);
      return null;
    } catch (err) {
      if (err instanceof DataValidationError) return err.message.replace(/^Запись[^:]*: /, '').replace(/\.$/, '');
      throw err;
    }
  }
  const key = record.id;
  if (key !== undefined && !(Number.isSafeInteger(key) && (key as number) > 0)) return 'ключ записи должен быть положительным целым числом';
  return mealPlanProblem(store, record);
}

/** The readable records of `store`; the others are set aside and announced. */
export function soundRecords<T>(store: string, records: readonly T[]): T[] {
  let added = false;
  const sound = records.filter((record) => {
    const problem = recordProblem(store, record);
    if (problem === null) return true;
    const key = isPlainObject(record) ? record.id : undefined;
    const id = idOf(store, key);
    if (!setAside.has(id)) {
      setAside.set(id, { store, key, problem });
      added = true;
    }
    return false;
  });
  if (added) announce();
  return sound;
}
