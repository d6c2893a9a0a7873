// The kinds of field a stored record is made of. Each kind knows its check (the refusal texts users see), how a
// value held in another type is converted to it, and its TypeScript type, so a record's table of fields
// (recordFields.ts) is all there is to say about a field: the record's type, its validation, the conversion of
// imported values and the server mapping are derived from the table.
//
//   const SHIFT_RULE_FIELDS = { code: required(nonEmptyText()), nightHours: hours(), manual: local(bool()) };
//   type ShiftRule = RecordOf<typeof SHIFT_RULE_FIELDS>;   // { id?: number; code: string; nightHours?: number; … }

type Problem = { field?: string; problem: string } | null;
export type Check = (value: unknown) => Problem;

/**
 * How a value held in another type is converted before the check: a number written as text, a number in a
 * text field, "true"/"false" in a flag, numbers in a schedule's day cells; "asIs" leaves the value to the check.
 */
export type Coercion = 'number' | 'text' | 'boolean' | 'dayCells' | 'asIs';

/** Where a spreadsheet import of people finds the field (roster/workers/import). */
export interface ImportColumn {
  /** Header texts (upper case) that name the column: contained in the header cell, or equal to it. */
  contains?: readonly string[];
  equals?: readonly string[];
  /** The column read when no header names the field (the usual register form), counted from 0. */
  column: number;
  /** The value of an empty cell; with `section`, the heading of the section the row is in. */
  empty?: string | { section: true };
}

export interface Field<T = unknown, R extends boolean = boolean> {
  readonly kind: string;
  readonly check: Check;
  /** The check of a value read back from the store, where looser than on writing (see RANGE_ON_WRITE_ONLY). */
  readonly storedCheck?: Check;
  readonly coercion: Coercion;
  readonly required: R;
  /** False for fields that stay on this computer: never sent to the server, never taken back from it. */
  readonly cloud: boolean;
  /** The bounds of a whole-number range, the allowed texts of a choice: for the forms and the tests. */
  readonly range?: { readonly min: number; readonly max: number };
  readonly values?: readonly string[];
  /** On a person: the card form edits it; `empty` is the form's value when the record has none. */
  readonly card?: { readonly empty?: string };
  readonly import?: ImportColumn;
  /** Only carries the type. */
  readonly type?: T;
}

export type Fields = Readonly<Record<string, Field<unknown, boolean>>>;

type ValueOf<F> = F extends Field<infer T, boolean> ? T : never;
type RequiredKeys<F extends Fields> = { [K in keyof F]: F[K]['required'] extends true ? K : never }[keyof F];
type OptionalKeys<F extends Fields> = Exclude<keyof F, RequiredKeys<F>>;

/** The record a table describes, with its auto-incremented key. */
export type RecordOf<F extends Fields> = { id?: number } & { -readonly [K in RequiredKeys<F>]: ValueOf<F[K]> } & {
  -readonly [K in OptionalKeys<F>]?: ValueOf<F[K]>;
};

/** The fields of a table that the card form edits. */
export type CardFieldOf<F extends Fields> = { [K in keyof F]: F[K] extends { card: object } ? K : never }[keyof F] & string;
/** The fields of a table that the spreadsheet import reads. */
export type ImportedFieldOf<F extends Fields> = { [K in keyof F]: F[K] extends { import: object } ? K : never }[keyof F] & string;

const fail = (problem: string, field?: string): Problem => ({ problem, field });
const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

const integerCheck: Check = (v) => (Number.isSafeInteger(v) ? null : fail('должно быть целым числом'));

function field<T>(kind: string, coercion: Coercion, check: Check, extra: Partial<Field<T, false>> = {}): Field<T, false> {
  return { kind, coercion, check, required: false, cloud: true, ...extra };
}

