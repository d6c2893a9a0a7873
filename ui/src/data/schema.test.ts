import { afterEach, describe, expect, it } from 'vitest';
import { createDatabase, type ZidevidadirDb } from './database';

let counter = 0;
const opened: ZidevidadirDb[] = [];
afterEach(() => opened.splice(0).forEach((d) => d.close()));

async function openFresh(): Promise<ZidevidadirDb> {
  const db = createDatabase(`schema-${++counter}`);
  opened.push(db);
  await db.open();
  return db;
}

type Layout = Record<string, string | string[]>;

/** Store name to its index names and key paths, read from IndexedDB itself. */
function readLayout(idb: IDBDatabase): Record<string, { keyPath: unknown; autoIncrement: boolean; indexes: Layout }> {
  const names = Array.from(idb.objectStoreNames);
  const tx = idb.transaction(names, 'readonly');
  return Object.fromEntries(
    names.map((name) => {
      const store = tx.objectStore(name);
      const indexes: Layout = {};
      for (const ix of Array.from(store.indexNames)) {
        const index = store.index(ix);
        expect(index.unique, `${name}.${ix} unique`).toBe(false);
        expect(index.multiEntry, `${name}.${ix} multiEntry`).toBe(false);
        indexes[ix] = index.keyPath as string | string[];
      }
      return [name, { keyPath: store.keyPath, autoIncrement: store.autoIncrement, indexes }];
    }),
  );
}

const key = (indexes: Layout) => ({ keyPath: 'id', autoIncrement: true, indexes });
const YM = { '[year+month]': ['year', 'month'] };

const VERSION_7_LAYOUT = {
  workers: key({ name: 'name', isActive: 'isActive' }),
  shiftRules: key({ code: 'code' }),
  schedules: key({ workerId: 'workerId', ...YM, '[year+month+workerId]': ['year', 'month', 'workerId'] }),
  holidays: key({ ...YM }),
  timesheetSnapshots: key({ ...YM, version: 'version' }),
  scheduleSnapshots: key({ ...YM, version: 'version' }),
  syncQueue: key({ table: 'table', recordId: 'recordId', createdAt: 'createdAt' }),
  products: key({ name: 'name' }),
  dishes: key({ name: 'name' }),
  menuLayouts: key({ date: 'date' }),
  lossCoefficients: key({ '[productId+month]': ['productId', 'month'] }),
  deliveries: key({ date: 'date', productId: 'productId' }),
  savedWeeklyMenus: key({ weekStartDate: 'weekStartDate', ...YM, weekNumber: 'weekNumber', createdAt: 'createdAt' }),
};

describe('database schema', () => {
  it('creates exactly the stores, keys and indexes of version 7', async () => {
    const db = await openFresh();
    expect(db.verno).toBe(7);
    expect(readLayout(db.backendDB())).toEqual(VERSION_7_LAYOUT);
  });

  it('serves equality look-ups on a leading part of a compound index', async () => {
    const db = await openFresh();
    await db.schedules.bulkAdd([
      { workerId: 1, year: 2025, month: 3, days: {} },
      { workerId: 2, year: 2025, month: 3, days: {} },
      { workerId: 1, year: 2025, month: 4, days: {} },
    ]);
    expect(await db.schedules.where({ year: 2025, month: 3 }).count()).toBe(2);
    expect(await db.schedules.where({ year: 2025, month: 3, workerId: 1 }).count()).toBe(1);
  });

  it('adds an index that an older database lacks, keeping its records', async () => {
    // Version 2 as written by hand, without the worker-month index of schedules.
    const name = `schema-${++counter}`;
    await new Promise<void>((resolve, reject) => {
      const req = indexedDB.open(name, 20);
      req.onupgradeneeded = () => {
        const idb = req.result;
        const schedules = idb.createObjectStore('schedules', { keyPath: 'id', autoIncrement: true });
        schedules.createIndex('workerId', 'workerId');
        for (const store of ['workers', 'shiftRules', 'holidays', 'timesheetSnapshots']) {
          idb.createObjectStore(store, { keyPath: 'id', autoIncrement: true });
        }
        schedules.add({ workerId: 4, year: 2024, month: 12, days: { '1': '1' } });
      };
      req.onsuccess = () => {
        req.result.close();
        resolve();
      };
      req.onerror = () => reject(req.error);
    });

    const db = createDatabase(name);
    opened.push(db);
    await db.open();
    expect(db.verno).toBe(7);
    expect(readLayout(db.backendDB())).toEqual(VERSION_7_LAYOUT);
    expect(await db.schedules.where({ year: 2024, month: 12, workerId: 4 }).toArray()).toEqual([
      { id: 1, workerId: 4, year: 2024, month: 12, days: { '1': '1' } },
    ]);
  });
});
