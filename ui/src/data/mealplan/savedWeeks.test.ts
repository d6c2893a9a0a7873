import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../database';
import { createTrackedLayer } from '../tracked';
import type { DayMenu } from '../../engine/mealplan';
import { isoWeekOf, saveGeneratedWeek, weeklyMenuRecord, type WeekToSave } from './savedWeeks';

const opened: ZidevidadirDb[] = [];
let counter = 0;
afterEach(() => opened.splice(0).forEach((d) => d.close()));

const day = (date: string, dishId: number): DayMenu => {
  const dish = { id: dishId, name: `Блюдо ${dishId}`, type: 'soup' as const, ingredients: [] };
  const n = { protein: 0, fat: 0, carb: 0, calories: 0 };
  return { date, breakfast: [dish], lunch: [dish, { ...dish, id: dishId + 1 }], dinner: [], breakfastNutrients: n, lunchNutrients: n, dinnerNutrients: n, nutrients: n, okgGrams: 0 };
};

function week(start: string, dishId: number): WeekToSave {
  const dates = Array.from({ length: 7 }, (_, i) => new Date(Date.UTC(+start.slice(0, 4), +start.slice(5, 7) - 1, +start.slice(8, 10) + i)).toISOString().slice(0, 10));
  return {
    startDate: start,
    headcount: { norm_205_1_ik: 120, norm_app_4: 0, norm_app_5: 30 },
    result: { menus: { norm_205_1_ik: dates.map((d) => day(d, dishId)) }, appliedSubstitutions: [] },
    breadSupplyMethod: 'baking',
    useDriedVegetables: false,
    fishDayOfWeek: 2,
    deliveries: [{ date: start, productId: 7, quantity_grams: 1000 }],
    normNames: [
      { id: 'norm_205_1_ik', name: 'Норма № 1' },
      { id: 'norm_app_4', name: 'Норма № 4' },
      { id: 'norm_app_5', name: 'Норма П5' },
    ],
  };
}

describe('saved weeks', () => {
  it.each([
    ['2026-12-14', 2026, 51, 'Неделя 51 (14.12 — 20.12)', 12],
    ['2026-12-28', 2026, 53, 'Неделя 53 (28.12 — 03.01)', 12],
    ['2027-01-04', 2027, 1, 'Неделя 1 (04.01 — 10.01)', 1],
  ])('names the week of %s by its ISO week', (start, year, weekNumber, title, month) => {
    expect(isoWeekOf(start)).toEqual({ year, week: weekNumber });
    const r = weeklyMenuRecord(week(start, 1));
    expect(r).toMatchObject({ year, weekNumber, title, month, totalHeadcount: 150 });
  });

  it('replaces the week of the same start, the layouts of its dates and the deliveries of its dates only', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    const db = createDatabase(`weeks-${++counter}`, undefined, { seedMealPlan: false });
    opened.push(db);
    await db.open();
    const layer = createTrackedLayer(db, () => {});
    await db.table('deliveries').bulkAdd([
      { date: '2026-11-01', productId: 3, quantity_grams: 5 },
      { date: '2026-12-16', productId: 4, quantity_grams: 9 },
    ]);
    const first = await saveGeneratedWeek(db, layer, week('2026-12-14', 10));
    const second = await saveGeneratedWeek(db, layer, week('2026-12-14', 20));
    expect(second).toBe(first);
    const saved = await db.table('savedWeeklyMenus').toArray();
    expect(saved).toHaveLength(1);
    expect(saved[0].menus.norm_205_1_ik[0].lunch[0].id).toBe(20);
    const layouts = await db.table('menuLayouts').orderBy('date').toArray();
    expect(layouts.map((l) => l.date)).toEqual(['2026-12-14', '2026-12-15', '2026-12-16', '2026-12-17', '2026-12-18', '2026-12-19', '2026-12-20']);
    expect(layouts[0]).toMatchObject({ breakfast: [20], lunch: [20, 21], dinner: [], categories: [{ name: 'Норма № 1', count: 120 }, { name: 'Норма П5', count: 30 }] });
    const deliveries = await db.table('deliveries').orderBy('date').toArray();
    expect(deliveries.map((d) => [d.date, d.productId])).toEqual([['2026-11-01', 3], ['2026-12-14', 7]]);
    const queued = await db.syncQueue.where('table').equals('savedWeeklyMenus').toArray();
    expect(queued).toHaveLength(1);
  });
});