// Field modifiers.
type AnyField = Field<unknown, boolean>;
export const required = <F extends AnyField>(f: F): Omit<F, 'required'> & { readonly required: true } => ({ ...f, required: true });
export const local = <F extends AnyField>(f: F): F => ({ ...f, cloud: false });
/** Edited on the card form; `empty` is what the form shows for a record without the field. */
export const onCard = <F extends AnyField>(f: F, empty?: string): F & { readonly card: { readonly empty?: string } } => ({
  ...f,
  card: empty === undefined ? {} : { empty },
});
/** Read by the spreadsheet import of people from the column described. */
export const imported = <F extends AnyField>(f: F, column: ImportColumn): F & { readonly import: ImportColumn } => ({
  ...f,
  import: column,
});
/** The range is enforced on writing only; a stored value outside it is still read (and can be corrected). */
export const rangeOnWriteOnly = <F extends AnyField>(f: F): F => ({ ...f, storedCheck: integerCheck });

// Field kinds.

export const text = (options: { coerce?: boolean } = {}) =>
  field<string>('text', options.coerce === false ? 'asIs' : 'text', (v) => (typeof v === 'string' ? null : fail('должно быть текстом')));

export const nonEmptyText = () =>
  field<string>('nonEmptyText', 'text', (v) =>
    typeof v === 'string' && v.trim() !== '' ? null : fail('должно быть непустым текстом'));

export const integer = () => field<number>('integer', 'number', integerCheck);

export const recordKey = () =>
  field<number>('recordKey', 'number', (v) =>
    Number.isSafeInteger(v) && (v as number) > 0 ? null : fail('должно быть положительным целым числом'));

export const intRange = (min: number, max: number) =>
  field<number>('intRange', 'number', (v) =>
    Number.isSafeInteger(v) && (v as number) >= min && (v as number) <= max
      ? null
      : fail(`должно быть целым числом от ${min} до ${max}`), { range: { min, max } });

export const nonNegativeInt = () =>
  field<number>('nonNegativeInt', 'number', (v) =>
    Number.isSafeInteger(v) && (v as number) >= 0 ? null : fail('должно быть целым неотрицательным числом'));

/** Hours of one shift: a shift never runs past a day, and a larger figure (1e308) shows as "inf" in the timesheet. */
export const hours = () =>
  field<number>('hours', 'number', (v) =>
    typeof v === 'number' && Number.isFinite(v) && v >= 0 && v <= 24 ? null : fail('должно быть числом часов от 0 до 24'),
  { range: { min: 0, max: 24 } });

export const bool = () => field<boolean>('bool', 'boolean', (v) => (typeof v === 'boolean' ? null : fail('должно быть true или false')));

/** One of the listed texts; with `blank`, the empty text too (stored by earlier versions, read as unset). */
export function oneOf<V extends string>(values: readonly V[], options: { blank?: boolean } = {}) {
  const check: Check = (v) =>
    typeof v === 'string' && (values as readonly string[]).includes(v)
      ? null
      : fail(`должно быть одним из значений: ${values.map((a) => `«${a}»`).join(', ')}`);
  return field<V>('oneOf', 'asIs', options.blank ? (v) => (v === '' ? null : check(v)) : check, { values });
}

export const object = <T extends object = Record<string, unknown>>() =>
  field<T>('object', 'asIs', (v) => (isPlainObject(v) ? null : fail('должно быть объектом')));

export const list = <T = unknown>() => field<T[]>('list', 'asIs', (v) => (Array.isArray(v) ? null : fail('должно быть списком')));

/** Day number "1" to "31" to the text of that day's cell. */
export const dayCells = () =>
  field<Record<string, string>>('dayCells', 'dayCells', (v) => {
    if (!isPlainObject(v)) return fail('должно быть объектом «день → текст ячейки»');
    for (const [day, cell] of Object.entries(v)) {
      if (!/^([1-9]|[12][0-9]|3[01])$/.test(day)) return fail('не является днём месяца от 1 до 31', day);
      if (typeof cell !== 'string') return fail('должно быть текстом', day);
    }
    return null;
  });
