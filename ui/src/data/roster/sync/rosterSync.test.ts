import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../../database';
import { createTrackedLayer, type TrackedLayer } from '../../tracked';
import { createRosterSync, EMPTY_SERVER_WARNING, PULL_FAILED, type RosterSync } from './rosterSync';
import { LAST_PULLED_TOKEN_KEY, LAST_SYNC_TIME_KEY } from './syncKeys';
import { startStubBackend, type StubBackend } from './stubBackend';

let stub: StubBackend;
let db: ZidevidadirDb;
let t: TrackedLayer;
let sync: RosterSync;
let refreshes: number;
let counter = 0;
const realFetch = globalThis.fetch;

beforeAll(async () => {
  stub = await startStubBackend();
});
afterAll(() => stub.close());

beforeEach(async () => {
  // The page calls the backend by relative address; here the stub stands for the site's origin.
  vi.stubGlobal('fetch', (input: string, init?: RequestInit) => realFetch(new URL(input, stub.origin), init));
  stub.requests.length = 0;
  stub.answers.push = { body: { success: true, serverUpdatedAt: 'push-1' } };
  stub.answers.pull = { body: {} };
  stub.answers.check = { body: { serverUpdatedAt: 'server-1' } };
  localStorage.clear();
  db = createDatabase(`sync-${++counter}`, undefined, { seedMealPlan: false });
  await db.open();
  t = createTrackedLayer(db, () => {});
  refreshes = 0;
  sync = createRosterSync(db, { notify: () => refreshes++ });
});

afterEach(() => {
  db.close();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  delete window.velortHost;
});

const pushedItems = () => stub.requests.filter((r) => r.method === 'POST').flatMap((r) => (r.body as { items: unknown[] }).items);
const cloudWorker = (id: number, name: string, extra: Record<string, unknown> = {}) =>
  ({ id, user_id: 'u1', name, is_active: true, status: 'Активен', weekly_hours: 40, ...extra });

