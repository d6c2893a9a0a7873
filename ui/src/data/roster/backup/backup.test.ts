// Backup and restore against the real database layer (fake IndexedDB): a backup round-trips every record with
// its key; a bad file, or a write that fails half-way, leaves every record as it was.
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { db, sbScheduleSnapshots } from '../../db';
import { REFRESH_DATA_EVENT } from '../../events';
import { ROSTER_STORE_NAMES } from '../../schema';
import { rosterRulesReady } from '../rules';
import { backupFileName, buildBackupBlob, collectBackup } from './createBackup';
import { BackupFormatError, MAX_BACKUP_BYTES, MAX_BACKUP_DEPTH, parseBackup, readBackupFile } from './readBackup';
import { restoreBackup } from './restoreBackup';

const snapshotOf = async () => {
  const out: Record<string, unknown[]> = {};
  for (const store of ROSTER_STORE_NAMES) out[store] = await db.table(store).toArray();
  return out;
};

let refreshes: number[] = [];
const onRefresh = () => { void db.workers.count().then((n) => refreshes.push(n)); };

beforeAll(async () => {
  await rosterRulesReady;
  await db.open();
});

beforeEach(async () => {
  await Promise.all([...ROSTER_STORE_NAMES, 'syncQueue'].map((t) => db.table(t).clear()));
  await db.workers.bulkAdd([
    { id: 7, name: 'Иванов Иван Иванович', status: 'Активен', isActive: true, weeklyHours: 40, hireDate: '2025-01-01' },
    { id: 12, name: 'Петров Пётр Петрович', status: 'Уволен', isActive: false, fireDate: '2025-03-10', weeklyHours: 36 },
  ]);
  await db.shiftRules.bulkAdd([{ id: 3, code: '1', totalHours: 11, nightHours: 0 }, { id: 4, code: 'В', totalHours: 0 }]);
  await db.schedules.bulkAdd([{ id: 40, workerId: 7, year: 2025, month: 3, days: { '1': '1', '2': 'В', '31': 'Б' } }]);
  await db.holidays.bulkAdd([{ id: 5, year: 2025, month: 3, day: 8, isHoliday: true }]);
  await db.timesheetSnapshots.bulkAdd([{ id: 2, year: 2025, month: 3, version: 0, name: '0', createdAt: '2025-04-01T08:00:00.000Z', data: [{ workerId: 7, total: 160 }] }]);
  await db.scheduleSnapshots.bulkAdd([{
    id: 9, year: 2025, month: 3, version: 1, name: 'Корр.', createdAt: '2025-03-15T08:00:00.000Z',
    data: { schedules: { '7': { '1': '1' } }, workers: [], holidays: [], instData: { institution: 'ФКУ ИК-1' }, compositionDate: '2025-02-28' },
  }]);
  refreshes = [];
  window.addEventListener(REFRESH_DATA_EVENT, onRefresh);
});

afterEach(() => {
  window.removeEventListener(REFRESH_DATA_EVENT, onRefresh);
  vi.restoreAllMocks();
});

const settle = () => new Promise((r) => setTimeout(r, 30));

describe('backup round trip', () => {
  it('restores exactly the backed-up records with their keys, one upsert each, one refresh after commit', async () => {
    const before = await snapshotOf();
    const text = JSON.stringify(await collectBackup(new Date('2025-04-02T23:30:00Z')), null, 2);

    // Changes made after the backup: all of them must be gone after the restore.
    await db.workers.add({ name: 'Сидоров Сидор', status: 'Активен' });
    await db.workers.update(7, { name: 'Изменён' });
    await db.scheduleSnapshots.clear();
    await db.syncQueue.clear();

    await restoreBackup(parseBackup(text));
    await settle();

    expect(await snapshotOf()).toEqual(before);
    const queue = await db.syncQueue.toArray();
    const restoredCount = Object.values(before).reduce((n, list) => n + list.length, 0);
    expect(queue).toHaveLength(restoredCount);
    expect(queue.every((e) => e.operation === 'upsert')).toBe(true);
    expect(queue.filter((e) => e.table === 'workers').map((e) => e.recordId).sort((a, b) => a - b)).toEqual([7, 12]);
    // One refresh, fired when the restored records were already readable.
    expect(refreshes).toEqual([2]);
  });

  it('writes the file without indentation and reads that file back', async () => {
    const before = await snapshotOf();
    const { blob } = await buildBackupBlob();
    const text = await blob.text();
    expect(text).not.toMatch(/\n/);
    await db.workers.clear();
    await restoreBackup(await readBackupFile(blob));
    expect(await snapshotOf()).toEqual(before);
  });

  it('names the file with the UTC date', () => {
    expect(backupFileName(new Date('2025-04-02T23:30:00-03:00'))).toBe('backup_raznoryadka_2025-04-03.json');
  });
});

