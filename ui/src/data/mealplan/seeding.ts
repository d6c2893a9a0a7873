// Seeding of the meal-plan catalogue when the database opens (after the shift-code check). The seed only ever
// completes the catalogue: it adds the seed products and dishes the database has never been offered, and it
// never deletes, merges or rewrites what is stored. So a user's edit of a seed dish stays, a seed product the
// user deleted stays deleted, and two products whose names differ only in case both stay until the user
// merges them. Which seed names were offered is remembered per database in Web Storage; a database without
// that memory (made by an earlier version, which re-added every missing seed entry at each open) is completed
// once and remembered from then on. An empty store is always seeded in full.
//
// The memory also names the engine build whose seed was last checked in full. While the page carries that
// same build and neither store is empty, nothing could be added, so the database opens without loading the
// engine at all (it is large, and the roster, which shares the database, never needs it).
import type Dexie from 'dexie';
import type { Table } from 'dexie';
import { DB_NAME } from '../schema';
import { readKeyOrThrow, STORAGE_KEYS, writeKey, type StorageKey } from '../../shell/storage/webStorage';
import type { MealPlanEngine } from '../../engine/mealplan';
import type { Dish, DishIngredient, LossCoefficient, Product } from './records';

export type SeedSource = Pick<
  MealPlanEngine,
  'SEED_PRODUCTS' | 'SEED_DISHES' | 'SEED_LOSS_COEFFICIENTS' | 'normalizeProductName'
>;

interface SeedMemory {
  products: string[];
  dishes: string[];
  /** The engine build whose whole seed was offered at the last full check. */
  build?: string;
}

export function seedMemoryKey(dbName: string): StorageKey {
  return STORAGE_KEYS.mealPlanSeeded(dbName === DB_NAME ? undefined : dbName);
}

interface ReadMemory {
  products: Set<string>;
  dishes: Set<string>;
  build: string | null;
}

function readMemory(dbName: string): ReadMemory {
  try {
    const raw = readKeyOrThrow(seedMemoryKey(dbName));
    if (raw) {
      const parsed = JSON.parse(raw) as Partial<SeedMemory>;
      return {
        products: new Set(Array.isArray(parsed.products) ? parsed.products : []),
        dishes: new Set(Array.isArray(parsed.dishes) ? parsed.dishes : []),
        build: typeof parsed.build === 'string' ? parsed.build : null,
      };
    }
  } catch (err) {
    console.error('[seed] Не удалось прочитать сведения о начальном наполнении:', err);
  }
  return { products: new Set(), dishes: new Set(), build: null };
}

function writeMemory(dbName: string, change: (memory: SeedMemory) => void): void {
  try {
    const current = readMemory(dbName);
    const memory: SeedMemory = { products: [...current.products], dishes: [...current.dishes] };
    if (current.build !== null) memory.build = current.build;
    change(memory);
    writeKey(seedMemoryKey(dbName), JSON.stringify(memory));
  } catch (err) {
    console.error('[seed] Не удалось сохранить сведения о начальном наполнении:', err);
  }
}

function remember(dbName: string, part: 'products' | 'dishes', names: Iterable<string>): void {
  writeMemory(dbName, (memory) => {
    memory[part] = [...new Set([...memory[part], ...names])];
  });
}

/** Whether the last full check was made with this engine build and both stores still hold something. */
export async function catalogueSeededBy(db: Dexie, build: string | null): Promise<boolean> {
  if (build === null || readMemory(db.name).build !== build) return false;
  const [products, dishes] = await Promise.all([db.table('products').count(), db.table('dishes').count()]);
  return products > 0 && dishes > 0;
}

/** Notes that a full check with this build offered the whole seed (see catalogueSeededBy). */
export function rememberSeedBuild(dbName: string, build: string): void {
  writeMemory(dbName, (memory) => {
    memory.build = build;
  });
}

export interface SeedReport {
  added: string[];
  /** Every seed entry is now stored or was offered before (a dish none of whose products resolve is not). */
  complete: boolean;
}