describe('push', () => {
  it('sends one item with the latest record for three edits of one worker, then empties the queue', async () => {
    const id = await t.sbWorkers.add({ name: 'Иванов И. И.', isActive: true, notes: 'только здесь', orderIndex: 3 });
    await t.sbWorkers.update(id, { position: 'повар' });
    await t.sbWorkers.update(id, { position: 'пекарь', weeklyHours: 36 });
    const progress: string[] = [];

    const result = await sync.uploadToCloud((p) => progress.push(p.phase));

    expect(result).toEqual({ success: 1, failed: 0, errors: [] });
    expect(stub.requests).toHaveLength(1);
    expect(stub.requests[0]).toMatchObject({ method: 'POST', url: '/api/raznoryadka/sync', contentType: 'application/json' });
    expect(pushedItems()).toEqual([{
      table: 'workers', cloudTable: 'raz_workers', operation: 'upsert', recordId: id,
      cloudData: { id, user_id: '', name: 'Иванов И. И.', is_active: true, position: 'пекарь', weekly_hours: 36 },
    }]);
    expect(progress).toEqual(['Отправка изменений (1)...', 'Синхронизация завершена']);
    expect(await db.syncQueue.count()).toBe(0);
    expect(localStorage.getItem(LAST_SYNC_TIME_KEY)).toBe('push-1');
    expect(localStorage.getItem(LAST_PULLED_TOKEN_KEY)).toBe('push-1');
  });

  it('drops the schedule rows and queued changes of a worker that no longer exists', async () => {
    const kept = await t.sbWorkers.add({ name: 'Остался' });
    const gone = await t.sbWorkers.add({ name: 'Удален' });
    await t.sbSchedules.add({ workerId: kept, year: 2026, month: 5, days: { '1': '1' } });
    const orphan = await t.sbSchedules.add({ workerId: gone, year: 2026, month: 5, days: { '1': '2' } });
    await db.workers.delete(gone); // gone by a path that did not clean up after it
    await db.syncQueue.where('table').equals('workers').delete();

    await sync.uploadToCloud();

    expect(pushedItems()).toEqual([expect.objectContaining({ table: 'schedules', cloudData: expect.objectContaining({ worker_id: kept }) })]);
    expect(await db.schedules.get(orphan)).toBeUndefined();
  });

  it('sends deletions and stores outside the roster without server data', async () => {
    const id = await t.sbWorkers.add({ name: 'Временный' });
    await t.sbWorkers.delete(id);
    await t.syncedDb.add('products', { name: 'Мука' });
    await sync.uploadToCloud();
    expect(pushedItems()).toEqual([
      { table: 'workers', cloudTable: 'raz_workers', operation: 'delete', recordId: id, cloudData: null },
      { table: 'products', operation: 'upsert', recordId: expect.any(Number), cloudData: null },
    ]);
  });

  it.each([
    ['a server error status', { status: 500, body: { error: 'x' } }, 'Ошибка сервера: 500', true],
    ['an answer that is not a success', { body: { success: false, error: 'Квота исчерпана' } }, 'Квота исчерпана', true],
    ['a success flag missing', { body: {} }, 'Ошибка синхронизации', true],
    ['nobody signed in', { status: 401 }, 'Ошибка сервера: 401', false],
  ])('keeps the whole queue after %s', async (_, answer, error, logged) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    stub.answers.push = answer;
    await t.sbWorkers.add({ name: 'А' });
    await t.sbHolidays.add({ year: 2026, month: 1, day: 1, isHoliday: true });

    expect(await sync.uploadToCloud()).toEqual({ success: 0, failed: 2, errors: [error] });
    expect(await db.syncQueue.count()).toBe(2);
    expect(localStorage.getItem(LAST_SYNC_TIME_KEY)).toBeNull();
    expect(log.mock.calls.length > 0).toBe(logged);
  });

  it('reports an unreachable server as a network error and keeps the queue', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.stubGlobal('fetch', () => Promise.reject(new TypeError('fetch failed')));
    await t.sbWorkers.add({ name: 'А' });
    expect(await sync.uploadToCloud()).toEqual({ success: 0, failed: 1, errors: ['Ошибка сети'] });
    expect(await db.syncQueue.count()).toBe(1);
  });

  it('keeps a change made while the request was under way', async () => {
    const id = await t.sbWorkers.add({ name: 'Первый' });
    vi.stubGlobal('fetch', async (input: string, init?: RequestInit) => {
      await t.sbWorkers.update(id, { position: 'изменено во время отправки' });
      return realFetch(new URL(input, stub.origin), init);
    });
    await sync.uploadToCloud();
    const left = await db.syncQueue.toArray();
    expect(left).toHaveLength(1);
    expect(left[0].data).toMatchObject({ position: 'изменено во время отправки' });
  });
});

