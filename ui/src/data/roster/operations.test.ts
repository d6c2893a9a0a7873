// The roster's record operations against the real database layer (fake IndexedDB): every rule of status and
// dates, whole-or-nothing actions, and one "zarn-refresh-data" per action, after its commit.
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { db, sbHolidays, sbScheduleSnapshots, sbSchedules, sbShiftRules, sbWorkers } from '../db';
import { REFRESH_DATA_EVENT } from '../events';
import type { Worker } from '../records';
import { clearDemoData, DEMO_WORKERS_NAMES, seedDemoData } from './demo';
import { rosterRulesReady } from './rules';
import {
  dropSavedEdits,
  freezeScheduleVersion,
  objectRangeEdits,
  previousMonthEdits,
  saveScheduleEdits,
  toggleHoliday,
} from './schedules';
import { saveShiftRule } from './shiftRules';
import {
  deleteWorker,
  dismissWorker,
  loadWorkers,
  newWorkerCard,
  quickEditWorker,
  rehireCard,
  saveWorkerCard,
  transferWorker,
} from './workers';

let refreshes: { storedWorkers: number }[] = [];
const onRefresh = () => {
  // What a listening page would read at that moment: the data must already be committed.
  void db.workers.count().then((n) => refreshes.push({ storedWorkers: n }));
};

beforeAll(async () => {
  await rosterRulesReady;
  await db.open();
});

beforeEach(async () => {
  await Promise.all(['workers', 'schedules', 'holidays', 'scheduleSnapshots', 'syncQueue'].map((t) => db.table(t).clear()));
  refreshes = [];
  window.addEventListener(REFRESH_DATA_EVENT, onRefresh);
});

afterEach(() => window.removeEventListener(REFRESH_DATA_EVENT, onRefresh));

const settle = () => new Promise((r) => setTimeout(r, 20));
const person = (name: string, extra: Partial<Worker> = {}): Worker => ({
  name,
  position: 'Повар',
  workplace: 'ПИЩЕБЛОК',
  hireDate: '2025-01-01',
  status: 'Активен',
  isActive: true,
  weeklyHours: 40,
  ...extra,
});

