// Checks records of the roster stores before they are written. A record with a wrong-typed
// key field would be stored but never found again by the indexed look-ups (a schedule
// whose year is the text "2024" is invisible to the [year+month+workerId] index), so
// values that can be read are first converted to the stored type (`coerceRecord`: the
// number held as text, the spreadsheet's number in a text field), and only what cannot
// be read is refused, with an error that names the field. Unknown extra fields pass.

import { DataValidationError } from './errors';
import { recordKey, type Check, type Field, type Fields } from './fields';
import { fieldsOf } from './recordFields';

export { BIRTH_YEAR_RANGE, WEEKLY_HOURS_RANGE } from './recordFields';

const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/** Every store's key, when given, is a positive integer. */
const KEY_FIELD: Field = recordKey();

type Entries = readonly (readonly [string, Field])[];

// The fields of each store as lists, made once: a bulk write checks ten thousand records in one go.
const checked = new Map<string, Entries>();
const converted = new Map<string, Entries>();

function checkedFields(store: string): Entries {
  let entries = checked.get(store);
  if (!entries) checked.set(store, (entries = Object.entries({ id: KEY_FIELD, ...fieldsOf(store) } as Fields)));
  return entries;
}

function convertedFields(store: string): Entries {
  let entries = converted.get(store);
  if (!entries) converted.set(store, (entries = Object.entries(fieldsOf(store) ?? {}).filter(([, f]) => f.coercion !== 'asIs')));
  return entries;
}

/**
 * The same checks as validateRecord for a record being read back, with the ranges enforced on writing only
 * relaxed. A person stored with a birth year of 99999 by an earlier version is still shown (and corrected on the
 * card) rather than set aside: the value does no harm where it is shown. Shift hours stay strict: 1e308 hours
 * would break every timesheet they enter.
 */
export function validateStoredRecord(store: string, record: unknown): void {
  validate(store, record, undefined, undefined, (f) => f.storedCheck ?? f.check);
}

/**
 * Throws DataValidationError when `record` cannot be stored in `store`. Every store's key,
 * when given, must be a positive integer; the roster stores also check their own fields.
 * Absent optional fields may be undefined or null. With `onlyFields`, only those fields are
 * checked: an update must not be refused for what an older version stored in fields it
 * does not touch.
 */
export function validateRecord(store: string, record: unknown, index?: number, onlyFields?: Set<string>): void {
  validate(store, record, index, onlyFields, (f) => f.check);
}

function validate(
  store: string,
  record: unknown,
  index: number | undefined,
  onlyFields: Set<string> | undefined,
  checkOf: (f: Field) => Check,
): void {
  if (!isPlainObject(record)) {
    throw new DataValidationError(store, '', 'ожидается объект с полями записи', index);
  }
  for (const [field, rule] of checkedFields(store)) {
    if (onlyFields && !onlyFields.has(field)) continue;
    const value = record[field];
    if (value === undefined || value === null) {
      if (rule.required) throw new DataValidationError(store, field, 'обязательно', index);
      continue;
    }
    const result = checkOf(rule)(value);
    if (result) {
      const name = result.field ? `${field}.${result.field}` : field;
      throw new DataValidationError(store, name, result.problem, index);
    }
  }
}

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
  for (const [f, rule] of convertedFields(store)) {
    if (!(f in record)) continue;
    const v = record[f];
    switch (rule.coercion) {
      case 'number':
        // In the changes of an update, undefined removes the field.
        if (typeof v === 'string' && v.trim() === '' && !rule.required) {
          if (asChanges) record[f] = undefined;
          else delete record[f];
        } else record[f] = numberFromText(v);
        break;
      case 'text':
        record[f] = textFromNumber(v);
        break;
      case 'boolean':
        record[f] = booleanFromText(v);
        break;
      case 'dayCells':
        if (isPlainObject(v)) for (const [day, cell] of Object.entries(v)) v[day] = textFromNumber(cell);
        break;
      case 'asIs':
        break;
    }
  }
}
