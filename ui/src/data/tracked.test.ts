import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from './database';
import { DataError, DataValidationError } from './errors';
import { REFRESH_DATA_EVENT } from './events';
import type { KeyedRecord, Schedule, Worker } from './records';
import { createTrackedLayer, type TrackedLayer } from './tracked';

let counter = 0;
let db: ZidevidadirDb;
let t: TrackedLayer;
let refreshes: number;
const countRefresh = () => refreshes++;

beforeEach(async () => {
  db = createDatabase(`tracked-${++counter}`);
  await db.open();
  t = createTrackedLayer(db);
  refreshes = 0;
  window.addEventListener(REFRESH_DATA_EVENT, countRefresh);
});

afterEach(() => {
  window.removeEventListener(REFRESH_DATA_EVENT, countRefresh);
  db.close();
  vi.restoreAllMocks();
});

const queue = () => db.syncQueue.toArray();
const worker = (name: string, extra: Partial<Worker> = {}): Worker => ({ name, isActive: true, status: 'Активен', weeklyHours: 40, ...extra });
const month = (workerId: number, m: number, days: Record<string, string> = { '1': '1' }): Schedule => ({ workerId, year: 2025, month: m, days });
const isIso = (s: string) => new Date(s).toISOString() === s;

/** Every (table, recordId) appears at most once in the queue. */
async function expectOneEntryPerRecord() {
  const seen = (await queue()).map((e) => `${e.table}#${e.recordId}`);
  expect(new Set(seen).size).toBe(seen.length);
}

describe('single writes and their queue entries', () => {
  it('add stores a copy, returns the key and queues the stored record', async () => {
    const input = worker('Петров П. П.');
    const id = await t.sbWorkers.add(input);
    expect(input).not.toHaveProperty('id');
    const stored = await t.sbWorkers.get(id);
    expect(stored).toEqual({ ...input, id });
    const [entry, ...rest] = await queue();
    expect(rest).toEqual([]);
    expect(entry).toMatchObject({ table: 'workers', operation: 'upsert', recordId: id, data: stored });
    expect(isIso(entry.createdAt)).toBe(true);
  });

  it('stores and queues the record as it was when the write was asked for', async () => {
    const record = month(1, 1, { '1': '1' });
    const adding = t.sbSchedules.add(record);
    record.days['1'] = 'В';
    const id = await adding;
    const days = { '2': '2' };
    const updating = t.sbSchedules.update(id, { days });
    days['2'] = 'Б';
    await updating;
    const stored = await t.sbSchedules.get(id);
    expect(stored!.days).toEqual({ '2': '2' });
    expect((await queue())[0].data).toEqual(stored);
  });

  it('two updates of one worker leave one entry with the second state', async () => {
    const id = await t.sbWorkers.add(worker('Сидоров С. С.'));
    expect(await t.sbWorkers.update(id, { position: 'Повар' })).toBe(1);
    expect(await t.sbWorkers.update(id, { position: 'Пекарь', fireDate: undefined })).toBe(1);
    const entries = await queue();
    expect(entries).toHaveLength(1);
    expect(entries[0].data).toEqual({ ...worker('Сидоров С. С.'), id, position: 'Пекарь' });
  });

  it('update applies dotted paths and removes fields set to undefined', async () => {
    const id = await t.sbSchedules.add(month(1, 3, { '1': '1', '2': 'В' }));
    await t.sbSchedules.update(id, { 'days.5': '2', 'days.1': undefined });
    expect((await t.sbSchedules.get(id))!.days).toEqual({ '2': 'В', '5': '2' });
    expect((await queue())[0].data).toMatchObject({ days: { '2': 'В', '5': '2' } });
  });

  it('update of a missing record changes and records nothing', async () => {
    expect(await t.sbWorkers.update(99, { name: 'Нет' })).toBe(0);
    expect(await queue()).toEqual([]);
  });

  it('delete replaces the pending upsert with a "delete" entry without data', async () => {
    const id = await t.sbShiftRules.add({ code: '4', description: 'Своя', totalHours: 6 });
    await t.sbShiftRules.delete(id);
    const entries = await queue();
    expect(entries).toHaveLength(1);
    expect(entries[0]).toMatchObject({ table: 'shiftRules', operation: 'delete', recordId: id });
    expect(entries[0]).not.toHaveProperty('data');
  });

  it('keeps entries of equal keys in different stores apart', async () => {
    const w = await t.sbWorkers.add(worker('А'));
    const h = await t.sbHolidays.add({ year: 2025, month: 1, day: 1, isHoliday: true });
    expect(w).toBe(h);
    await t.sbHolidays.delete(h);
    expect((await queue()).map((e) => [e.table, e.operation])).toEqual([
      ['workers', 'upsert'],
      ['holidays', 'delete'],
    ]);
  });

  it('clear empties the store and leaves the queue as it was', async () => {
    await t.sbWorkers.add(worker('А'));
    await t.sbSnapshots.add({ year: 2025, month: 1, version: 0, name: '0 (Версия 0)', createdAt: '2025-02-01T10:00:00.000Z', data: [] });
    const before = await queue();
    await Promise.all([t.sbWorkers.clear(), t.sbSnapshots.clear()]);
    expect(await t.sbWorkers.count()).toBe(0);
    expect(await t.sbSnapshots.count()).toBe(0);
    expect(await queue()).toEqual(before);
  });

  it('getPendingCount counts the queue', async () => {
    await t.sbWorkers.bulkAdd([worker('А'), worker('Б')]);
    await t.sbHolidays.add({ year: 2025, month: 1, day: 7 });
    expect(await t.getPendingCount()).toBe(3);
  });
});