describe('cards of the register', () => {
  it('saves a new card with the status rules and announces it once, after the commit', async () => {
    const id = await saveWorkerCard({
      ...newWorkerCard(new Date(2025, 2, 15)),
      name: ' Петров П. П. ',
      birthYear: '1985',
      weeklyHours: '36',
      fireDate: '2025-03-01',
    });
    await settle();
    expect(await sbWorkers.get(id)).toMatchObject({
      name: 'Петров П. П.',
      birthYear: 1985,
      weeklyHours: 36,
      hireDate: '2025-03-01',
      status: 'Активен',
      isActive: true,
      fireDate: '',
      category: 'не состоит',
      cellNumber: 'хо',
    });
    expect(await sbWorkers.get(id)).not.toHaveProperty('group');
    expect(refreshes).toEqual([{ storedWorkers: 1 }]);
  });

  it('a transfer makes the new post a new record, and a second save updates that record', async () => {
    const id = await sbWorkers.add(person('Сидоров С. С.', { weeklyHours: 36, crimeArticle: 'ст. 158' }));
    const card = { ...(await sbWorkers.get(id))!, status: 'Переведен' as const, transferDate: '2025-03-20', newPosition: 'Пекарь', newWorkplace: 'ХЛЕБОПЕКАРНЯ' };
    await saveWorkerCard(card, id);
    const old = (await sbWorkers.get(id))!;
    expect(old).toMatchObject({ status: 'Переведен', isActive: false, fireDate: '' });
    const created = (await sbWorkers.get(old.transferredToId!))!;
    expect(created).toMatchObject({
      name: 'Сидоров С. С.', group: '1', position: 'Пекарь', workplace: 'ХЛЕБОПЕКАРНЯ', hireDate: '2025-03-20',
      status: 'Активен', isActive: true, transferredFromId: id, weeklyHours: 36, crimeArticle: 'ст. 158',
    });
    await saveWorkerCard({ ...card, newPosition: 'Повар', transferDate: '2025-03-21' }, id);
    expect(await sbWorkers.count()).toBe(2);
    expect(await sbWorkers.get(old.transferredToId!)).toMatchObject({ position: 'Повар', hireDate: '2025-03-21' });
  });

  it('a new card saved as transferred adds the card and its new post, linked both ways', async () => {
    const id = await saveWorkerCard({ name: 'Новиков Н. Н.', workplace: 'КОТЕЛЬНАЯ', status: 'Переведен', transferDate: '2025-04-01', newPosition: 'Кочегар' });
    const card = (await sbWorkers.get(id))!;
    expect(card.isActive).toBe(false);
    expect(await sbWorkers.get(card.transferredToId!)).toMatchObject({ transferredFromId: id, workplace: 'КОТЕЛЬНАЯ', weeklyHours: 40 });
  });

  it('a re-hire adds a new record that follows the dismissed one', async () => {
    const id = await sbWorkers.add(person('Орлов О. О.', { status: 'Уволен', isActive: false, fireDate: '2025-02-10', crimeArticle: 'ст. 1' }));
    const card = rehireCard((await sbWorkers.get(id))!, new Date(2025, 5, 3));
    expect(card).toMatchObject({ crimeArticle: '', hireDate: '2025-06-01', status: 'Активен', transferredFromId: id });
    const newId = await saveWorkerCard(card);
    expect(newId).not.toBe(id);
    expect(await sbWorkers.get(newId)).toMatchObject({ group: '1', transferredFromId: id, isActive: true });
  });

  it('an action that fails midway writes nothing, queues nothing and announces nothing', async () => {
    const id = await sbWorkers.add(person('Сидоров С. С.'));
    await settle();
    refreshes = [];
    const queued = await db.syncQueue.count();
    const card = { ...(await sbWorkers.get(id))!, status: 'Переведен' as const, transferDate: '2025-03-20', newPosition: 'Пекарь', notes: { bad: true } as unknown as string };
    await expect(saveWorkerCard(card, id)).rejects.toThrow('«notes»');
    await settle();
    expect(await sbWorkers.count()).toBe(1);
    expect(await db.syncQueue.count()).toBe(queued);
    expect(refreshes).toEqual([]);
  });
});

describe('the grid dialogs', () => {
  it('transfers from a day: new record from that day, the norm goes along, the old one closed', async () => {
    const id = await sbWorkers.add(person('Козлов К. К.', { weeklyHours: 24 }));
    await expect(transferWorker(id, '2025-03-20', { newWorkplace: ' ', newPosition: 'Пекарь' })).rejects.toThrow('Заполните все поля перевода!');
    const newId = await transferWorker(id, '2025-03-20', { newWorkplace: 'хлебопекарня', newPosition: 'Пекарь' });
    expect(await sbWorkers.get(id)).toMatchObject({ status: 'Переведен', transferDate: '2025-03-20', newWorkplace: 'ХЛЕБОПЕКАРНЯ', isActive: false, transferredToId: newId });
    expect(await sbWorkers.get(newId)).toMatchObject({ hireDate: '2025-03-20', workplace: 'ХЛЕБОПЕКАРНЯ', weeklyHours: 24, group: '1', birthYear: 1990 });
  });

  it('dismisses and quick-edits with the status rules', async () => {
    const id = await sbWorkers.add(person('Лебедев Л. Л.', { transferDate: '2025-01-05', newPosition: 'x' }));
    await dismissWorker(id, '2025-03-20');
    expect(await sbWorkers.get(id)).toMatchObject({ status: 'Уволен', fireDate: '2025-03-20', isActive: false });
    await expect(quickEditWorker(id, { name: ' ', workplace: 'А', position: 'Б', hireDate: '', status: 'Активен' })).rejects.toThrow('Заполните обязательные поля!');
    await quickEditWorker(id, { name: ' Лебедев Л. Л. ', workplace: 'котельная', position: 'Кочегар', hireDate: '2025-01-01', status: 'Активен' });
    const w = (await sbWorkers.get(id))!;
    expect(w).toMatchObject({ name: 'Лебедев Л. Л.', workplace: 'КОТЕЛЬНАЯ', status: 'Активен', isActive: true });
    expect(w).not.toHaveProperty('fireDate');
    expect(w).not.toHaveProperty('transferDate');
    await deleteWorker(id);
    expect(await sbWorkers.count()).toBe(0);
  });

  it('repairs records on load and writes the repairs back', async () => {
    const a = await db.workers.add({ name: 'А', status: '' as never, isActive: false, hireDate: 'следств.' });
    const b = await db.workers.add({ name: 'Б', status: 'Активен', isActive: true, hireDate: '2025-03-01', fireDate: '2025-02-20' });
    const c = await db.workers.add({ name: 'В', status: 'Уволен', isActive: false, hireDate: ' 01.02.2025', fireDate: '2025-02-20' });
    const plain = await loadWorkers();
    expect(plain.find((w) => w.id === a)).toMatchObject({ status: 'Активен', isActive: true, hireDate: '' });
    expect(plain.find((w) => w.id === b)!.fireDate).toBe('2025-02-20');
    expect(plain.find((w) => w.id === c)).toMatchObject({ hireDate: '2025-02-01', status: 'Уволен' });
    const grid = await loadWorkers({ clearReactivatedFireDate: true });
    expect(grid.find((w) => w.id === b)!.fireDate).toBe('');
  });
});

