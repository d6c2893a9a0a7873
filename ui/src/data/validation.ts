// Checks records of the roster stores before they are written. A record with a wrong-typed
// key field would be stored but never found again by the indexed look-ups (a schedule
// whose year is the text "2024" is invisible to the [year+month+workerId] index), so
// values that can be read are first converted to the stored type (`coerceRecord`: the
// number held as text, the spreadsheet's number in a text field), and only what cannot
// be read is refused, with an error that names the field. Unknown extra fields pass.

import { DataValidationError } from './errors';

type Problem = { field?: string; problem: string } | null;
type Check = (value: unknown) => Problem;

interface FieldRule {
  check: Check;
  required?: boolean;
}

const fail = (problem: string, field?: string): Problem => ({ problem, field });

const text: Check = (v) => (typeof v === 'string' ? null : fail('должно быть текстом'));

const nonEmptyText: Check = (v) =>
  typeof v === 'string' && v.trim() !== '' ? null : fail('должно быть непустым текстом');

const integer: Check = (v) => (Number.isSafeInteger(v) ? null : fail('должно быть целым числом'));

const recordKey: Check = (v) =>
  Number.isSafeInteger(v) && (v as number) > 0 ? null : fail('должно быть положительным целым числом');

const intRange =
  (min: number, max: number): Check =>
  (v) =>
    Number.isSafeInteger(v) && (v as number) >= min && (v as number) <= max
      ? null
      : fail(`должно быть целым числом от ${min} до ${max}`);

const nonNegativeInt: Check = (v) =>
  Number.isSafeInteger(v) && (v as number) >= 0 ? null : fail('должно быть целым неотрицательным числом');

/** Hours of one shift: a shift never runs past a day, and a larger figure (1e308) shows as "inf" in the timesheet. */
const hours: Check = (v) =>
  typeof v === 'number' && Number.isFinite(v) && v >= 0 && v <= 24 ? null : fail('должно быть числом часов от 0 до 24');

/** The plausible birth years and weekly norms of the squad; outside them a value is a typing or file error. */
export const BIRTH_YEAR_RANGE = { min: 1900, max: 2100 } as const;
export const WEEKLY_HOURS_RANGE = { min: 1, max: 168 } as const;

const bool: Check = (v) => (typeof v === 'boolean' ? null : fail('должно быть true или false'));

const oneOf =
  (...allowed: string[]): Check =>
  (v) =>
    typeof v === 'string' && allowed.includes(v)
      ? null
      : fail(`должно быть одним из значений: ${allowed.map((a) => `«${a}»`).join(', ')}`);

const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

const object: Check = (v) => (isPlainObject(v) ? null : fail('должно быть объектом'));

const list: Check = (v) => (Array.isArray(v) ? null : fail('должно быть списком'));

/** Day number "1" to "31" to the text of that day's cell. */
const dayMap: Check = (v) => {
  if (!isPlainObject(v)) return fail('должно быть объектом «день → текст ячейки»');
  for (const [day, cell] of Object.entries(v)) {
    if (!/^([1-9]|[12][0-9]|3[01])$/.test(day)) return fail('не является днём месяца от 1 до 31', day);
    if (typeof cell !== 'string') return fail('должно быть текстом', day);
  }
  return null;
};

const optional = (check: Check): FieldRule => ({ check });
const required = (check: Check): FieldRule => ({ check, required: true });

const WORKER_TEXT_FIELDS = [
  'group', 'position', 'workplace', 'crimeArticle', 'term', 'termStart', 'termEnd', 'category',
  'cellNumber', 'hireDate', 'fireDate', 'transferDate', 'newPosition', 'newWorkplace', 'notes', 'shiftCode',
] as const;

const SNAPSHOT_FIELDS: Record<string, FieldRule> = {
  year: required(integer),
  month: required(intRange(1, 12)),
  version: required(nonNegativeInt),
  name: required(text),
  createdAt: required(text),
};

const RULES: Record<string, Record<string, FieldRule>> = {
  workers: {
    name: required(nonEmptyText),
    ...Object.fromEntries(WORKER_TEXT_FIELDS.map((f) => [f, optional(text)])),
    status: optional((v) => (v === '' ? null : oneOf('Активен', 'Переведен', 'Уволен')(v))),
    isActive: optional(bool),
    birthYear: optional(intRange(BIRTH_YEAR_RANGE.min, BIRTH_YEAR_RANGE.max)),
    weeklyHours: optional(intRange(WEEKLY_HOURS_RANGE.min, WEEKLY_HOURS_RANGE.max)),
    orderIndex: optional(integer),
    transferredFromId: optional(recordKey),
    transferredToId: optional(recordKey),
  },
  shiftRules: {
    code: required(nonEmptyText),
    description: optional(text),
    totalHours: required(hours),
    nightHours: optional(hours),
    weekendHours: optional(hours),
    startTime: optional(text),
    endTime: optional(text),
    lunchStart: optional(text),
    lunchEnd: optional(text),
    subtractFromNorm: optional(bool),
  },
  schedules: {
    workerId: required(recordKey),
    year: required(integer),
    month: required(intRange(1, 12)),
    days: required(dayMap),
  },
  holidays: {
    year: required(integer),
    month: required(intRange(1, 12)),
    day: required(intRange(1, 31)),
    isHoliday: optional(bool),
    manual: optional(bool),
  },
  timesheetSnapshots: { ...SNAPSHOT_FIELDS, data: required(list) },
  scheduleSnapshots: { ...SNAPSHOT_FIELDS, data: required(object) },
};

