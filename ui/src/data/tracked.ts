// The tracked data-access layer: every write goes to its store and is recorded in
// `syncQueue` within one transaction, so the queue never holds a change the store lacks and
// no stored change goes unrecorded. Reads pass straight to the stores. A queue entry holds
// the record exactly as written in that transaction (key included), which is what reading
// it back would give, without the extra request. Written records are deep copies, so a
// caller changing its objects while a write is under way cannot make the two differ.

import Dexie, { type Table } from 'dexie';
import type { ZidevidadirDb } from './database';
import { DataError, DataValidationError, toDataError } from './errors';
import { notifyDataRefresh } from './events';
import type {
  Holiday,
  KeyedRecord,
  Schedule,
  ScheduleSnapshot,
  ShiftRule,
  TimesheetSnapshot,
  Worker,
} from './records';
import { MEALPLAN_STORE_NAMES, ROSTER_STORE_NAMES, type StoreName } from './schema';
import { recordChange, recordChanges } from './syncRecording';
import { soundRecords } from './setAside';
import { fieldsOf } from './recordFields';
import { coerceRecord, validateRecord } from './validation';

type Keyed = { id?: number };

/** Records per database call in a bulk add. */
const BULK_SLICE = 500;

/** Converts the changes of an update: top-level fields as in an added record, day cells ("days.N") as text. */
function coerceDotted(store: string, changes: Record<string, unknown>): void {
  coerceRecord(store, changes, true);
  const fields = fieldsOf(store);
  for (const path of Object.keys(changes)) {
    const [field, cell] = path.split('.');
    if (cell !== undefined && fields?.[field]?.coercion === 'dayCells' && typeof changes[path] === 'number') {
      changes[path] = String(changes[path]);
    }
  }
}

/** Deep copy taken when a write is asked for, so later changes by the caller do not leak in. */
function copyOf<V>(store: string, value: V): V {
  try {
    return structuredClone(value);
  } catch (err) {
    throw toDataError(store, err);
  }
}

function checkKey(store: string, key: unknown, index?: number): asserts key is number {
  if (!Number.isSafeInteger(key) || (key as number) <= 0) {
    throw new DataValidationError(store, 'id', 'должно быть положительным целым числом', index);
  }
}

export class TrackedStore<T extends Keyed> {
  constructor(
    protected readonly db: ZidevidadirDb,
    readonly name: StoreName,
    /** Fires "zarn-refresh-data" after a bulk change has been committed. */
    protected readonly notify: () => void = notifyDataRefresh,
  ) {}

  protected get table(): Table<T, number> {
    return this.db.table(this.name);
  }

  /** Every readable record; a damaged one is set aside (see setAside.ts), never handed to a page. */
  async toArray(): Promise<T[]> {
    return this.sound(await this.table.toArray());
  }

  protected sound(records: T[]): T[] {
    return soundRecords(this.name, records);
  }

  get(key: number): Promise<T | undefined> {
    return this.table.get(key);
  }

  count(): Promise<number> {
    return this.table.count();
  }

  /** Adds a copy of the record (the caller's object is left untouched) and returns its new key. */
  async add(record: T): Promise<number> {
    const copy = this.readable(record);
    return this.write(async () => {
      const key = await this.table.add(copy);
      await recordChange(this.db.syncQueue, this.name, 'upsert', { key, data: { ...copy, id: key } });
      return key;
    });
  }

  /**
   * Applies `changes` (field names or dotted paths; undefined removes a field) and returns
   * 1, or 0 without recording anything when the record no longer exists.
   */
  async update(key: number, changes: Partial<T> | Record<string, unknown>): Promise<number> {
    checkKey(this.name, key);
    if (typeof changes !== 'object' || changes === null || Array.isArray(changes)) {
      throw new DataValidationError(this.name, '', 'изменения должны быть объектом');
    }
    if ('id' in changes && changes.id !== undefined && changes.id !== key) {
      throw new DataValidationError(this.name, 'id', 'не может быть изменено');
    }
    const requested = copyOf(this.name, changes);
    coerceDotted(this.name, requested);
    return this.write(async () => {
      const current = await this.table.get(key);
      if (!current) return 0;
      for (const [path, value] of Object.entries(requested)) {
        if (path === 'id') continue;
        if (value === undefined) Dexie.delByKeyPath(current, path);
        else Dexie.setByKeyPath(current, path, value);
      }
      const touched = new Set(Object.keys(requested).map((path) => path.split('.')[0]));
      validateRecord(this.name, current, undefined, touched);
      await this.table.put(current);
      await recordChange(this.db.syncQueue, this.name, 'upsert', { key, data: current });
      return 1;
    });
  }