describe('bulk writes', () => {
  it('bulkAdd queues one upsert per new record with one createdAt', async () => {
    const keys = await t.sbWorkers.bulkAdd([worker('А'), worker('Б'), worker('В')]);
    expect(keys).toHaveLength(3);
    const entries = await queue();
    expect(entries.map((e) => e.recordId)).toEqual(keys);
    expect(entries.map((e) => e.data?.name)).toEqual(['А', 'Б', 'В']);
    expect(entries.every((e) => e.data!.id === e.recordId && e.operation === 'upsert')).toBe(true);
    expect(new Set(entries.map((e) => e.createdAt)).size).toBe(1);
  });

  it('bulkAdd keeps given keys (a restored backup) and replaces their older entries', async () => {
    await t.sbWorkers.add(worker('Старый', { id: 7 }));
    await t.sbWorkers.clear();
    expect(await t.sbWorkers.bulkAdd([worker('Новый', { id: 7 }), worker('Другой', { id: 12 })])).toEqual([7, 12]);
    const entries = await queue();
    expect(entries.map((e) => [e.recordId, e.data?.name])).toEqual([
      [7, 'Новый'],
      [12, 'Другой'],
    ]);
  });

  it('bulkDelete of holidays queues one delete per key with one createdAt', async () => {
    const keys = await t.sbHolidays.bulkAdd([
      { year: 2025, month: 1, day: 1, isHoliday: true },
      { year: 2025, month: 1, day: 2, isHoliday: true },
      { year: 2025, month: 5, day: 9, isHoliday: true },
    ]);
    await t.sbHolidays.bulkDelete(keys.slice(0, 2));
    expect(await t.sbHolidays.count()).toBe(1);
    const entries = await queue();
    expect(entries.map((e) => [e.recordId, e.operation])).toEqual([
      [keys[2], 'upsert'],
      [keys[0], 'delete'],
      [keys[1], 'delete'],
    ]);
    expect(entries[1].createdAt).toBe(entries[2].createdAt);
  });

  it('fires "zarn-refresh-data" after committed bulk changes only', async () => {
    await t.sbWorkers.add(worker('А'));
    expect(refreshes).toBe(0);
    await t.sbHolidays.bulkAdd([{ year: 2025, month: 1, day: 1 }]);
    await t.sbHolidays.bulkDelete([1]);
    await t.sbWorkers.clear();
    expect(refreshes).toBe(3);
    await expect(t.sbHolidays.bulkAdd([{ year: 2025, month: 13, day: 1 }])).rejects.toThrow();
    expect(refreshes).toBe(3);
  });
});