describe('pull', () => {
  it('replaces the stores the server sent, keeps those it sent empty, and converts the records', async () => {
    await t.sbHolidays.add({ year: 2026, month: 5, day: 1, isHoliday: true });
    await db.syncQueue.clear();
    stub.answers.pull = { body: {
      serverUpdatedAt: 'server-7',
      workers: [cloudWorker(10, 'Петров П. П.', { birth_year: '1980', hire_date: '2025-01-10' })],
      schedules: [
        { id: 5, user_id: 'u1', worker_id: 10, year: 2026, month: 5, days: { 1: '1', 2: 8 } },
        { id: 6, user_id: 'u1', worker_id: 99, year: 2026, month: 5, days: { 1: '1' } },
      ],
      shiftRules: [{ id: 3, code: '1', total_hours: 11, start_time: '08:00', end_time: '20:00' }],
      holidays: [],
      timesheetSnapshots: [{ id: 2, year: 2026, month: 5, version: 0, name: '0 (Версия 0)', created_at: '2026-05-31T10:00:00Z', data: [] }],
    } };
    const phases: string[] = [];

    expect(await sync.downloadFromCloud((p) => phases.push(`${p.phase} ${p.current}/${p.total}`))).toBe('pulled');

    expect(await db.workers.toArray()).toEqual([{ id: 10, name: 'Петров П. П.', isActive: true, status: 'Активен', weeklyHours: 40, birthYear: 1980, hireDate: '2025-01-10', group: '1' }]);
    expect(await db.schedules.toArray()).toEqual([{ id: 5, workerId: 10, year: 2026, month: 5, days: { 1: '1', 2: '8' } }]);
    expect(await db.holidays.toArray()).toEqual([expect.objectContaining({ year: 2026, month: 5, day: 1 })]);
    expect(await db.timesheetSnapshots.get(2)).toMatchObject({ createdAt: '2026-05-31T10:00:00Z', version: 0 });
    expect(await db.scheduleSnapshots.count()).toBe(0);
    expect(await db.syncQueue.count()).toBe(0);
    expect(localStorage.getItem(LAST_PULLED_TOKEN_KEY)).toBe('server-7');
    expect(phases).toEqual(['Скачивание данных с сервера... 1/2', 'Синхронизация с локальной базой... 2/2']);
    expect(refreshes).toBe(1);
  });

  it('loses the local-only fields of a pulled shift rule', async () => {
    const id = await t.sbShiftRules.add({ code: 'Р', totalHours: 8, subtractFromNorm: true });
    await db.syncQueue.clear();
    stub.answers.pull = { body: { workers: [cloudWorker(1, 'А')], shiftRules: [{ id, code: 'Р', total_hours: 8 }] } };
    await sync.downloadFromCloud();
    expect(await db.shiftRules.toArray()).toEqual([{ id, code: 'Р', totalHours: 8 }]);
  });

  it('lays a change not yet sent over the pulled records, then sends it', async () => {
    const id = await t.sbWorkers.add({ name: 'Сидоров С. С.', position: 'новая должность' });
    stub.answers.pull = { body: { workers: [cloudWorker(id, 'Сидоров С. С.', { position: 'старая должность' }), cloudWorker(id + 1, 'Другой')] } };

    await sync.downloadFromCloud();

    expect(await db.workers.get(id)).toMatchObject({ position: 'новая должность' });
    expect(await db.workers.get(id + 1)).toMatchObject({ name: 'Другой' });
    expect(pushedItems()).toEqual([expect.objectContaining({ recordId: id, cloudData: expect.objectContaining({ position: 'новая должность' }) })]);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('refuses a server without workers while this computer has some', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await t.sbWorkers.add({ name: 'Местный' });
    stub.answers.pull = { body: { workers: [], holidays: [{ id: 1, year: 2026, month: 1, day: 1 }] } };
    expect(await sync.downloadFromCloud()).toBe('kept');
    expect(warn).toHaveBeenCalledWith(EMPTY_SERVER_WARNING);
    expect(await db.workers.count()).toBe(1);
    expect(await db.holidays.count()).toBe(0);
  });

  it.each([
    ['an error status', { status: 500 }],
    ['a list that is not a list', { body: { workers: { id: 1 } } }],
    ['a record without a key', { body: { workers: [{ name: 'Без ключа' }] } }],
    ['a record of the wrong type', { body: { workers: [cloudWorker(1, 'А')], schedules: [{ id: 1, worker_id: 1, year: 2026, month: 13, days: {} }] } }],
  ])('changes nothing and fails on %s', async (_, answer) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await t.sbWorkers.add({ name: 'Местный' });
    stub.answers.pull = answer;
    await expect(sync.downloadFromCloud()).rejects.toThrow(PULL_FAILED);
    expect((await db.workers.toArray()).map((w) => w.name)).toEqual(['Местный']);
    expect(refreshes).toBe(0);
  });

  it('ends quietly when nobody is signed in', async () => {
    const log = vi.spyOn(console, 'error');
    stub.answers.pull = { status: 401 };
    expect(await sync.downloadFromCloud()).toBe('unauthorized');
    expect(log).not.toHaveBeenCalled();
  });
});