  async delete(key: number): Promise<void> {
    checkKey(this.name, key);
    await this.write(async () => {
      await this.table.delete(key);
      await recordChange(this.db.syncQueue, this.name, 'delete', { key });
    });
  }

  /**
   * Adds all records or none and returns their keys in order. Records may carry their own
   * keys (a restored backup does). Every record is checked before anything is written.
   */
  async bulkAdd(records: T[]): Promise<number[]> {
    if (!Array.isArray(records)) throw new DataValidationError(this.name, '', 'ожидается список записей');
    const copies = records.map((r, i) => this.readable(r, i));
    if (copies.length === 0) return [];
    const keys = await this.write(async () => {
      // In slices, each awaited: ten thousand records handed to the database in one call kept the page's thread
      // busy for over a second; between slices the page paints and answers. All of it is one transaction still.
      const added: number[] = [];
      for (let start = 0; start < copies.length; start += BULK_SLICE) {
        const slice = copies.slice(start, start + BULK_SLICE);
        const sliceKeys = await this.table.bulkAdd(slice, { allKeys: true });
        await recordChanges(
          this.db.syncQueue,
          this.name,
          'upsert',
          sliceKeys.map((key, i) => ({ key, data: { ...slice[i], id: key } })),
        );
        added.push(...sliceKeys);
      }
      return added;
    });
    this.notify();
    return keys;
  }

  /** Deletes all listed records or none. */
  async bulkDelete(keys: number[]): Promise<void> {
    if (!Array.isArray(keys)) throw new DataValidationError(this.name, 'id', 'ожидается список ключей');
    keys.forEach((k, i) => checkKey(this.name, k, i));
    if (keys.length === 0) return;
    await this.write(async () => {
      await this.table.bulkDelete(keys);
      await recordChanges(this.db.syncQueue, this.name, 'delete', keys.map((key) => ({ key })));
    });
    this.notify();
  }

  /**
   * A copy of `record` with the values held in another type converted (a number held as text, a
   * spreadsheet's number in a text field), checked; refused naming the field when unreadable.
   */
  protected readable(record: T, index?: number): T {
    if (record === null || typeof record !== 'object' || Array.isArray(record)) {
      validateRecord(this.name, record, index);
    }
    const copy = copyOf(this.name, record);
    coerceRecord(this.name, copy);
    validateRecord(this.name, copy, index);
    return copy;
  }

  /** Empties the store without recording anything for the server. */
  async clear(): Promise<void> {
    try {
      await this.table.clear();
    } catch (err) {
      throw toDataError(this.name, err);
    }
    this.notify();
  }

  /** Runs `body` in one read-write transaction over this store, the queue and `extra`. */
  protected async write<R>(body: () => Promise<R>, extra: Table[] = []): Promise<R> {
    try {
      return await this.db.transaction('rw', [this.table, this.db.syncQueue, ...extra], body);
    } catch (err) {
      throw toDataError(this.name, err);
    }
  }
}

/** Stores whose records carry `year` and `month` under a "[year+month]" index. */
class PeriodStore<T extends Keyed> extends TrackedStore<T> {
  /** Records of a year, or of one month of it. */
  where(period: { year: number; month?: number }): Promise<T[]> {
    const index = this.table.where('[year+month]');
    const found = period.month === undefined
      ? index.between([period.year, Dexie.minKey], [period.year, Dexie.maxKey], true, true).toArray()
      : index.equals([period.year, period.month]).toArray();
    return found.then((records) => this.sound(records));
  }
}

export class TrackedWorkers extends TrackedStore<Worker> {
  /**
   * Deletes the worker with all its schedule rows. The rows go unrecorded, and the queue
   * forgets every pending change of the worker and of its rows, leaving one "delete" entry
   * for the worker itself.
   */
  override async delete(key: number): Promise<void> {
    checkKey(this.name, key);
    const { schedules, syncQueue } = this.db;
    await this.write(async () => {
      await schedules.where('workerId').equals(key).delete();
      await syncQueue.where('recordId').equals(key).and((e) => e.table === 'workers').delete();
      await syncQueue
        .where('table')
        .equals('schedules')
        .and((e) => (e.data as Partial<Schedule> | undefined)?.workerId === key)
        .delete();
      await this.table.delete(key);
      await recordChange(syncQueue, this.name, 'delete', { key });
    }, [schedules]);
  }
}

type WorkerMonth = { year: number; month: number; workerId: number };

