/**
 * The local database in real Chromium: a database left by an older program version, with
 * records in every store it had, is opened by the program's data module and must end at
 * version 7 with every record intact, the new stores empty and the new indexes usable.
 *
 * The data module is built on the fly with Vite (a small entry that loads it on demand) and
 * served from 127.0.0.1, because IndexedDB needs a real origin.
 */
import { createServer, type Server } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { REPO_ROOT, launchChromium } from './harness';

// ---- the older versions, declared here as the older programs declared them ----

type StoreDecl = { indexes: Record<string, string | string[]> };
const S = (indexes: Record<string, string | string[]> = {}): StoreDecl => ({ indexes });
const YM = { '[year+month]': ['year', 'month'] };

const V1: Record<string, StoreDecl> = {
  workers: S({ name: 'name', isActive: 'isActive' }),
  shiftRules: S({ code: 'code' }),
  schedules: S({ workerId: 'workerId', ...YM, '[year+month+workerId]': ['year', 'month', 'workerId'] }),
  holidays: S(YM),
  timesheetSnapshots: S({ ...YM, version: 'version' }),
};
const V4 = {
  ...V1,
  syncQueue: S({ table: 'table', recordId: 'recordId', createdAt: 'createdAt' }),
  products: S({ name: 'name' }),
  dishes: S({ name: 'name' }),
  menuLayouts: S({ date: 'date' }),
  lossCoefficients: S({ '[productId+month]': ['productId', 'month'] }),
};
const V5 = { ...V4, deliveries: S({ date: 'date', productId: 'productId' }) };
const V6 = { ...V5, scheduleSnapshots: S({ ...YM, version: 'version' }) };
const OLD_VERSIONS: Array<[number, Record<string, StoreDecl>]> = [
  [1, V1],
  [2, V1],
  [4, V4],
  [5, V5],
  [6, V6],
];

const ALL_STORES_V7 = [
  ...Object.keys(V6),
  'savedWeeklyMenus',
].sort();

// ---- records an institution would have had in those stores ----

const FIXTURE: Record<string, Record<string, unknown>[]> = {
  workers: [
    {
      id: 1, name: 'Иванов Иван Иванович', group: '1', position: 'Повар', workplace: 'ПИЩЕБЛОК', crimeArticle: 'ч.1 ст.158',
      term: '3 г.', termStart: '2022-03-01', termEnd: '2025-03-01', category: 'не состоит', cellNumber: 'хо', birthYear: 1985,
      hireDate: '2023-01-10', fireDate: '', isActive: true, status: 'Активен', weeklyHours: 40, notes: 'заметка',
    },
    { id: 5, name: 'Петров Пётр', position: 'Пекарь', workplace: 'ХЛЕБОПЕКАРНЯ', isActive: false, status: 'Уволен', fireDate: '2024-05-31', transferredToId: 1 },
  ],
  shiftRules: [
    { id: 1, code: '1', description: 'Дневная смена', startTime: '08:00', endTime: '20:00', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 11, nightHours: 0, weekendHours: 11 },
    { id: 2, code: '2', description: 'Ночная смена', startTime: '20:00', endTime: '08:00', lunchStart: '01:00', lunchEnd: '02:00', totalHours: 11, nightHours: 7, weekendHours: 11 },
    { id: 3, code: '3', description: 'Пятидневка', startTime: '08:40', endTime: '16:40', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 7, nightHours: 0, weekendHours: 5 },
    { id: 4, code: 'В', description: 'Выходной', totalHours: 0, nightHours: 0, weekendHours: 0 },
    { id: 5, code: 'Б', description: 'Больничный', totalHours: 0, nightHours: 0, weekendHours: 0 },
    { id: 9, code: 'Э', description: 'Этап', totalHours: 0, subtractFromNorm: true },
  ],
  schedules: [
    { id: 1, workerId: 1, year: 2024, month: 12, days: { '1': '1', '2': '2', '3': 'В', '31': '1=8' } },
    { id: 2, workerId: 5, year: 2024, month: 12, days: { '5': 'Б' } },
    { id: 3, workerId: 1, year: 2025, month: 1, days: {} },
  ],
  holidays: [
    { id: 1, year: 2025, month: 1, day: 1, isHoliday: true },
    { id: 2, year: 2025, month: 1, day: 7, isHoliday: true },
  ],
  timesheetSnapshots: [
    { id: 1, year: 2024, month: 12, version: 0, name: 'Нулёвка (Версия 0)', createdAt: '2024-12-20T09:15:00.000Z', data: [{ workerId: 1, name: 'Иванов Иван Иванович', total: 176 }] },
  ],
  syncQueue: [
    { id: 1, table: 'workers', operation: 'upsert', recordId: 1, data: { id: 1, name: 'Иванов Иван Иванович' }, createdAt: '2025-01-05T08:00:00.000Z' },
    { id: 2, table: 'holidays', operation: 'delete', recordId: 3, createdAt: '2025-01-05T08:00:01.000Z' },
  ],
  products: [{ id: 1, name: 'Хлеб ржаной', unit: 'г', norms: { '1': 300 } }],
  dishes: [{ id: 1, name: 'Щи', ingredients: [{ productId: 1, grams: 50 }] }],
  menuLayouts: [{ id: 1, date: '2025-01-13', meals: { breakfast: [1] } }],
  lossCoefficients: [{ id: 1, productId: 1, month: 1, coefficient: 0.95 }],
  deliveries: [{ id: 1, date: '2025-01-10', productId: 1, quantity: 12000 }],
  scheduleSnapshots: [
    {
      id: 1, year: 2024, month: 12, version: 0, name: '0 (Первичный)', createdAt: '2024-11-28T12:00:00.000Z',
      data: { schedules: { '1': { '1': '1' } }, workers: [{ id: 1, name: 'Иванов Иван Иванович' }], holidays: [], instData: { institution: 'ИК-1' }, compositionDate: '2024-11-28' },
    },
  ],
};

