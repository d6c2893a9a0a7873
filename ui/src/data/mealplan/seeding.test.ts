import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../database';
import { createTrackedLayer } from '../tracked';
import { loadMealPlanEngine, type MealPlanEngine } from '../../engine/mealplan';
import { createMealPlanCatalogue } from './catalogue';
import { seedMemoryKey } from './seeding';
import type { Dish, LossCoefficient, Product } from './records';

let engine: MealPlanEngine;
beforeAll(async () => {
  engine = await loadMealPlanEngine();
});

let counter = 0;
const opened: ZidevidadirDb[] = [];
afterEach(() => {
  opened.splice(0).forEach((d) => d.close());
  vi.restoreAllMocks();
});

/** Opens (and so seeds) a database; `name` reopens an earlier one, as the next start of the program does. */
async function open(name = `seed-${++counter}`, engineBuild: string | null = null): Promise<ZidevidadirDb> {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  const db = createDatabase(name, undefined, { engineBuild });
  opened.push(db);
  await db.open();
  return db;
}

async function reopen(db: ZidevidadirDb): Promise<ZidevidadirDb> {
  db.close();
  return open(db.name);
}

const products = (db: ZidevidadirDb) => db.table<Product, number>('products').toArray();
const dishes = (db: ZidevidadirDb) => db.table<Dish, number>('dishes').toArray();
const named = <T extends { name: string }>(list: T[], name: string) => list.filter((x) => x.name === name);