describe('backups of earlier versions', () => {
  it('reads numbers written as text, missing optional lists and fields, no version', async () => {
    const old = {
      workers: [{ id: '5', name: 'Кузнецов Олег', weeklyHours: '36', birthYear: '1990', isActive: 'true' }],
      shiftRules: [{ id: 1, code: 1, totalHours: '11,5' }],
      schedules: [{ id: 2, workerId: '5', year: '2024', month: '12', days: { 1: 1, 2: 'В' } }, { workerId: 5, year: 2024, month: 11 }],
      timesheetSnapshots: [{ year: 2024, month: 12, data: [] }],
    };
    await restoreBackup(parseBackup(JSON.stringify(old)));

    expect(await db.workers.toArray()).toEqual([{ id: 5, name: 'Кузнецов Олег', weeklyHours: 36, birthYear: 1990, isActive: true }]);
    expect(await db.shiftRules.toArray()).toEqual([{ id: 1, code: '1', totalHours: 11.5 }]);
    const rows = await db.schedules.where('[year+month+workerId]').equals([2024, 12, 5]).toArray();
    expect(rows.map((r) => r.days)).toEqual([{ '1': '1', '2': 'В' }]);
    expect(await db.schedules.count()).toBe(2);
    expect(await db.holidays.count()).toBe(0);
    expect((await db.timesheetSnapshots.toArray())[0]).toMatchObject({ version: 0, name: '' });
  });
});

describe('refused files change nothing', () => {
  const valid = () => ({ workers: [{ id: 1, name: 'А' }], shiftRules: [], schedules: [] });
  const nested = () => JSON.stringify(valid()).replace(/}$/, `,"holidays":${'['.repeat(100_000)}${']'.repeat(100_000)}}`);
  const cases: Array<[string, () => string, RegExp]> = [
    ['a truncated file', () => JSON.stringify(valid()).slice(0, 30), /повреждён или обрезан/],
    ['not JSON at all', () => 'PK\u0003\u0004 binary', /повреждён или обрезан/],
    ['a JSON list instead of a backup', () => '[1,2,3]', /Неверный формат/],
    ['no schedules', () => JSON.stringify({ workers: [], shiftRules: [] }), /^Неверный формат файла резервной копии\.$/],
    ['workers as an object', () => JSON.stringify({ ...valid(), workers: { a: 1 } }), /должно быть списком/],
    ['a schedule with a wrong-typed year', () => JSON.stringify({ ...valid(), schedules: [{ workerId: 1, year: 'давно', month: 1, days: {} }] }), /year/],
    ['a shift rule of 1e308 hours', () => JSON.stringify({ ...valid(), shiftRules: [{ id: 1, code: '1', totalHours: 1e308 }] }), /Запись №1 в «shiftRules» отклонена: поле «totalHours» должно быть числом часов от 0 до 24/],
    ['a birth year of 99999', () => JSON.stringify({ ...valid(), workers: [{ id: 1, name: 'А', birthYear: 99999 }] }), /поле «birthYear» должно быть целым числом от 1900 до 2100/],
    ['a worker without a name', () => JSON.stringify({ ...valid(), workers: [{ id: 1 }] }), /name/],
    ['a repeated key', () => JSON.stringify({ ...valid(), workers: [{ id: 1, name: 'А' }, { id: 1, name: 'Б' }] }), /повторяется/],
    ['a prototype key', () => '{"workers":[{"id":1,"name":"А","__proto__":{"isAdmin":true}}],"shiftRules":[],"schedules":[]}', /__proto__/],
    ['a constructor key deep inside', () => JSON.stringify({ ...valid(), scheduleSnapshots: [{ year: 2025, month: 1, version: 0, name: '', createdAt: '', data: { constructor: { prototype: 1 } } }] }), /constructor/],
    [`nesting deeper than ${MAX_BACKUP_DEPTH}`, nested, /вложенность/],
  ];

  it.each(cases)('refuses %s with a clear message', async (_name, text, message) => {
    const before = await snapshotOf();
    let error: unknown;
    try {
      await restoreBackup(parseBackup(text()));
    } catch (err) {
      error = err;
    }
    expect(error).toBeInstanceOf(BackupFormatError);
    expect((error as Error).message).toMatch(message);
    expect(await snapshotOf()).toEqual(before);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('refuses a file over the size limit before reading it', async () => {
    const file = { size: MAX_BACKUP_BYTES + 1, text: () => Promise.reject(new Error('read')) };
    await expect(readBackupFile(file)).rejects.toThrow(/слишком велик.*больше 256 МБ/);
  });

  it('rolls everything back when a write fails after the stores were emptied', async () => {
    const before = await snapshotOf();
    const backup = parseBackup(JSON.stringify(await collectBackup()));
    vi.spyOn(sbScheduleSnapshots, 'bulkAdd').mockRejectedValueOnce(new Error('диск заполнен'));

    await expect(restoreBackup(backup)).rejects.toThrow('диск заполнен');
    await settle();

    expect(await snapshotOf()).toEqual(before);
    expect(await db.syncQueue.count()).toBe(0);
    expect(refreshes).toEqual([]);
  });
});