// ---- the page side ----

declare global {
  interface Window {
    loadDataModule(): Promise<void>;
    dataModule: typeof import('../../ui/src/data/db');
  }
}

let outDir: string;
let server: Server;
let baseUrl: string;
let browser: Browser;

async function buildDataBundle(dir: string): Promise<string> {
  const entry = path.join(dir, 'entry.js');
  const moduleFile = path.join(REPO_ROOT, 'ui', 'src', 'data', 'db.ts');
  // The module opens the database when imported, so it is loaded only on request.
  writeFileSync(
    entry,
    `window.loadDataModule = async () => {
       window.dataModule = await import(${JSON.stringify(moduleFile)});
       await window.dataModule.dbReady;
     };`,
  );
  writeFileSync(path.join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><script type="module" src="./entry.js"></script>');
  const dist = path.join(dir, 'dist');
  await build({
    root: dir,
    configFile: false,
    logLevel: 'warn',
    build: { outDir: dist, emptyOutDir: true, minify: false },
  });
  return dist;
}

function serve(dist: string): Promise<Server> {
  const types: Record<string, string> = { '.html': 'text/html', '.js': 'text/javascript' };
  const srv = createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    const file = path.join(dist, rel === '/' ? 'index.html' : rel);
    if (!file.startsWith(dist)) return void res.writeHead(403).end();
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => srv.listen(0, '127.0.0.1', () => resolve(srv)));
}