describe('schedules', () => {
  it('saves the buffer merged into the stored rows in one action; newer keystrokes stay buffered', async () => {
    const id = await sbWorkers.add(person('А'));
    await sbSchedules.add({ workerId: id, year: 2025, month: 3, days: { '1': '1', '2': '2' } });
    await settle();
    refreshes = [];
    const saved = await saveScheduleEdits(2025, 3, { [id]: { '2': ' В ', '3': '1 = КОТЕЛЬНАЯ' }, 999: { '1': '3' } });
    await settle();
    expect((await sbSchedules.first({ year: 2025, month: 3, workerId: id }))!.days).toEqual({ '1': '1', '2': 'В', '3': '1 = КОТЕЛЬНАЯ' });
    expect(await sbSchedules.first({ year: 2025, month: 3, workerId: 999 })).toMatchObject({ days: { '1': '3' } });
    expect(refreshes).toHaveLength(1);
    // Typed while saving: day 3 changed again, day 4 is new.
    const buffer: Record<string, Record<string, string>> = { [id]: { '2': ' В ', '3': '2', '4': 'Б' }, 999: { '1': '3' } };
    expect(dropSavedEdits(buffer, saved)).toEqual({ [id]: { '3': '2', '4': 'Б' } });
  });

  it('copies the previous month for the active days, leaving out absences and markers', async () => {
    const id = await sbWorkers.add(person('А', { status: 'Уволен', isActive: false, fireDate: '2025-03-10' }));
    expect(await previousMonthEdits(2025, 3, [(await sbWorkers.get(id))!])).toBeNull();
    await sbSchedules.add({ workerId: id, year: 2025, month: 2, days: { '1': '1', '2': 'Б', '3': 'О', '4': 'КДС', '5': 'П', '9': '2', '11': '1', '28': '3' } });
    expect(await previousMonthEdits(2025, 3, [(await sbWorkers.get(id))!])).toEqual({ [id]: { '1': '1', '9': '2' } });
    // January takes December of the year before.
    await sbSchedules.add({ workerId: id, year: 2024, month: 12, days: { '31': '1' } });
    const w = { ...(await sbWorkers.get(id))!, status: 'Активен' as const, fireDate: '' };
    expect(await previousMonthEdits(2025, 1, [w])).toEqual({ [id]: { '31': '1' } });
  });

  it('sends a person to an object for a range of active days', () => {
    const w = person('А', { id: 1, hireDate: '2025-03-03' });
    const shown = ['1', '', '', '2', 'П', '3 = БПК'];
    expect(objectRangeEdits(w, 2025, 3, 0, 6, 'КОТЕЛЬНАЯ', shown)).toEqual({ '3': '1 = КОТЕЛЬНАЯ', '4': '2 = КОТЕЛЬНАЯ', '6': '3 = КОТЕЛЬНАЯ' });
    expect(objectRangeEdits(w, 2025, 3, 6, 99, null, shown)['6']).toBe('3');
    expect(Object.keys(objectRangeEdits(w, 2025, 2, 27, 99, null, []))).toEqual([]);
  });

  it('toggles holidays and freezes numbered versions', async () => {
    expect(await toggleHoliday(2025, 3, 8)).toBe(true);
    expect(await sbHolidays.where({ year: 2025, month: 3 })).toMatchObject([{ day: 8, isHoliday: true }]);
    expect(await toggleHoliday(2025, 3, 8)).toBe(false);
    expect(await sbHolidays.count()).toBe(0);
    const base = { year: 2025, month: 3, schedules: { 1: { '1': '1' } }, workers: [], holidays: [], instData: {} };
    const first = await freezeScheduleVersion({ ...base, title: '' });
    const second = await freezeScheduleVersion({ ...base, title: '', compositionDate: '2025-02-28' });
    const titled = await freezeScheduleVersion({ ...base, title: 'К 20 числу' });
    expect([first.name, second.name, titled.name]).toEqual(['0 (Первичный)', '1 (Корректировочный №1)', 'К 20 числу (Версия 2)']);
    expect((await sbScheduleSnapshots.get(second.id!))!.data.compositionDate).toBe('2025-02-28');
  });
});

