// Damaged records in the stores, as another program or an old version could have left them: each is set aside
// on reading (kept in the store, named once), and every other record still reaches the page.
import { beforeEach, describe, expect, it } from 'vitest';
import { db, sbSchedules, sbWorkers } from './db';
import { forgetSetAside, recordProblem, setAsideRecords } from './setAside';

beforeEach(async () => {
  await db.open();
  await Promise.all([db.workers.clear(), db.schedules.clear()]);
  forgetSetAside(setAsideRecords());
});

describe('reading stores with damaged records', () => {
  it('hands the readable workers and schedules to the page and sets the others aside, untouched', async () => {
    await db.table('workers').bulkAdd([
      { id: 1, name: 'Целый Ц. Ц.', hireDate: '2025-01-10' },
      { id: 2, name: 'Битый Б. Б.', hireDate: { year: 2025 } },
      { id: 'abc', name: 'Ключев К. К.' },
      // Stored by an earlier version: implausible, refused on writing, but shown so that it can be corrected.
      { id: 3, name: 'Давний Д. Д.', birthYear: 99999 },
    ]);
    await db.table('schedules').bulkAdd([
      { id: 1, workerId: 1, year: 2026, month: 6, days: { 1: '1' } },
      { id: 2, workerId: 1, year: 2026, month: 6, days: 'текст' },
      { id: 3, workerId: 1, year: 2026, month: 6, days: { 2: { x: 1 } } },
      { id: 4, workerId: 1, year: 2026, month: 6, days: null },
      { id: 5, workerId: '1', year: 2026, month: 6, days: {} },
    ]);

    expect((await sbWorkers.toArray()).map((w) => w.id)).toEqual([1, 3]);
    expect((await sbSchedules.where({ year: 2026, month: 6 })).map((s) => s.id)).toEqual([1]);
    expect(setAsideRecords().map((r) => [r.store, r.key, r.problem])).toEqual([
      ['workers', 2, 'поле «hireDate» должно быть текстом'],
      ['workers', 'abc', 'поле «id» должно быть положительным целым числом'],
      ['schedules', 2, 'поле «days» должно быть объектом «день → текст ячейки»'],
      ['schedules', 3, 'поле «days.2» должно быть текстом'],
      ['schedules', 4, 'поле «days» обязательно'],
      ['schedules', 5, 'поле «workerId» должно быть положительным целым числом'],
    ]);
    // Reading again names nothing twice; the damaged records are still stored.
    await sbWorkers.toArray();
    expect(setAsideRecords()).toHaveLength(6);
    expect(await db.table('workers').count()).toBe(4);
  });

  it.each<[string, string, unknown, string | null]>([
    ['a dish with a null ingredient', 'dishes', { id: 1, name: 'Каша', ingredients: [{ productId: 1, mass_brutto: 10 }, null] }, 'ингредиент №2 пуст или не является записью'],
    ['a dish without ingredients', 'dishes', { id: 1, name: 'Чай' }, null],
    ['a saved week with null menus', 'savedWeeklyMenus', { id: 1, weekStartDate: '2026-06-01', menus: null }, 'поле «menus» должно быть объектом «норма → дни»'],
    ['a saved week with a null day', 'savedWeeklyMenus', { id: 1, menus: { n1: [null] } }, 'меню нормы «n1» повреждено'],
    ['a sound saved week', 'savedWeeklyMenus', { id: 1, menus: { n1: [{ date: '2026-06-01' }] } }, null],
  ])('%s', (_, store, record, problem) => {
    expect(recordProblem(store, record)).toBe(problem);
  });
});
