import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../database';
import { loadMealPlanEngine } from '../../engine/mealplan';
import { generateFromDatabase } from './generation';
import type { Product } from './records';

let counter = 0;
const opened: ZidevidadirDb[] = [];
afterEach(() => {
  opened.splice(0).forEach((d) => d.close());
  vi.restoreAllMocks();
});

describe('generating a week from the database', () => {
  it('uses the seeded catalogue, the stock, the week\'s deliveries and the latest earlier saved week', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    const db = createDatabase(`generation-${++counter}`);
    opened.push(db);
    await db.open();
    const engine = await loadMealPlanEngine();
    const products = await db.table<Product, number>('products').toArray();
    const potato = products.find((p) => p.name === 'Картофель свежий')!;
    const buckwheat = products.find((p) => p.name === 'Крупа гречневая')!;
    await db.table('products').update(buckwheat.id!, { stock_grams: 20000 });
    await db.table('deliveries').bulkAdd([
      { date: '2026-12-16', productId: potato.id, quantity_grams: 400000 },
      { date: '2026-12-28', productId: potato.id, quantity_grams: 999 }, // next week: not counted
    ]);

    const options = { startDate: '2026-12-14', headcount: { norm_205_1_ik: 100, norm_app_3: 0 } };
    const first = await generateFromDatabase(db, engine, options);
    expect(first.success).toBe(true);
    expect(Object.keys(first.menus)).toEqual(['norm_205_1_ik']);
    expect(first.menus.norm_205_1_ik).toHaveLength(7);
    const row = first.weeklySufficiency.find((r) => r.productId === potato.id)!;
    expect(row.weeklyDeliveries).toBe(400);
    expect(first.weeklySufficiency.find((r) => r.productId === buckwheat.id)?.initialStock).toBe(20);

    // A saved week before the start rotates its dishes out, so Monday's soup changes (no stock: nothing but
    // the rotation sets the soups apart by more than the jitter).
    const noStock = { ...options, stock: {} };
    const monday = (await generateFromDatabase(db, engine, noStock)).menus.norm_205_1_ik[0];
    await db.table('savedWeeklyMenus').add({ weekStartDate: '2026-12-07', menus: { norm_205_1_ik: [{ lunch: [monday.lunch[0]] }] } });
    const second = await generateFromDatabase(db, engine, noStock);
    expect(second.menus.norm_205_1_ik[0].lunch[0].id).not.toBe(monday.lunch[0].id);
  });

  it('reports unreadable records by name', async () => {
    const engine = await loadMealPlanEngine();
    expect(() =>
      engine.generateWeeklyMenu({ startDate: '2026-12-14', headcount: { norm_205_1_ik: 5 }, products: [], dishes: [{ name: 'Щи', type: 'soup', ingredients: [{ mass_brutto: 1 } as never] }] }),
    ).toThrow('блюдо №1 («Щи»), ингредиент №1: нет поля «productId»');
    expect(engine.SUBSTITUTION_REFERENCE.filter((r) => r.appliedByRule === null)).toHaveLength(16);
  });
});
