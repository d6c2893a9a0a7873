// Reads and tracked writes of the meal-plan catalogue: products, dishes and loss coefficients. Every write goes
// through the tracked data-access layer, so it is queued for the server sync. Records are checked and their
// numbers read before writing, so a product with a text "12,5" or a dish without a list never reaches the store.
import type { ZidevidadirDb } from '../database';
import { DataValidationError } from '../errors';
import { soundRecords } from '../setAside';
import type { TrackedLayer } from '../tracked';
import { DISH_TYPES, type Dish, type DishIngredient, type LossCoefficient, type Product } from './records';
import { compareNames } from '../../shell/russianOrder';

const UNITS = ['г', 'мл', 'шт'] as const;

/** A number as the editors enter it ("12,5" reads as 12.5); anything unreadable gives `fallback`. */
export function readNumber(value: unknown, fallback: number): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : fallback;
  if (typeof value === 'string') {
    const n = Number.parseFloat(value.trim().replace(',', '.'));
    return Number.isFinite(n) ? n : fallback;
  }
  return fallback;
}

function checkedName(store: string, name: unknown): string {
  if (typeof name !== 'string' || name.trim() === '') {
    throw new DataValidationError(store, 'name', 'должно быть непустым текстом');
  }
  return name.trim();
}

/** Product fields as stored: a known unit, nutrients not below 0 (unreadable = 0), yields (unreadable = 1). */
export function cleanProduct(record: Partial<Product>): Omit<Product, 'id'> {
  const out: Omit<Product, 'id'> = {
    name: checkedName('products', record.name),
    unit: UNITS.includes(record.unit as (typeof UNITS)[number]) ? (record.unit as Product['unit']) : 'г',
    protein_100g: Math.max(0, readNumber(record.protein_100g, 0)),
    fat_100g: Math.max(0, readNumber(record.fat_100g, 0)),
    carb_100g: Math.max(0, readNumber(record.carb_100g, 0)),
    yield_viscous: readNumber(record.yield_viscous, 1),
    yield_loose: readNumber(record.yield_loose, 1),
    yield_soup: readNumber(record.yield_soup, 1),
  };
  if (record.stock_grams !== undefined) out.stock_grams = readNumber(record.stock_grams, 0);
  return out;
}

/** Dish fields as stored: a known type, ingredient rows with a product key and a gross mass not below 0. */
export function cleanDish(record: Partial<Dish>): Omit<Dish, 'id'> {
  const type = DISH_TYPES.includes(record.type as Dish['type']) ? (record.type as Dish['type']) : 'other';
  if (record.ingredients !== undefined && !Array.isArray(record.ingredients)) {
    throw new DataValidationError('dishes', 'ingredients', 'должно быть списком');
  }
  const ingredients: DishIngredient[] = (record.ingredients ?? []).map((row, i) => {
    const productId = Number(row?.productId);
    if (!Number.isSafeInteger(productId) || productId <= 0) {
      throw new DataValidationError('dishes', `ingredients.${i}.productId`, 'должно быть ключом продукта');
    }
    return { productId, mass_brutto: Math.max(0, readNumber(row.mass_brutto, 0)) };
  });
  return { name: checkedName('dishes', record.name), type, ingredients };
}

export interface MealPlanCatalogue {
  /** All products, ordered by name as Russian readers sort. */
  listProducts(): Promise<Product[]>;
  addProduct(product: Partial<Product>): Promise<number>;
  /** Replaces the product's editable fields (its stock stays unless given). */
  updateProduct(id: number, product: Partial<Product>): Promise<number>;
  /** Dishes that use the product keep its key and show the row as unknown. */
  deleteProduct(id: number): Promise<void>;
  /** Groups of two or more products whose names are the same once normalised (for example by case). */
  findDuplicateProducts(normalize: (name: string) => string): Promise<Product[][]>;
  /**
   * Merges `mergedIds` into `keepId`: dish rows, deliveries and loss coefficients move to the kept product (a
   * month the kept product already has keeps its own coefficient), stock is added up, and the merged products
   * are deleted. All in one transaction, every change queued.
   */
  mergeProducts(keepId: number, mergedIds: readonly number[]): Promise<void>;

  /** All dishes, ordered by name. */
  listDishes(): Promise<Dish[]>;
  addDish(dish: Partial<Dish>): Promise<number>;
  updateDish(id: number, dish: Partial<Dish>): Promise<number>;
  deleteDish(id: number): Promise<void>;

  listLossCoefficients(): Promise<LossCoefficient[]>;
  /** Loss percentages of one month (1..12) by product key; products without a row are absent. */
  lossPercentagesForMonth(month: number): Promise<Map<number, number>>;
  /** Sets one product's coefficient of one month (adds the row or updates it). */
  setLossCoefficient(productId: number, month: number, lossPercentage: number): Promise<number>;
}