describe('a new database', () => {
  it('holds the seed catalogue exactly, unqueued', async () => {
    const db = await open();
    const stored = await products(db);
    expect(stored.map(({ id: _id, ...p }) => p)).toEqual(engine.SEED_PRODUCTS);
    // Sampled values, written out here.
    expect(named(stored, 'Крупа ячневая')[0]).toMatchObject({ unit: 'г', protein_100g: 10, fat_100g: 2.2, carb_100g: 65.4, yield_viscous: 5, yield_loose: 4.5, yield_soup: 3 });
    expect(named(stored, 'Молоко коровье')[0].unit).toBe('мл');

    const counts: Record<string, number> = {};
    for (const p of stored) counts[engine.getProductCategory(p.name).id] = (counts[engine.getProductCategory(p.name).id] ?? 0) + 1;
    expect(counts).toEqual({ dried_canned: 12, cereals: 12, meat: 4, fish: 6, vegetables: 6, fats: 3, dairy_eggs: 5, grocery: 13 });

    const potato = named(stored, 'Картофель свежий')[0];
    const losses = await db.table<LossCoefficient, number>('lossCoefficients').toArray();
    expect(losses.map((l) => [l.productId, l.month, l.loss_percentage])).toEqual(
      [35, 35, 40, 40, 40, 40, 40, 20, 25, 25, 30, 30].map((pct, i) => [potato.id, i + 1, pct]),
    );

    const storedDishes = await dishes(db);
    expect(storedDishes).toHaveLength(120);
    const byType: Record<string, number> = {};
    for (const d of storedDishes) byType[d.type] = (byType[d.type] ?? 0) + 1;
    expect(byType).toEqual({ viscous_porridge: 14, soup: 34, second_course: 38, loose_porridge: 10, drink: 7, other: 17 });
    const nameOf = new Map(stored.map((p) => [p.id!, p.name]));
    const omelette = named(storedDishes, 'Омлет натуральный')[0];
    expect(omelette.ingredients.map((i) => [nameOf.get(i.productId), i.mass_brutto])).toEqual([
      ['Яйцо куриное', 1.5], ['Молоко коровье', 50], ['Масло коровье (сливочное)', 5], ['Соль', 1],
    ]);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('is not seeded twice', async () => {
    const db = await reopen(await open());
    expect(await db.table('products').count()).toBe(61);
    expect(await db.table('dishes').count()).toBe(120);
    expect(await db.table('lossCoefficients').count()).toBe(12);
  });
});

describe('seeding a database that holds user edits', () => {
  it('keeps every edit, deletion and near-duplicate of the user', async () => {
    const first = await open();
    const layer = createTrackedLayer(first, () => {});
    const catalogue = createMealPlanCatalogue(first, layer);
    const all = await products(first);
    const id = (name: string) => named(all, name)[0].id!;

    const borscht = named(await dishes(first), 'Борщ')[0];
    await catalogue.updateDish(borscht.id!, { ingredients: [{ productId: id('Свекла столовая свежая'), mass_brutto: 90 }] });
    await catalogue.deleteProduct(id('Крупа пшено'));
    await catalogue.updateProduct(id('Сахар'), { protein_100g: 0.5 });
    const twinId = await catalogue.addProduct({ name: ' картофель  СВЕЖИЙ', unit: 'г', carb_100g: 15 });
    const tea = named(await dishes(first), 'Чай с сахаром')[0];
    await catalogue.updateDish(tea.id!, { name: 'Чай с сахаром (крепкий)' });
    await catalogue.deleteDish(named(await dishes(first), 'Кисель')[0].id!);
    const ownId = await catalogue.addDish({ name: 'Суп Полевой', type: 'soup', ingredients: [{ productId: id('Соль'), mass_brutto: 2 }] });

    const db = await reopen(first);
    const stored = await products(db);
    expect(stored).toHaveLength(61); // 61 − пшено + the twin
    expect(named(stored, 'Крупа пшено')).toHaveLength(0);
    expect(named(stored, 'Сахар')[0].protein_100g).toBe(0.5);
    expect(stored.filter((p) => engine.normalizeProductName(p.name) === 'картофель свежий').map((p) => p.id)).toEqual([
      id('Картофель свежий'), twinId,
    ]);

    const storedDishes = await dishes(db);
    expect(named(storedDishes, 'Борщ')[0].ingredients).toEqual([{ productId: id('Свекла столовая свежая'), mass_brutto: 90 }]);
    expect(named(storedDishes, 'Чай с сахаром')).toHaveLength(0); // renamed by the user, not added again
    expect(named(storedDishes, 'Чай с сахаром (крепкий)')).toHaveLength(1);
    expect(named(storedDishes, 'Кисель')).toHaveLength(0);
    expect(storedDishes.find((d) => d.id === ownId)?.name).toBe('Суп Полевой');
    expect(storedDishes).toHaveLength(120);
  });

  it('completes a catalogue from an earlier version once, then leaves deletions alone', async () => {
    const first = await open();
    localStorage.removeItem(seedMemoryKey(first.name)); // as an earlier version left it: no memory of the seed
    const all = await products(first);
    await first.table('products').bulkDelete(named(all, 'Крупа пшено').concat(named(all, 'Лавровый лист')).map((p) => p.id!));
    const soup = named(await dishes(first), 'Суп крестьянский')[0];
    await first.table('dishes').delete(soup.id!);

    const second = await reopen(first);
    expect(named(await products(second), 'Крупа пшено')).toHaveLength(1);
    expect(named(await products(second), 'Лавровый лист')).toHaveLength(1);
    expect(named(await dishes(second), 'Суп крестьянский')).toHaveLength(1);

    const again = named(await products(second), 'Крупа пшено')[0];
    await second.table('products').delete(again.id!);
    const third = await reopen(second);
    expect(named(await products(third), 'Крупа пшено')).toHaveLength(0);
  });

  it('adds a seed dish without the ingredients whose products are gone, and none when nothing resolves', async () => {
    const name = `seed-${++counter}`;
    const db = createDatabase(name, undefined, { seedMealPlan: false });
    await db.open();
    await db.table('products').bulkAdd([{ name: 'Чай', unit: 'г' }, { name: 'Соль', unit: 'г' }]);
    db.close();
    // Every seed product was offered before; the user deleted all but two.
    const offered = engine.SEED_PRODUCTS.map((p) => engine.normalizeProductName(p.name));
    localStorage.setItem(seedMemoryKey(name), JSON.stringify({ products: offered, dishes: [] }));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const seeded = await open(name);
    const stored = await dishes(seeded);
    expect(named(stored, 'Чай с сахаром')[0].ingredients).toHaveLength(1); // sugar is missing
    expect(named(stored, 'Борщ')).toHaveLength(0);
    expect(warn).toHaveBeenCalledWith(expect.stringContaining('Product not found by name "Сахар"'));
  });
});

describe('the engine build of the last full check', () => {
  // "Кисель" gone from the store and from the memory of what was offered stands for an entry a newer
  // engine's seed brings: only a full check adds it.
  it.each([
    ['the same build with both stores filled skips the check', 'b1', false, false],
    ['another build checks again', 'b2', false, true],
    ['the same build with an emptied dish store seeds it in full', 'b1', true, true],
  ])('%s', async (_, build, emptyDishes, checked) => {
    const first = await open(undefined, 'b1');
    expect(JSON.parse(localStorage.getItem(seedMemoryKey(first.name))!).build).toBe('b1');
    if (emptyDishes) await first.table('dishes').clear();
    else await first.table('dishes').delete(named(await dishes(first), 'Кисель')[0].id!);
    const memory = JSON.parse(localStorage.getItem(seedMemoryKey(first.name))!);
    memory.dishes = memory.dishes.filter((d: string) => d !== engine.normalizeProductName('Кисель'));
    localStorage.setItem(seedMemoryKey(first.name), JSON.stringify(memory));

    first.close();
    const db = await open(first.name, build);
    expect(named(await dishes(db), 'Кисель')).toHaveLength(checked ? 1 : 0);
    expect(JSON.parse(localStorage.getItem(seedMemoryKey(db.name))!).build).toBe(build);
  });
});

describe('merging products', () => {
  it('moves dish rows, deliveries, stock and loss months to the kept product and queues every change', async () => {
    const db = await open();
    const catalogue = createMealPlanCatalogue(db, createTrackedLayer(db, () => {}));
    const potato = named(await products(db), 'Картофель свежий')[0];
    await catalogue.updateProduct(potato.id!, { stock_grams: 1000 });
    const twin = await catalogue.addProduct({ name: 'картофель свежий', unit: 'г', stock_grams: 500 });
    const dishId = await catalogue.addDish({ name: 'Пюре', type: 'second_course', ingredients: [{ productId: twin, mass_brutto: 200 }] });
    await catalogue.setLossCoefficient(twin, 1, 50); // January is already set for the kept product
    const lossRow = await catalogue.setLossCoefficient(twin, 2, 10); // kept product has February too
    const deliveryId = await createTrackedLayer(db, () => {}).syncedDb.add('deliveries', { productId: twin, date: '2026-01-05', quantity: 5 });

    expect((await catalogue.findDuplicateProducts(engine.normalizeProductName)).map((g) => g.map((p) => p.id))).toEqual([[potato.id, twin]]);
    await catalogue.mergeProducts(potato.id!, [twin]);

    expect(await db.table('products').get(twin)).toBeUndefined();
    expect((await db.table<Product, number>('products').get(potato.id!))?.stock_grams).toBe(1500);
    expect((await db.table<Dish, number>('dishes').get(dishId))?.ingredients[0].productId).toBe(potato.id);
    expect((await db.table('deliveries').get(deliveryId))?.productId).toBe(potato.id);
    const losses = await db.table<LossCoefficient, number>('lossCoefficients').toArray();
    expect(losses.filter((l) => l.productId === twin)).toHaveLength(0);
    expect(losses.filter((l) => l.productId === potato.id && l.month === 1)[0].loss_percentage).toBe(35);
    expect(await db.table('lossCoefficients').get(lossRow)).toBeUndefined();
    const queued = await db.syncQueue.toArray();
    expect(queued.find((e) => e.table === 'products' && e.recordId === twin)?.operation).toBe('delete');
    expect(queued.find((e) => e.table === 'dishes' && e.recordId === dishId)?.operation).toBe('upsert');
  });
});

describe('catalogue writes', () => {
  it('reads numbers as the editors enter them and refuses a product without a name', async () => {
    const db = await open();
    const catalogue = createMealPlanCatalogue(db, createTrackedLayer(db, () => {}));
    const id = await catalogue.addProduct({ name: 'Сухари', unit: 'кг' as never, protein_100g: '11,2' as never, yield_soup: 'x' as never });
    expect(await db.table('products').get(id)).toMatchObject({ name: 'Сухари', unit: 'г', protein_100g: 11.2, fat_100g: 0, yield_soup: 1 });
    await expect(catalogue.addProduct({ name: '  ' })).rejects.toThrow('name');
    await expect(catalogue.addDish({ name: 'Щи', type: 'soup', ingredients: [{ productId: 0, mass_brutto: 1 }] })).rejects.toThrow('productId');
    const list = await catalogue.listProducts();
    expect([list[0].name, list[list.length - 1].name]).toEqual(['Говядина 2 категории (корм служебных собак)', 'Яйцо куриное']);
    expect((await catalogue.lossPercentagesForMonth(8)).get(named(list, 'Картофель свежий')[0].id!)).toBe(20);
  });
});