describe('deleting a worker', () => {
  it('removes its schedule rows and their pending entries, leaving one delete entry', async () => {
    const [a, b] = await t.sbWorkers.bulkAdd([worker('А'), worker('Б')]);
    await t.sbSchedules.add(month(a, 1));
    await t.sbSchedules.upsert(month(a, 2));
    const kept = await t.sbSchedules.add(month(b, 1));
    await t.sbWorkers.update(a, { position: 'Повар' });

    await t.sbWorkers.delete(a);

    expect(await t.sbWorkers.get(a)).toBeUndefined();
    expect((await t.sbSchedules.toArray()).map((s) => s.id)).toEqual([kept]);
    expect((await queue()).map((e) => [e.table, e.recordId, e.operation])).toEqual([
      ['workers', b, 'upsert'],
      ['schedules', kept, 'upsert'],
      ['workers', a, 'delete'],
    ]);
  });

  it('through syncedDb does the same', async () => {
    const a = await t.sbWorkers.add(worker('А'));
    await t.sbSchedules.add(month(a, 1));
    await t.syncedDb.delete('workers', a);
    expect(await t.sbSchedules.count()).toBe(0);
    expect((await queue()).map((e) => [e.table, e.operation])).toEqual([['workers', 'delete']]);
  });
});

describe('schedules, holidays and snapshots', () => {
  it('upsert replaces only the days of an existing worker-month row', async () => {
    const id = await t.sbSchedules.add({ ...month(3, 4, { '1': '1', '2': '2' }), note: 'своё' } as Schedule);
    expect(await t.sbSchedules.upsert(month(3, 4, { '2': 'В' }))).toBe(id);
    expect(await t.sbSchedules.get(id)).toEqual({ id, workerId: 3, year: 2025, month: 4, days: { '2': 'В' }, note: 'своё' });
    const other = await t.sbSchedules.upsert(month(3, 5));
    expect(other).not.toBe(id);
    expect(await t.sbSchedules.count()).toBe(2);
    const entries = await queue();
    expect(entries.map((e) => e.recordId)).toEqual([id, other]);
    expect(entries[0].data).toEqual(await t.sbSchedules.get(id));
  });

  it('finds rows by month and by worker-month', async () => {
    await t.sbSchedules.bulkAdd([month(1, 1), month(2, 1), month(1, 2), { ...month(1, 1), year: 2024 }]);
    expect((await t.sbSchedules.where({ year: 2025, month: 1 })).map((s) => s.workerId)).toEqual([1, 2]);
    expect(await t.sbSchedules.where({ year: 2025, month: 1, workerId: 2 })).toHaveLength(1);
    expect(await t.sbSchedules.first({ year: 2025, month: 2, workerId: 1 })).toMatchObject({ month: 2 });
    expect(await t.sbSchedules.first({ year: 2025, month: 2, workerId: 2 })).toBeUndefined();
  });

  it('finds holidays and snapshots by year or month and counts holidays by year', async () => {
    await t.sbHolidays.bulkAdd([
      { year: 2024, month: 12, day: 31 },
      { year: 2025, month: 1, day: 1 },
      { year: 2025, month: 1, day: 2 },
      { year: 2025, month: 12, day: 31 },
      { year: 2026, month: 1, day: 1 },
    ]);
    expect(await t.sbHolidays.where({ year: 2025 })).toHaveLength(3);
    expect(await t.sbHolidays.where({ year: 2025, month: 1 })).toHaveLength(2);
    expect(await t.sbHolidays.count(2025)).toBe(3);
    expect(await t.sbHolidays.count()).toBe(5);

    const snap = (year: number, m: number) => ({ year, month: m, version: 0, name: '0 (Первичный)', createdAt: '2025-01-01T00:00:00.000Z', data: { schedules: {}, workers: [], holidays: [], instData: {} } });
    await t.sbScheduleSnapshots.bulkAdd([snap(2025, 1), snap(2025, 2), snap(2026, 1)]);
    expect(await t.sbScheduleSnapshots.where({ year: 2025 })).toHaveLength(2);
    expect(await t.sbScheduleSnapshots.where({ year: 2026, month: 1 })).toHaveLength(1);
  });
});