describe('shift rules', () => {
  it('computes night hours from the times and mirrors the total into the weekend hours', async () => {
    const id = await saveShiftRule({ code: '4', description: 'Ночная короткая', startTime: '22:00', endTime: '06:00', lunchStart: '', totalHours: '0', subtractFromNorm: false });
    expect(await sbShiftRules.get(id)).toEqual({ id, code: '4', description: 'Ночная короткая', startTime: '22:00', endTime: '06:00', totalHours: 8, nightHours: 8, weekendHours: 8, subtractFromNorm: false });
    await saveShiftRule({ code: '4', description: 'Этап', startTime: '', endTime: '', totalHours: '7,5', subtractFromNorm: true }, id);
    const edited = (await sbShiftRules.get(id))!;
    expect(edited).toMatchObject({ totalHours: 7.5, weekendHours: 7.5, nightHours: 8, subtractFromNorm: true });
    expect(edited).not.toHaveProperty('startTime');
  });
});

describe('the demo squad', () => {
  it('seeds ten people with their shifts and removes only what it created', async () => {
    const realId = await sbWorkers.add(person('Котельников Иван Петрович', { notes: 'демонтаж котла' }));
    const namesakeId = await sbWorkers.add(person(DEMO_WORKERS_NAMES[0], { notes: 'настоящий человек' }));
    await sbSchedules.add({ workerId: realId, year: 2025, month: 3, days: { '1': '1' } });
    await sbSchedules.add({ workerId: namesakeId, year: 2025, month: 3, days: { '1': '2' } });

    expect(await seedDemoData(2025, 3)).toEqual({ success: true, count: 10 });
    expect(await sbWorkers.count()).toBe(12);
    expect(new Set(DEMO_WORKERS_NAMES).size).toBe(10);
    const demo = (await sbWorkers.toArray()).filter((w) => w.notes?.startsWith('Демо:'));
    expect(demo).toHaveLength(10);
    const tenth = demo.find((w) => w.name === DEMO_WORKERS_NAMES[9])!;
    expect(tenth.fireDate).toBe('2025-03-20');
    const row = await sbSchedules.first({ year: 2025, month: 3, workerId: tenth.id! });
    expect(row!.days['20']).toBe('3');
    expect(row!.days['21']).toBe('У');
    // Seeding again rewrites the demo's records instead of doubling them.
    await seedDemoData(2025, 3);
    expect(await sbWorkers.count()).toBe(12);
    // A demo person transferred by the user goes with the demo.
    await transferWorker(demo[0].id!, '2025-03-10', { newWorkplace: 'БПК', newPosition: 'Банщик' });
    await settle();

    refreshes = [];
    expect(await clearDemoData()).toBe(11);
    await settle();
    expect((await sbWorkers.toArray()).map((w) => w.id).sort()).toEqual([realId, namesakeId].sort());
    expect(await sbSchedules.first({ year: 2025, month: 3, workerId: realId })).toBeDefined();
    expect(await sbSchedules.first({ year: 2025, month: 3, workerId: namesakeId })).toBeDefined();
    expect(refreshes).toEqual([{ storedWorkers: 2 }]);
  });
});