describe('check', () => {
  it('pulls nothing while the server token equals the stored one; with force it pushes and pulls', async () => {
    localStorage.setItem(LAST_PULLED_TOKEN_KEY, 'server-1');
    await t.sbWorkers.add({ name: 'А' });
    stub.answers.pull = { body: { workers: [cloudWorker(1, 'А')] } };

    expect(await sync.checkAndPullIfNeeded()).toBe(false);
    expect(stub.requests.map((r) => `${r.method} ${r.url}`)).toEqual(['GET /api/raznoryadka/sync?check=1']);

    stub.requests.length = 0;
    expect(await sync.checkAndPullIfNeeded(undefined, true)).toBe(true);
    expect(stub.requests.map((r) => `${r.method} ${r.url}`)).toEqual([
      'GET /api/raznoryadka/sync?check=1', 'POST /api/raznoryadka/sync', 'GET /api/raznoryadka/sync',
    ]);
  });

  it('pulls when the server changed, and not without a server time unless forced', async () => {
    localStorage.setItem(LAST_PULLED_TOKEN_KEY, 'server-0');
    stub.answers.pull = { body: { serverUpdatedAt: 'server-1', workers: [cloudWorker(1, 'А')] } };
    expect(await sync.checkAndPullIfNeeded()).toBe(true);
    expect(await db.workers.count()).toBe(1);

    stub.answers.check = { body: {} };
    expect(await sync.checkAndPullIfNeeded()).toBe(false);
  });

  it.each([
    ['nobody signed in', { status: 401 }],
    ['a server error', { status: 503 }],
  ])('gives false on %s', async (_, answer) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    stub.answers.check = answer;
    expect(await sync.checkAndPullIfNeeded(undefined, true)).toBe(false);
    expect(stub.requests).toHaveLength(1);
  });

  it('takes a site answering its own page for one without a backend, quietly', async () => {
    const log = vi.spyOn(console, 'error');
    stub.answers.check = { raw: { contentType: 'text/html; charset=utf-8', text: '<!doctype html><title>Velort</title>' } };
    expect(sync.backendState()).toBe('unknown');
    expect(await sync.checkAndPullIfNeeded(undefined, true)).toBe(false);
    expect(sync.backendState()).toBe('absent');
    expect(log).not.toHaveBeenCalled();
    stub.answers.check = { body: { serverUpdatedAt: 'x' } };
    stub.answers.pull = { body: { workers: [cloudWorker(1, 'А')] } };
    await sync.checkAndPullIfNeeded();
    expect(sync.backendState()).toBe('answered');
  });

  it('makes no request while offline', async () => {
    const offline = createRosterSync(db, { isOnline: () => false });
    expect(await offline.checkAndPullIfNeeded(undefined, true)).toBe(false);
    expect(stub.requests).toEqual([]);
  });

  it('synchronising now reports a failed push instead of success', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await t.sbWorkers.add({ name: 'А' });
    stub.answers.push = { status: 502 };
    await expect(sync.syncNow()).rejects.toThrow('Ошибка сервера: 502');
    stub.answers.check = { status: 401 };
    await expect(sync.syncNow()).rejects.toThrow('Войдите в учетную запись');
  });
});

describe('inside the desktop program', () => {
  it('makes no request at all and the queue only grows', async () => {
    window.velortHost = { invoke: async () => null, listen: () => () => {} };
    const desktop = createRosterSync(db);
    await t.sbWorkers.add({ name: 'А' });
    const before = await desktop.getPendingCount();

    expect(await desktop.uploadToCloud()).toEqual({ success: 0, failed: 0, errors: [] });
    expect(await desktop.downloadFromCloud()).toBe('skipped');
    expect(await desktop.checkAndPullIfNeeded(undefined, true)).toBe(false);
    await t.sbWorkers.add({ name: 'Б' });

    expect(stub.requests).toEqual([]);
    expect(await desktop.getPendingCount()).toBe(before + 1);
  });
});