export function createMealPlanCatalogue(db: ZidevidadirDb, layer: TrackedLayer): MealPlanCatalogue {
  const { syncedDb } = layer;
  const products = () => db.table<Product, number>('products');
  const dishes = () => db.table<Dish, number>('dishes');
  const losses = () => db.table<LossCoefficient, number>('lossCoefficients');
  const byName = <T extends { name: string }>(list: T[]) => list.sort((a, b) => compareNames(a.name, b.name));

  return {
    async listProducts() {
      return byName(await products().toArray());
    },
    async addProduct(product) {
      return syncedDb.add('products', cleanProduct(product) as unknown as Record<string, unknown>);
    },
    async updateProduct(id, product) {
      const current = await products().get(id);
      const clean = cleanProduct({ ...current, ...product });
      return syncedDb.update('products', id, clean as unknown as Record<string, unknown>);
    },
    deleteProduct: (id) => syncedDb.delete('products', id),
    async findDuplicateProducts(normalize) {
      const groups = new Map<string, Product[]>();
      for (const p of await products().toArray()) {
        const key = normalize(String(p.name ?? ''));
        groups.set(key, [...(groups.get(key) ?? []), p]);
      }
      return [...groups.values()].filter((g) => g.length > 1);
    },
    async mergeProducts(keepId, mergedIds) {
      const others = mergedIds.filter((id) => id !== keepId);
      if (others.length === 0) return;
      const stores = ['products', 'dishes', 'lossCoefficients', 'deliveries', 'syncQueue'];
      await db.transaction('rw', stores, async () => {
        const kept = await products().get(keepId);
        if (!kept) throw new DataValidationError('products', 'id', 'объединяемый продукт не найден');
        const merged = (await products().bulkGet(others)).filter((p): p is Product => !!p);
        const otherSet = new Set(merged.map((p) => p.id!));
        for (const dish of await dishes().toArray()) {
          if (!dish.ingredients?.some((r) => otherSet.has(r.productId))) continue;
          const ingredients = dish.ingredients.map((r) => (otherSet.has(r.productId) ? { ...r, productId: keepId } : r));
          await syncedDb.update('dishes', dish.id!, { ingredients });
        }
        const deliveries = db.table<{ id?: number; productId: number }, number>('deliveries');
        for (const d of await deliveries.where('productId').anyOf([...otherSet]).toArray()) {
          await syncedDb.update('deliveries', d.id!, { productId: keepId });
        }
        const keptMonths = new Set((await losses().toArray()).filter((l) => l.productId === keepId).map((l) => l.month));
        for (const row of (await losses().toArray()).filter((l) => otherSet.has(l.productId))) {
          if (keptMonths.has(row.month)) await syncedDb.delete('lossCoefficients', row.id!);
          else {
            keptMonths.add(row.month);
            await syncedDb.update('lossCoefficients', row.id!, { productId: keepId });
          }
        }
        const stock = merged.reduce((sum, p) => sum + readNumber(p.stock_grams, 0), readNumber(kept.stock_grams, 0));
        if (merged.some((p) => p.stock_grams !== undefined)) await syncedDb.update('products', keepId, { stock_grams: stock });
        for (const p of merged) await syncedDb.delete('products', p.id!);
      });
    },

    async listDishes() {
      return byName(soundRecords('dishes', await dishes().toArray()));
    },
    async addDish(dish) {
      return syncedDb.add('dishes', cleanDish(dish) as unknown as Record<string, unknown>);
    },
    async updateDish(id, dish) {
      const current = await dishes().get(id);
      return syncedDb.update('dishes', id, cleanDish({ ...current, ...dish }) as unknown as Record<string, unknown>);
    },
    deleteDish: (id) => syncedDb.delete('dishes', id),

    listLossCoefficients: () => losses().toArray(),
    async lossPercentagesForMonth(month) {
      const out = new Map<number, number>();
      for (const row of await losses().toArray()) {
        if (Number(row.month) === month && !out.has(Number(row.productId))) {
          out.set(Number(row.productId), readNumber(row.loss_percentage, 0));
        }
      }
      return out;
    },
    async setLossCoefficient(productId, month, lossPercentage) {
      const pct = readNumber(lossPercentage, 0);
      const existing = await losses().where('[productId+month]').equals([productId, month]).first();
      if (existing) {
        await syncedDb.update('lossCoefficients', existing.id!, { loss_percentage: pct });
        return existing.id!;
      }
      return syncedDb.add('lossCoefficients', { productId, month, loss_percentage: pct });
    },
  };
}