describe('syncedDb and meal-plan stores', () => {
  it('tracks writes to a store named by the caller', async () => {
    const id = await t.syncedDb.add('products', { name: 'Хлеб', unit: 'г' });
    await t.syncedDb.update('products', id, { unit: 'шт' });
    const menu = await t.sbSavedWeeklyMenus.add({ weekStartDate: '2025-03-03', year: 2025, month: 3 });
    await t.syncedDb.delete('savedWeeklyMenus', menu);
    expect((await queue()).map((e) => [e.table, e.operation, e.data])).toEqual([
      ['products', 'upsert', { id, name: 'Хлеб', unit: 'шт' }],
      ['savedWeeklyMenus', 'delete', undefined],
    ]);
  });

  it.each(['nope', 'syncQueue'])('refuses the store name %s', async (store) => {
    await expect(t.syncedDb.add(store, { name: 'x' })).rejects.toThrow(`Неизвестное хранилище «${store}»`);
    expect(await queue()).toEqual([]);
  });
});

describe('one entry per record', () => {
  it('holds after a long mixed run of writes', async () => {
    const workers = await t.sbWorkers.bulkAdd(Array.from({ length: 6 }, (_, i) => worker(`Р${i}`)));
    for (let step = 0; step < 60; step++) {
      const w = workers[step % workers.length];
      await t.sbSchedules.upsert(month(w, (step % 3) + 1, { [String((step % 28) + 1)]: '1' }));
      if (step % 4 === 0) await t.sbWorkers.update(w, { notes: `шаг ${step}` });
      if (step % 9 === 0) await t.sbHolidays.add({ year: 2025, month: 1, day: (step % 28) + 1 });
      if (step % 10 === 0) await t.sbHolidays.bulkDelete((await t.sbHolidays.toArray()).map((h) => h.id!).slice(0, 1));
    }
    await t.sbWorkers.delete(workers[0]);
    await expectOneEntryPerRecord();
    // The surviving rows each have exactly the entry holding their current state.
    for (const row of await t.sbSchedules.toArray()) {
      const entries = (await queue()).filter((e) => e.table === 'schedules' && e.recordId === row.id);
      expect(entries.map((e) => e.data)).toEqual([row]);
    }
  });

  it('holds for overlapping edits of one record', async () => {
    const id = await t.sbWorkers.add(worker('А'));
    await Promise.all(Array.from({ length: 10 }, (_, i) => t.sbWorkers.update(id, { notes: String(i) })));
    await expectOneEntryPerRecord();
    expect((await queue())[0].data).toEqual(await t.sbWorkers.get(id));
  });
});