beforeAll(async () => {
  outDir = mkdtempSync(path.join(tmpdir(), 'velort-data-'));
  server = await serve(await buildDataBundle(outDir));
  const address = server.address();
  baseUrl = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}`;
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve));
  if (outDir) rmSync(outDir, { recursive: true, force: true });
});

/** A page on a fresh origin storage, before the data module is loaded. */
async function freshPage(): Promise<Page> {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (err) => errors.push(String(err)));
  await page.goto(`${baseUrl}/`);
  await page.waitForFunction(() => typeof window.loadDataModule === 'function');
  (page as Page & { errors: string[] }).errors = errors;
  return page;
}

/** Writes an older database with raw IndexedDB, as Dexie stored version N (native version N × 10). */
function createOldDatabase(page: Page, version: number, stores: Record<string, StoreDecl>, records: Record<string, unknown[]>) {
  return page.evaluate(
    ({ version, stores, records }) =>
      new Promise<void>((resolve, reject) => {
        const req = indexedDB.open('ZidevidadirUD', version * 10);
        req.onupgradeneeded = () => {
          const idb = req.result;
          for (const [name, decl] of Object.entries(stores)) {
            const store = idb.createObjectStore(name, { keyPath: 'id', autoIncrement: true });
            for (const [index, keyPath] of Object.entries(decl.indexes)) store.createIndex(index, keyPath);
            for (const record of records[name] ?? []) store.add(record);
          }
        };
        req.onsuccess = () => {
          req.result.close();
          resolve();
        };
        req.onerror = () => reject(req.error);
        req.onblocked = () => reject(new Error('blocked'));
      }),
    { version, stores, records },
  );
}

type Contents = { verno: number; nativeVersion: number; stores: string[]; records: Record<string, unknown[]>; layout: Record<string, Record<string, unknown>> };

/** Loads the program's data module and reads back everything the database holds. */
function openWithProgram(page: Page): Promise<Contents> {
  return page.evaluate(async () => {
    await window.loadDataModule();
    const { db } = window.dataModule;
    const idb = db.backendDB();
    const stores = Array.from(idb.objectStoreNames).sort();
    const tx = idb.transaction(stores, 'readonly');
    const layout: Record<string, Record<string, unknown>> = {};
    for (const name of stores) {
      const store = tx.objectStore(name);
      layout[name] = Object.fromEntries(Array.from(store.indexNames).map((ix) => [ix, store.index(ix).keyPath]));
    }
    const records: Record<string, unknown[]> = {};
    for (const name of stores) records[name] = await db.table(name).toArray();
    return { verno: db.verno, nativeVersion: idb.version, stores, records, layout };
  });
}

const STANDARD_ADDED = [
  { code: 'КДС', description: 'Длительные свидания (КДС)', startTime: '', endTime: '', totalHours: 0, nightHours: 0, weekendHours: 0 },
  { code: 'О', description: 'Отпуск', totalHours: 0, nightHours: 0, weekendHours: 0 },
];

const ADDED_ON_OPEN = new Set(['shiftRules', 'products', 'dishes', 'lossCoefficients']);

describe('opening an older database in Chromium', () => {
  it.each(OLD_VERSIONS)('raises version %i to 7 with every record intact', async (version, stores) => {
    const page = await freshPage();
    const records = Object.fromEntries(Object.keys(stores).map((s) => [s, FIXTURE[s]]));
    await createOldDatabase(page, version, stores, records);

    const after = await openWithProgram(page);
    expect(after.verno).toBe(7);
    expect(after.nativeVersion).toBe(70);
    expect(after.stores).toEqual(ALL_STORES_V7);
    expect(after.layout.schedules).toMatchObject({ '[year+month+workerId]': ['year', 'month', 'workerId'] });
    expect(after.layout.savedWeeklyMenus).toEqual({
      weekStartDate: 'weekStartDate', '[year+month]': ['year', 'month'], weekNumber: 'weekNumber', createdAt: 'createdAt',
    });

    // The shift-code check and the meal-plan seeding add records after the old ones; the old ones stay as they were.
    for (const store of ALL_STORES_V7) {
      const expected = store === 'shiftRules' ? FIXTURE.shiftRules : (records[store] ?? []);
      const actual = ADDED_ON_OPEN.has(store) ? after.records[store].slice(0, expected.length) : after.records[store];
      expect(actual, store).toEqual(expected);
    }
    // The start-up check only adds the two codes these versions lacked.
    const added = after.records.shiftRules.slice(FIXTURE.shiftRules.length).map((r) => ({ ...(r as object), id: undefined }));
    expect(added).toEqual(STANDARD_ADDED.map((r) => ({ ...r, id: undefined })));

    // Indexed look-ups and tracked writes work on the raised database, and it stays raised.
    const check = await page.evaluate(async () => {
      const m = window.dataModule;
      const row = await m.sbSchedules.first({ year: 2024, month: 12, workerId: 5 });
      await m.sbWorkers.update(5, { notes: 'после обновления' });
      return { row, pending: await m.getPendingCount() };
    });
    expect(check.row).toEqual(FIXTURE.schedules[1]);
    expect(check.pending).toBe((records.syncQueue?.length ?? 0) + 1);

    await page.reload();
    const reopened = await openWithProgram(page);
    expect(reopened.verno).toBe(7);
    expect(reopened.records.workers[1]).toEqual({ ...FIXTURE.workers[1], notes: 'после обновления' });
    expect(reopened.records.shiftRules).toEqual(after.records.shiftRules);
    expect((page as Page & { errors: string[] }).errors).toEqual([]);
    await page.context().close();
  });

  it('creates a new database with the seven standard codes and an empty queue', async () => {
    const page = await freshPage();
    const after = await openWithProgram(page);
    expect(after.verno).toBe(7);
    expect(after.stores).toEqual(ALL_STORES_V7);
    expect(after.records.shiftRules.map((r) => (r as { code: string }).code)).toEqual(['1', '2', '3', 'В', 'Б', 'КДС', 'О']);
    expect(after.records.syncQueue).toEqual([]);
    await page.context().close();
  });
});
