// Who signs a day's order and on which date it is drawn up. Both are kept in local storage per day, with the last
// used set of signers as the fallback for days that have none of their own.
import { getInstitutionProfile } from '../../shell/settings/officials';
import { readKey, STORAGE_KEYS, writeKey, type StorageKey } from '../../shell/storage/webStorage';

export interface AssignmentSigners {
  creatorTitle: string; creatorRank: string; creatorName: string;
  deputyTitle: string; deputyRank: string; deputyName: string;
  operTitle: string; operRank: string; operName: string;
  ornTitle: string; ornRank: string; ornName: string;
  ovrTitle: string; ovrRank: string; ovrName: string;
}

export const SIGNER_FIELDS = [
  'creatorTitle', 'creatorRank', 'creatorName', 'deputyTitle', 'deputyRank', 'deputyName', 'operTitle', 'operRank', 'operName',
  'ornTitle', 'ornRank', 'ornName', 'ovrTitle', 'ovrRank', 'ovrName',
] as const satisfies readonly (keyof AssignmentSigners)[];

export const LAST_SIGNERS_KEY = STORAGE_KEYS.assignmentSigners;
export const daySignersKey = STORAGE_KEYS.daySigners;
export const dayDateKey = STORAGE_KEYS.assignmentDate;

const PLACEHOLDER = 'И.О. Фамилия';

export function defaultSigners(): AssignmentSigners {
  const profile = (getInstitutionProfile() ?? {}) as Record<string, unknown>;
  const fromProfile = (field: string, fallback: string) => {
    const v = profile[field];
    return typeof v === 'string' && v.trim() ? v.trim() : fallback;
  };
  return {
    creatorTitle: fromProfile('okbiTitle', 'Зам. начальника ОКБИиХО'),
    creatorRank: fromProfile('okbiRank', 'старший лейтенант внутренней службы'),
    creatorName: fromProfile('okbiName', PLACEHOLDER),
    deputyTitle: 'Зам. начальника учреждения', deputyRank: 'подполковник внутренней службы', deputyName: '',
    operTitle: 'Начальник оперативного отдела', operRank: 'майор внутренней службы', operName: PLACEHOLDER,
    ornTitle: 'Заместитель начальника ОРН', ornRank: 'майор внутренней службы', ornName: PLACEHOLDER,
    ovrTitle: 'Начальник отряда ОВР', ovrRank: 'лейтенант внутренней службы', ovrName: PLACEHOLDER,
  };
}

function readJson(key: StorageKey): Record<string, unknown> | null {
  try {
    const raw = readKey(key);
    if (raw === null) return null;
    const value: unknown = JSON.parse(raw);
    return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch (err) {
    console.warn(`[assignments] Не прочитано «${key}»:`, err);
    return null;
  }
}

/** The defaults overlaid with the stored set; fields of any other type than text are ignored. */
function overlay(stored: Record<string, unknown> | null): AssignmentSigners {
  const signers = defaultSigners();
  if (stored) for (const field of SIGNER_FIELDS) if (typeof stored[field] === 'string') signers[field] = stored[field];
  return signers;
}

/** The day's own signers, else the last used set, over the defaults. */
export function signersForDay(iso: string): AssignmentSigners {
  return overlay(readJson(daySignersKey(iso)) ?? readJson(LAST_SIGNERS_KEY));
}

function write(key: StorageKey, value: string): void {
  try {
    writeKey(key, value);
  } catch (err) {
    console.warn(`[assignments] Не сохранено «${key}»:`, err);
  }
}

export function saveDaySigners(iso: string, signers: AssignmentSigners): void {
  write(daySignersKey(iso), JSON.stringify(signers));
  write(LAST_SIGNERS_KEY, JSON.stringify(signers));
}

export function saveLastSigners(signers: AssignmentSigners): void {
  write(LAST_SIGNERS_KEY, JSON.stringify(signers));
}

const pad = (v: number) => String(v).padStart(2, '0');
export const isoDay = (year: number, month: number, day: number) => `${year}-${pad(month)}-${pad(day)}`;
const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Whether a text is a real calendar day "YYYY-MM-DD". */
export function isIsoDay(text: unknown): text is string {
  const m = typeof text === 'string' ? ISO.exec(text) : null;
  if (!m) return false;
  const d = new Date(Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3])));
  return d.getUTCFullYear() === Number(m[1]) && d.getUTCMonth() === Number(m[2]) - 1 && d.getUTCDate() === Number(m[3]);
}

/**
 * The day an order is drawn up: the day before, except that the orders for Saturday, Sunday and Monday are all
 * drawn up on the Friday before.
 */
export function getDefaultCompilationDate(year: number, month: number, day: number): string {
  const date = new Date(Date.UTC(year, month - 1, day));
  const back = { 0: 2, 1: 3 }[date.getUTCDay()] ?? 1;
  date.setUTCDate(date.getUTCDate() - back);
  return isoDay(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
}

/** The date saved for the day when it is a real date, else the rule above. */
export function compositionDateForDay(year: number, month: number, day: number): string {
  const stored = readKey(dayDateKey(isoDay(year, month, day)));
  return isIsoDay(stored) ? stored : getDefaultCompilationDate(year, month, day);
}

export function saveDayDate(iso: string, date: string): void {
  if (isIsoDay(date)) write(dayDateKey(iso), date);
}