describe('bad input and failed writes', () => {
  const snapshotBase = { year: 2025, month: 1, version: 0, name: 'x', createdAt: '2025-01-01T00:00:00.000Z' };

  it.each([
    ['workers', {}, 'name'],
    ['workers', { name: '   ' }, 'name'],
    ['workers', { name: 'А', birthYear: 'около 1980' }, 'birthYear'],
    ['workers', { name: 'А', weeklyHours: 'сорок' }, 'weeklyHours'],
    ['workers', { name: 'А', isActive: 'может быть' }, 'isActive'],
    ['workers', { name: 'А', status: 'Работает' }, 'status'],
    ['workers', { name: 'А', termStart: { day: 1 } }, 'termStart'],
    ['workers', { name: 'А', id: '5' }, 'id'],
    ['workers', { name: 'А', transferredToId: 0 }, 'transferredToId'],
    ['shiftRules', { code: '4' }, 'totalHours'],
    ['shiftRules', { code: '4', totalHours: -1 }, 'totalHours'],
    ['shiftRules', { code: '', totalHours: 1 }, 'code'],
    ['schedules', { workerId: 1, year: 'двадцать пятый', month: 1, days: {} }, 'year'],
    ['schedules', { workerId: 1, year: 2025, month: 13, days: {} }, 'month'],
    ['schedules', { year: 2025, month: 1, days: {} }, 'workerId'],
    ['schedules', { workerId: 1, year: 2025, month: 1 }, 'days'],
    ['schedules', { workerId: 1, year: 2025, month: 1, days: { '32': '1' } }, 'days.32'],
    ['schedules', { workerId: 1, year: 2025, month: 1, days: { '3': true } }, 'days.3'],
    ['holidays', { year: 2025, month: 1, day: 0 }, 'day'],
    ['holidays', { year: 2025, month: 1, day: 1.5 }, 'day'],
    ['timesheetSnapshots', { ...snapshotBase, data: {} }, 'data'],
    ['timesheetSnapshots', { ...snapshotBase, version: -1, data: [] }, 'version'],
    ['scheduleSnapshots', { ...snapshotBase, data: [] }, 'data'],
    ['products', { id: 1.5, name: 'Хлеб' }, 'id'],
  ])('refuses a %s record %j naming the field %s', async (store, record, field) => {
    const stored = await db.table(store).count();
    const error = await t.syncedDb.add(store, record as KeyedRecord).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(DataValidationError);
    expect(error).toMatchObject({ store, field });
    expect((error as Error).message).toContain(`«${field}»`);
    expect(await db.table(store).count()).toBe(stored);
    expect(await queue()).toEqual([]);
  });

  it.each([
    ['workers', { name: 'А', weeklyHours: '36', birthYear: ' 1985 ', isActive: 'true' }, { weeklyHours: 36, birthYear: 1985, isActive: true }],
    ['workers', { name: 'А', cellNumber: 12, crimeArticle: 158, termStart: 45000 }, { cellNumber: '12', crimeArticle: '158', termStart: '45000' }],
    ['workers', { name: 'А', weeklyHours: '', birthYear: '  ' }, { name: 'А' }],
    ['shiftRules', { code: 4, totalHours: '8,5', subtractFromNorm: 'false' }, { code: '4', totalHours: 8.5, subtractFromNorm: false }],
    ['schedules', { workerId: '3', year: '2025', month: '1', days: { '3': 1, '4': '2' } }, { workerId: 3, year: 2025, month: 1, days: { '3': '1', '4': '2' } }],
    ['holidays', { year: '2025', month: '1', day: '7' }, { year: 2025, month: 1, day: 7 }],
  ])('converts what a %s record holds in another readable type: %j', async (store, record, expected) => {
    const id = await t.syncedDb.add(store, record as KeyedRecord);
    const stored = await db.table(store).get(id);
    expect(stored).toMatchObject(expected);
    if (store === 'workers' && 'weeklyHours' in record && record.weeklyHours === '') {
      expect(stored).not.toHaveProperty('weeklyHours');
      expect(stored).not.toHaveProperty('birthYear');
    }
    expect((await queue())[0].data).toEqual(stored);
  });

  it('converts the changes of an update the same way', async () => {
    const id = await t.sbWorkers.add(worker('Сидоров'));
    await t.sbWorkers.update(id, { weeklyHours: '24' as unknown as number, cellNumber: 7 as unknown as string });
    expect(await t.sbWorkers.get(id)).toMatchObject({ weeklyHours: 24, cellNumber: '7' });
    await t.sbWorkers.update(id, { weeklyHours: '' as unknown as number });
    expect(await t.sbWorkers.get(id)).not.toHaveProperty('weeklyHours');
  });

  it('refuses a record that is not an object', async () => {
    await expect(t.sbWorkers.add(null as unknown as Worker)).rejects.toThrow('ожидается объект');
  });

  it('refuses an update that would leave a wrong record, or change the key', async () => {
    const id = await t.sbSchedules.add(month(1, 1));
    const before = await queue();
    await expect(t.sbSchedules.update(id, { month: 0 })).rejects.toBeInstanceOf(DataValidationError);
    await expect(t.sbSchedules.update(id, { workerId: undefined })).rejects.toThrow('«workerId» обязательно');
    await expect(t.sbSchedules.update(id, { id: id + 1 })).rejects.toThrow('«id» не может быть изменено');
    expect(await t.sbSchedules.get(id)).toEqual({ ...month(1, 1), id });
    expect(await queue()).toEqual(before);
  });

  it('checks only the fields an update touches, so older odd records stay editable', async () => {
    const id = await db.workers.add({ name: 'Старый импорт', termStart: 44927 as unknown as string });
    expect(await t.sbWorkers.update(id, { isActive: true, status: 'Активен' })).toBe(1);
    await expect(t.sbWorkers.update(id, { termEnd: [45000] as unknown as string })).rejects.toThrow('«termEnd»');
    expect(await t.sbWorkers.get(id)).toEqual({ id, name: 'Старый импорт', termStart: 44927, isActive: true, status: 'Активен' });
  });

  it.each([['7'], [0], [undefined]])('refuses the key %j for delete', async (key) => {
    await expect(t.sbWorkers.delete(key as unknown as number)).rejects.toBeInstanceOf(DataValidationError);
    expect(await queue()).toEqual([]);
  });

  it('a bulkAdd with one bad record in the middle writes nothing and names the record', async () => {
    const records = [month(1, 1), month(2, 1), { ...month(3, 1), month: 'январь' }, month(4, 1)] as Schedule[];
    await expect(t.sbSchedules.bulkAdd(records)).rejects.toThrow('Запись №3 в «schedules» отклонена: поле «month»');
    expect(await t.sbSchedules.count()).toBe(0);
    expect(await queue()).toEqual([]);
  });

  it('a bulkAdd failing inside the database midway leaves no record and no entry', async () => {
    await t.sbWorkers.add(worker('Занятый ключ', { id: 3 }));
    const before = await queue();
    const error = await t.sbWorkers
      .bulkAdd([worker('А', { id: 1 }), worker('Б', { id: 2 }), worker('В', { id: 3 }), worker('Г', { id: 4 })])
      .catch((e: unknown) => e);
    expect(error).toBeInstanceOf(DataError);
    expect((error as Error).message).toMatch(/^Не удалось сохранить изменения в «workers», ничего не записано \(.*ConstraintError/);
    expect((await t.sbWorkers.toArray()).map((w) => w.name)).toEqual(['Занятый ключ']);
    expect(await queue()).toEqual(before);
  });

  it('a failing queue write undoes the store write it belongs to', async () => {
    const id = await t.sbWorkers.add(worker('А'));
    const before = await queue();
    const fail = () => {
      throw new Error('квота исчерпана');
    };
    db.syncQueue.hook('creating', fail);
    await expect(t.sbWorkers.add(worker('Б'))).rejects.toThrow('квота исчерпана');
    await expect(t.sbWorkers.update(id, { name: 'А2' })).rejects.toBeInstanceOf(DataError);
    await expect(t.sbWorkers.bulkAdd([worker('В'), worker('Г')])).rejects.toBeInstanceOf(DataError);
    await expect(t.sbHolidays.bulkDelete([id])).rejects.toBeInstanceOf(DataError);
    db.syncQueue.hook('creating').unsubscribe(fail);

    expect((await t.sbWorkers.toArray()).map((w) => w.name)).toEqual(['А']);
    expect(await queue()).toEqual(before);
  });

  it('a failed worker delete keeps the worker, its rows and the queue', async () => {
    const a = await t.sbWorkers.add(worker('А'));
    await t.sbSchedules.add(month(a, 1));
    const before = await queue();
    const fail = () => {
      throw new Error('сбой');
    };
    db.syncQueue.hook('creating', fail);
    await expect(t.sbWorkers.delete(a)).rejects.toThrow('сбой');
    db.syncQueue.hook('creating').unsubscribe(fail);
    expect(await t.sbWorkers.get(a)).toBeDefined();
    expect(await t.sbSchedules.count()).toBe(1);
    expect(await queue()).toEqual(before);
  });
});