/**
 * Fields whose plausible range is enforced on writing only. A person stored with a birth year of 99999 by an
 * earlier version is still shown (and corrected on the card) rather than set aside: the value does no harm
 * where it is shown. Shift hours stay strict: 1e308 hours would break every timesheet they enter.
 */
const RANGE_ON_WRITE_ONLY: Record<string, Record<string, Check>> = {
  workers: { birthYear: integer, weeklyHours: integer },
};

/** The same checks as validateRecord for a record being read back, with the write-only ranges relaxed. */
export function validateStoredRecord(store: string, record: unknown): void {
  const relaxed = RANGE_ON_WRITE_ONLY[store];
  if (!relaxed || !isPlainObject(record)) return validateRecord(store, record);
  const { id, ...rest } = { ...record };
  validateRecord(store, { id, ...Object.fromEntries(Object.entries(rest).filter(([f]) => !(f in relaxed))) });
  for (const [field, check] of Object.entries(relaxed)) {
    const value = record[field];
    if (value === undefined || value === null) continue;
    const result = check(value);
    if (result) throw new DataValidationError(store, field, result.problem);
  }
}

/**
 * Throws DataValidationError when `record` cannot be stored in `store`. Every store's key,
 * when given, must be a positive integer; the roster stores also check their own fields.
 * Absent optional fields may be undefined or null. With `onlyFields`, only those fields are
 * checked: an update must not be refused for what an older version stored in fields it
 * does not touch.
 */
export function validateRecord(store: string, record: unknown, index?: number, onlyFields?: Set<string>): void {
  if (!isPlainObject(record)) {
    throw new DataValidationError(store, '', 'ожидается объект с полями записи', index);
  }
  const rules: Record<string, FieldRule> = { id: optional(recordKey), ...RULES[store] };
  for (const [field, rule] of Object.entries(rules)) {
    if (onlyFields && !onlyFields.has(field)) continue;
    const value = record[field];
    if (value === undefined || value === null) {
      if (rule.required) throw new DataValidationError(store, field, 'обязательно', index);
      continue;
    }
    const result = rule.check(value);
    if (result) {
      const name = result.field ? `${field}.${result.field}` : field;
      throw new DataValidationError(store, name, result.problem, index);
    }
  }
}

// Fields whose stored type is a number, and those whose stored type is text, per store. A
// value of the other kind that reads unambiguously is converted before the checks above.
const NUMBER_FIELDS: Record<string, readonly string[]> = {
  workers: ['birthYear', 'weeklyHours', 'orderIndex', 'transferredFromId', 'transferredToId'],
  shiftRules: ['totalHours', 'nightHours', 'weekendHours'],
  schedules: ['workerId', 'year', 'month'],
  holidays: ['year', 'month', 'day'],
  timesheetSnapshots: ['year', 'month', 'version'],
  scheduleSnapshots: ['year', 'month', 'version'],
};
const TEXT_FIELDS: Record<string, readonly string[]> = {
  workers: ['name', ...WORKER_TEXT_FIELDS],
  shiftRules: ['code', 'description', 'startTime', 'endTime', 'lunchStart', 'lunchEnd'],
};
const BOOLEAN_FIELDS: Record<string, readonly string[]> = {
  workers: ['isActive'],
  shiftRules: ['subtractFromNorm'],
  holidays: ['isHoliday', 'manual'],
};

/** A number written as text ("40", " 1990 ", "8,5"), else the value unchanged. */
function numberFromText(v: unknown): unknown {
  if (typeof v !== 'string') return v;
  const t = v.trim().replace(',', '.');
  if (!/^[+-]?(\d+\.?\d*|\.\d+)$/.test(t)) return v;
  const n = Number(t);
  return Number.isFinite(n) ? n : v;
}

function textFromNumber(v: unknown): unknown {
  return typeof v === 'number' && Number.isFinite(v) ? String(v) : v;
}

function booleanFromText(v: unknown): unknown {
  if (typeof v !== 'string') return v;
  const t = v.trim().toLowerCase();
  if (t === 'true') return true;
  if (t === 'false') return false;
  return v;
}

/**
 * Converts, in place, the values of `record` that are held in another type than the store keeps
 * and read without doubt: numbers held as text in number fields, numbers in text fields and in a
 * schedule's day cells, "true"/"false" in flags. Blank text in an optional number field is
 * dropped. Anything else is left for `validateRecord` to refuse.
 */
export function coerceRecord(store: string, record: unknown, asChanges = false): void {
  if (!isPlainObject(record)) return;
  for (const f of NUMBER_FIELDS[store] ?? []) {
    if (!(f in record)) continue;
    const v = record[f];
    // In the changes of an update, undefined removes the field.
    if (typeof v === 'string' && v.trim() === '' && !RULES[store]?.[f]?.required) {
      if (asChanges) record[f] = undefined;
      else delete record[f];
    }
    else record[f] = numberFromText(v);
  }
  for (const f of TEXT_FIELDS[store] ?? []) if (f in record) record[f] = textFromNumber(record[f]);
  for (const f of BOOLEAN_FIELDS[store] ?? []) if (f in record) record[f] = booleanFromText(record[f]);
  if (store === 'schedules' && isPlainObject(record.days)) {
    for (const [day, cell] of Object.entries(record.days)) record.days[day] = textFromNumber(cell);
  }
}
