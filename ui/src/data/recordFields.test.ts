// Every field of every roster table reaches the checks of a write, the conversion of values held in another type
// (imports, backups, server pulls) and the server mapping: a field added to a table cannot be left out of one of
// them. The samples come from each field's kind, so a new field needs no new case here.
import { describe, expect, it } from 'vitest';
import { DataValidationError } from './errors';
import type { Field, Fields } from './fields';
import { ROSTER_FIELDS } from './recordFields';
import { fromCloudRecord, toCloudRecord } from './roster/sync/cloudRecords';
import type { RosterStoreName } from './schema';
import { coerceRecord, validateRecord } from './validation';

interface Samples {
  good: unknown;
  bad: unknown;
  /** A value held in another type and what it converts to, for the kinds that convert one. */
  held?: { value: unknown; converted: unknown };
}

/** A value the field accepts and one it refuses, from the field's kind. */
function samplesOf(f: Field): Samples {
  switch (f.kind) {
    case 'text':
      return { good: 'текст', bad: {}, held: f.coercion === 'text' ? { value: 12, converted: '12' } : undefined };
    case 'nonEmptyText':
      return { good: 'текст', bad: '  ', held: { value: 12, converted: '12' } };
    case 'integer':
    case 'recordKey':
      return { good: 7, bad: 7.5, held: { value: ' 7 ', converted: 7 } };
    case 'nonNegativeInt':
      return { good: 0, bad: -1, held: { value: '0', converted: 0 } };
    case 'intRange':
      return { good: f.range!.min, bad: f.range!.max + 1, held: { value: String(f.range!.min), converted: f.range!.min } };
    case 'hours':
      return { good: 8.5, bad: 25, held: { value: '8,5', converted: 8.5 } };
    case 'bool':
      return { good: true, bad: 1, held: { value: 'TRUE', converted: true } };
    case 'oneOf':
      return { good: f.values![0], bad: 'нет такого' };
    case 'object':
      return { good: { a: 1 }, bad: [] };
    case 'list':
      return { good: [1], bad: {} };
    case 'dayCells':
      return { good: { 1: '8' }, bad: { 32: 'Д' }, held: { value: { 1: 8 }, converted: { 1: '8' } } };
    default:
      throw new Error(`no samples for the kind "${f.kind}": add them here`);
  }
}

const snake = (field: string) => field.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);

/** A record with every required field of the table set to its sample. */
function baseRecord(fields: Fields): Record<string, unknown> {
  const record: Record<string, unknown> = {};
  for (const [name, f] of Object.entries(fields)) if (f.required) record[name] = samplesOf(f).good;
  return record;
}

const cases = Object.entries(ROSTER_FIELDS).flatMap(([store, fields]) =>
  Object.entries(fields).map(([field, spec]) => ({ name: `${store}.${field}`, store: store as RosterStoreName, field, spec, fields })),
);

describe.each(cases)('$name', ({ store, field, spec, fields }) => {
  const { good, bad, held } = samplesOf(spec);

  it('is checked on a write: accepted as its kind, refused naming the field otherwise', () => {
    expect(() => validateRecord(store, { ...baseRecord(fields), [field]: good })).not.toThrow();
    let refusal: unknown;
    try {
      validateRecord(store, { ...baseRecord(fields), [field]: bad });
    } catch (err) {
      refusal = err;
    }
    expect(refusal).toBeInstanceOf(DataValidationError);
    expect((refusal as DataValidationError).field.split('.')[0]).toBe(field);
    if (spec.required) {
      const { [field]: _omitted, ...without } = baseRecord(fields);
      expect(() => validateRecord(store, without)).toThrow(`поле «${field}» обязательно`);
    }
  });

  it(held ? 'is converted from another type as imported values are' : 'is left as it is by the conversion', () => {
    const record = { ...baseRecord(fields), [field]: held ? held.value : good };
    coerceRecord(store, record);
    expect(record[field]).toEqual(held ? held.converted : good);
    expect(() => validateRecord(store, record)).not.toThrow();
  });

  it(spec.cloud ? 'travels to the server and back' : 'stays on this computer', () => {
    const record = { id: 5, ...baseRecord(fields), [field]: good };
    const cloud = toCloudRecord(store, record);
    expect(cloud[snake(field)]).toEqual(spec.cloud ? good : undefined);
    const back = fromCloudRecord(store, { ...cloud, [snake(field)]: good }, 0);
    if (spec.cloud) expect(back[field]).toEqual(good);
    else expect(back[field]).toBe(store === 'workers' && field === 'group' ? '1' : undefined);
  });
});