/** Seeds an empty product store in full, otherwise adds the seed products it was never offered. */
export async function seedProducts(db: Dexie, seed: SeedSource): Promise<SeedReport> {
  const norm = seed.normalizeProductName;
  const memory = readMemory(db.name);
  const products = db.table<Product, number>('products');
  const losses = db.table<LossCoefficient, number>('lossCoefficients');
  const added: string[] = [];
  await db.transaction('rw', products, losses, async () => {
    const present = new Set((await products.toArray()).map((p) => norm(String(p.name ?? ''))));
    if (present.size === 0) {
      await products.bulkAdd(seed.SEED_PRODUCTS.map((p) => ({ ...p })));
      added.push(...seed.SEED_PRODUCTS.map((p) => p.name));
      console.info('Seeded default products');
      for (const { productName, percentages } of seed.SEED_LOSS_COEFFICIENTS) {
        const product = await products.where('name').equals(productName).first();
        if (!product) continue;
        const have = new Set((await losses.toArray()).filter((l) => l.productId === product.id).map((l) => l.month));
        const rows = percentages
          .map((loss_percentage, i) => ({ productId: product.id!, month: i + 1, loss_percentage }))
          .filter((r) => !have.has(r.month));
        if (rows.length > 0) await losses.bulkAdd(rows);
      }
      return;
    }
    for (const p of seed.SEED_PRODUCTS) {
      const key = norm(p.name);
      if (present.has(key) || memory.products.has(key)) continue;
      await products.add({ ...p });
      present.add(key);
      added.push(p.name);
      console.info(`Migration: Added missing product "${p.name}"`);
    }
  });
  remember(db.name, 'products', seed.SEED_PRODUCTS.map((p) => norm(p.name)));
  return { added, complete: true };
}

/** Seeds an empty dish store in full, otherwise adds the seed dishes it was never offered. */
export async function seedDishes(db: Dexie, seed: SeedSource): Promise<SeedReport> {
  const norm = seed.normalizeProductName;
  const memory = readMemory(db.name);
  const dishes = db.table<Dish, number>('dishes');
  const products: Table<Product, number> = db.table('products');
  const added: string[] = [];
  const offered: string[] = [];
  let complete = true;
  await db.transaction('rw', dishes, products, async () => {
    // Product names to keys; of two products with one normalised name the older one serves the seed.
    const productIds = new Map<string, number>();
    for (const p of await products.toArray()) {
      const key = norm(String(p.name ?? ''));
      if (!productIds.has(key)) productIds.set(key, p.id!);
    }
    const resolve = (name: string, rows: readonly { productName: string; mass_brutto: number }[]) => {
      const out: DishIngredient[] = [];
      for (const row of rows) {
        const id = productIds.get(norm(row.productName));
        if (id === undefined) console.warn(`Seed dishes warning: Product not found by name "${row.productName}" (${name})`);
        else out.push({ productId: id, mass_brutto: row.mass_brutto });
      }
      return out;
    };
    const stored = await dishes.toArray();
    const present = new Set(stored.map((d) => norm(String(d.name ?? ''))));
    if (stored.length === 0) console.info('Seeding default dishes...');
    // One write for all: each request is a round trip to the browser's storage process.
    const rows: Dish[] = [];
    for (const dish of seed.SEED_DISHES) {
      const key = norm(dish.name);
      if (present.has(key)) {
        offered.push(key);
        continue;
      }
      if (stored.length > 0 && memory.dishes.has(key)) continue;
      const ingredients = resolve(dish.name, dish.ingredients);
      if (ingredients.length === 0) {
        complete = false;
        continue;
      }
      rows.push({ name: dish.name, type: dish.type, ingredients });
      present.add(key);
      offered.push(key);
      added.push(dish.name);
      console.info(`Seed: Added dish "${dish.name}"`);
    }
    if (rows.length > 0) await dishes.bulkAdd(rows);
  });
  remember(db.name, 'dishes', offered);
  return { added, complete };
}
