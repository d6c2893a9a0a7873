// Stock on the products: manual entry, reset, the one-time legacy migration (a reset stock stays reset), and the
// planned deliveries' units (pieces stay pieces).
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../database';
import { createTrackedLayer } from '../tracked';
import { createDeliveryOperations, deliveryEntryFromQuantity, deliveryQuantityFromEntry, newPlannedDelivery } from './deliveries';
import type { Product } from './records';
import { LEGACY_STOCK_DONE_KEY, LEGACY_STOCK_KEY, createStockOperations, readStockEntry, STOCK_ENTRY_ERROR } from './stock';

const product = (id: number, name: string, unit: Product['unit'], stock?: number): Product => ({
  id, name, unit, protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 1, yield_loose: 1, yield_soup: 1,
  ...(stock === undefined ? {} : { stock_grams: stock }),
});

describe('stock entry', () => {
  it.each<[Product['unit'], string, ReturnType<typeof readStockEntry>]>([
    ['г', '12,5', { ok: true, stored: 12500 }],
    ['мл', '0.75', { ok: true, stored: 750 }],
    ['шт', '30,4', { ok: true, stored: 30 }],
    ['г', '0', { ok: true, stored: 0 }],
    ['г', '-1', { ok: false, message: STOCK_ENTRY_ERROR }],
    ['г', '12abc', { ok: false, message: STOCK_ENTRY_ERROR }],
    ['г', '', { ok: false, message: STOCK_ENTRY_ERROR }],
  ])('%s "%s"', (unit, text, expected) => {
    expect(readStockEntry({ unit }, text)).toEqual(expected);
  });
});

describe('planned delivery quantities', () => {
  it.each<[Product['unit'], number, number]>([
    ['г', 50, 50000],
    ['мл', 1.5, 1500],
    ['шт', 360, 360],
  ])('%s: entered %d is stored as %d and shown back', (unit, entered, stored) => {
    expect(deliveryQuantityFromEntry({ unit }, entered)).toBe(stored);
    expect(deliveryEntryFromQuantity({ unit }, stored)).toBe(entered);
  });

  it('adds 50 pieces, not 50 000, when the first product is counted in pieces', () => {
    expect(newPlannedDelivery([product(9, 'Яйцо куриное', 'шт')], '2026-12-21')).toEqual({ date: '2026-12-21', productId: 9, quantity_grams: 50 });
  });
});

describe('stock in the database', () => {
  let db: ZidevidadirDb;
  let counter = 0;
  beforeEach(async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    localStorage.clear();
    db = createDatabase(`stock-${++counter}`, undefined, { seedMealPlan: false });
    await db.open();
    await db.table('products').bulkAdd([product(1, 'Сахар', 'г'), product(2, 'Яйцо куриное', 'шт'), product(3, 'Соль', 'г')]);
  });
  afterEach(() => db.close());

  const stocks = async () => (await db.table<Product, number>('products').toArray()).map((p) => p.stock_grams ?? 0);

  it('moves the legacy map once; after a reset it does not come back', async () => {
    localStorage.setItem(LEGACY_STOCK_KEY, JSON.stringify({ 1: 5000, 2: 30, abc: 7, 99: 1 }));
    const ops = createStockOperations(db, createTrackedLayer(db, () => {}), () => {});
    expect(await ops.migrateLegacyStock()).toBe(2);
    expect(await stocks()).toEqual([5000, 30, 0]);
    expect(await ops.resetStock()).toBe(2);
    expect(await ops.migrateLegacyStock()).toBe(0);
    expect(await stocks()).toEqual([0, 0, 0]);
    expect(localStorage.getItem(LEGACY_STOCK_KEY)).not.toBeNull();
  });

  it('does not migrate over stock the user already has', async () => {
    await db.table('products').update(3, { stock_grams: 100 });
    localStorage.setItem(LEGACY_STOCK_KEY, JSON.stringify({ 1: 5000 }));
    const ops = createStockOperations(db, createTrackedLayer(db, () => {}), () => {});
    expect(await ops.migrateLegacyStock()).toBe(0);
    expect(localStorage.getItem(LEGACY_STOCK_DONE_KEY)).toBe('true');
    expect(await stocks()).toEqual([0, 0, 100]);
  });

  it('rolls a failed import back as a whole', async () => {
    await db.table('products').update(1, { stock_grams: 700 });
    const layer = createTrackedLayer(db, () => {});
    let writes = 0;
    const failing = {
      ...layer,
      syncedDb: {
        ...layer.syncedDb,
        update: async (...args: Parameters<typeof layer.syncedDb.update>) => {
          if (++writes === 2) throw new Error('disk full');
          return layer.syncedDb.update(...args);
        },
      },
    };
    const ops = createStockOperations(db, failing, () => {});
    await expect(ops.applyStockImport([{ productId: 2, quantity: 12 }])).rejects.toThrow('disk full');
    expect(await stocks()).toEqual([700, 0, 0]);
  });

  it('replaces the planned deliveries as a whole, leaving out unusable rows', async () => {
    const deliveries = createDeliveryOperations(db, () => {});
    await deliveries.replacePlannedDeliveries([{ date: '2026-12-21', productId: 1, quantity_grams: 50000 }]);
    await deliveries.replacePlannedDeliveries([
      { date: '2026-12-23', productId: 2, quantity_grams: 360 },
      { date: 'завтра', productId: 2, quantity_grams: 10 },
      { date: '2026-12-22', productId: 1, quantity_grams: 0 },
    ]);
    expect((await deliveries.listPlannedDeliveries()).map(({ date, productId, quantity_grams }) => ({ date, productId, quantity_grams }))).toEqual([
      { date: '2026-12-23', productId: 2, quantity_grams: 360 },
    ]);
  });
});