export class TrackedSchedules extends TrackedStore<Schedule> {
  /** Rows of one month, or the row of one worker in it (as a list). */
  where(period: { year: number; month: number; workerId?: number }): Promise<Schedule[]> {
    const found = period.workerId === undefined
      ? this.table.where('[year+month]').equals([period.year, period.month]).toArray()
      : this.byWorkerMonth(period as WorkerMonth).toArray();
    return found.then((records) => this.sound(records));
  }

  async first(period: WorkerMonth): Promise<Schedule | undefined> {
    return this.sound(await this.byWorkerMonth(period).toArray())[0];
  }

  /**
   * Saves a worker's month: an existing row of (year, month, workerId) gets the new `days`
   * and keeps everything else; otherwise the record is added. Returns the row's key.
   */
  async upsert(record: Schedule): Promise<number> {
    const copy = this.readable(record);
    return this.write(async () => {
      const existing = await this.byWorkerMonth(copy).first();
      const row: Schedule = existing ? { ...existing, days: copy.days } : copy;
      const key = existing ? await this.table.put(row) : await this.table.add(row);
      await recordChange(this.db.syncQueue, this.name, 'upsert', { key, data: { ...row, id: key } });
      return key;
    });
  }

  private byWorkerMonth({ year, month, workerId }: WorkerMonth) {
    return this.table.where('[year+month+workerId]').equals([year, month, workerId]);
  }
}

export class TrackedHolidays extends PeriodStore<Holiday> {
  /** Holidays of one year, or all of them when no year is given. */
  override count(year?: number): Promise<number> {
    if (year === undefined) return this.table.count();
    return this.table.where('[year+month]').between([year, Dexie.minKey], [year, Dexie.maxKey], true, true).count();
  }
}

export class TrackedSnapshots<T extends TimesheetSnapshot | ScheduleSnapshot> extends PeriodStore<T> {}

export interface TrackedLayer {
  sbWorkers: TrackedWorkers;
  sbShiftRules: TrackedStore<ShiftRule>;
  sbSchedules: TrackedSchedules;
  sbHolidays: TrackedHolidays;
  sbSnapshots: TrackedSnapshots<TimesheetSnapshot>;
  sbScheduleSnapshots: TrackedSnapshots<ScheduleSnapshot>;
  sbSavedWeeklyMenus: TrackedStore<KeyedRecord>;
  syncedDb: SyncedDb;
  getPendingCount: () => Promise<number>;
}

/** Tracked writes to a store named by the caller; the roster stores keep their own rules. */
export interface SyncedDb {
  add(store: string, record: KeyedRecord): Promise<number>;
  update(store: string, key: number, changes: Record<string, unknown>): Promise<number>;
  delete(store: string, key: number): Promise<void>;
}

export function createTrackedLayer(db: ZidevidadirDb, notify: () => void = notifyDataRefresh): TrackedLayer {
  const layer = {
    sbWorkers: new TrackedWorkers(db, 'workers', notify),
    sbShiftRules: new TrackedStore<ShiftRule>(db, 'shiftRules', notify),
    sbSchedules: new TrackedSchedules(db, 'schedules', notify),
    sbHolidays: new TrackedHolidays(db, 'holidays', notify),
    sbSnapshots: new TrackedSnapshots<TimesheetSnapshot>(db, 'timesheetSnapshots', notify),
    sbScheduleSnapshots: new TrackedSnapshots<ScheduleSnapshot>(db, 'scheduleSnapshots', notify),
    sbSavedWeeklyMenus: new TrackedStore<KeyedRecord>(db, 'savedWeeklyMenus', notify),
  };

  // Every store a caller may name, sharing the objects above so that, for example, a
  // worker deleted through syncedDb also loses its schedule rows.
  const byName = new Map<string, TrackedStore<KeyedRecord>>();
  for (const store of Object.values(layer)) byName.set(store.name, store as unknown as TrackedStore<KeyedRecord>);
  for (const name of [...ROSTER_STORE_NAMES, ...MEALPLAN_STORE_NAMES]) {
    if (!byName.has(name)) byName.set(name, new TrackedStore<KeyedRecord>(db, name, notify));
  }
  const storeNamed = (store: string): TrackedStore<KeyedRecord> => {
    const found = byName.get(store);
    if (!found) throw new DataError(String(store), `Неизвестное хранилище «${String(store)}».`);
    return found;
  };

  const syncedDb: SyncedDb = {
    add: async (store, record) => storeNamed(store).add(record),
    update: async (store, key, changes) => storeNamed(store).update(key, changes),
    delete: async (store, key) => storeNamed(store).delete(key),
  };

  return { ...layer, syncedDb, getPendingCount: () => db.syncQueue.count() };
}
