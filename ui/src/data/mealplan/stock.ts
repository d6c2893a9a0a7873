// The warehouse stock kept on each product (`stock_grams`, in the product's own unit: grams, millilitres or
// pieces). Manual entry, reset and a report import write it through the tracked layer, each as one transaction,
// so a failure leaves the stock as it was. The generator reads it and never writes it.
import type { ZidevidadirDb } from '../database';
import { notifyDataRefresh } from '../events';
import type { TrackedLayer } from '../tracked';
import { readJson, readKey, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';
import type { Product } from './records';

/** The old stock map (product key -> quantity), read once for the migration and never written. */
export const LEGACY_STOCK_KEY = STORAGE_KEYS.legacyStock;
/**
 * Set once the legacy map has been considered. Without it a reset (every stock 0) would let the old map fill the
 * stock again on the next opening, bringing back quantities the user had just cleared.
 */
export const LEGACY_STOCK_DONE_KEY = STORAGE_KEYS.legacyStockDone;

/** The stored quantity, 0 when absent or unreadable. */
export function stockOf(product: Pick<Product, 'stock_grams'>): number {
  const n = Number(product.stock_grams);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** Product key -> stock in the product's unit (0 when absent), the starting stock of a generation. */
export function stockMapOf(products: readonly Product[]): Record<number, number> {
  const out: Record<number, number> = {};
  for (const p of products) if (typeof p.id === 'number') out[p.id] = stockOf(p);
  return out;
}

/** The text the stock screen shows for a stored quantity: pieces as they are, others in kilograms or litres. */
export function stockEntryText(product: Pick<Product, 'unit' | 'stock_grams'>): string {
  const q = stockOf(product);
  // Written back the way it is typed: "12,5", with the Russian decimal comma, no grouping.
  return String(product.unit === 'шт' ? q : q / 1000).replace('.', ',');
}

export type StockEntry = { ok: true; stored: number } | { ok: false; message: string };

export const STOCK_ENTRY_ERROR = 'Пожалуйста, введите корректное положительное число.';

/**
 * Reads what the user typed ("12,5" is 12.5) into the stored quantity: pieces rounded, kilograms and litres
 * × 1000 and rounded. Text that is not a whole number reading (such as "12abc" or "1 2") is refused, not cut.
 */
export function readStockEntry(product: Pick<Product, 'unit'>, text: string): StockEntry {
  const t = text.trim().replace(',', '.');
  if (!/^\d+(\.\d+)?$|^\.\d+$/.test(t)) return { ok: false, message: STOCK_ENTRY_ERROR };
  const value = Number(t);
  if (!Number.isFinite(value) || value < 0) return { ok: false, message: STOCK_ENTRY_ERROR };
  return { ok: true, stored: product.unit === 'шт' ? Math.round(value) : Math.round(value * 1000) };
}

/** One mapped row of an import: a product key and a quantity already in the product's unit. */
export interface StockImportLine {
  productId: number;
  quantity: number;
}

export interface StockImportOutcome {
  /** Mapped rows applied. */
  appliedRows: number;
  /** Product key -> the new stock of every product that received rows. */
  totals: Map<number, number>;
  /** Products that had stock before and were set to 0 because no row was mapped to them, by name. */
  zeroed: Product[];
}

export interface StockOperations {
  /** Sets one product's stock (stored unit, rounded, not below 0). */
  setProductStock(productId: number, stored: number): Promise<void>;
  /** Sets every product's stock to 0 in one transaction; returns how many products had stock. */
  resetStock(): Promise<number>;
  /**
   * Replaces the whole stock by an import: every product first 0, then the mapped lines added per product and
   * rounded. One transaction: a failure leaves every product's stock as it was.
   */
  applyStockImport(lines: readonly StockImportLine[]): Promise<StockImportOutcome>;
  /**
   * Moves the legacy stock map into the products once: only when it was never considered before and no product
   * has stock yet. Returns the number of products written.
   */
  migrateLegacyStock(): Promise<number>;
}

export function createStockOperations(
  db: ZidevidadirDb,
  layer: TrackedLayer,
  notify: () => void = notifyDataRefresh,
): StockOperations {
  const products = () => db.table<Product, number>('products');
  const { syncedDb } = layer;
  const stores = ['products', 'syncQueue'];

  const markLegacyDone = () => {
    try {
      writeKey(LEGACY_STOCK_DONE_KEY, 'true');
    } catch (err) {
      console.error(`Failed to save ${LEGACY_STOCK_DONE_KEY}`, err);
    }
  };

  return {
    async setProductStock(productId, stored) {
      const value = Math.max(0, Math.round(Number(stored) || 0));
      const changed = await syncedDb.update('products', productId, { stock_grams: value });
      if (changed === 0) throw new Error(`Продукт ${productId} не найден`);
      markLegacyDone();
    },

    async resetStock() {
      let had = 0;
      await db.transaction('rw', stores, async () => {
        for (const p of await products().toArray()) {
          if (stockOf(p) > 0) had += 1;
          if (p.stock_grams !== 0) await syncedDb.update('products', p.id!, { stock_grams: 0 });
        }
      });
      markLegacyDone();
      notify();
      return had;
    },

    async applyStockImport(lines) {
      const sums = new Map<number, number>();
      for (const line of lines) {
        const q = Number(line.quantity);
        if (!Number.isSafeInteger(line.productId) || !Number.isFinite(q) || q < 0) continue;
        sums.set(line.productId, (sums.get(line.productId) ?? 0) + q);
      }
      const totals = new Map<number, number>();
      const zeroed: Product[] = [];
      let appliedRows = 0;
      await db.transaction('rw', stores, async () => {
        const all = await products().toArray();
        const known = new Set(all.map((p) => p.id!));
        appliedRows = lines.filter((l) => known.has(l.productId) && sums.has(l.productId)).length;
        for (const p of all) {
          const next = sums.has(p.id!) ? Math.round(sums.get(p.id!)!) : 0;
          if (sums.has(p.id!)) totals.set(p.id!, next);
          else if (stockOf(p) > 0) zeroed.push(p);
          if (p.stock_grams !== next) await syncedDb.update('products', p.id!, { stock_grams: next });
        }
      });
      markLegacyDone();
      notify();
      return { appliedRows, totals, zeroed };
    },

    async migrateLegacyStock() {
      if (readKey(LEGACY_STOCK_DONE_KEY) !== null) return 0;
      const all = await products().toArray();
      if (all.some((p) => stockOf(p) > 0)) {
        markLegacyDone();
        return 0;
      }
      const read = readJson(LEGACY_STOCK_KEY);
      if (read.kind !== 'ok' || !read.value || typeof read.value !== 'object' || Array.isArray(read.value)) {
        if (read.kind === 'unreadable') console.error('Migration of stock failed:', read.text);
        markLegacyDone();
        return 0;
      }
      const known = new Set(all.map((p) => p.id!));
      const entries = Object.entries(read.value as Record<string, unknown>)
        .map(([key, q]) => [Number(key), Number(q)] as const)
        .filter(([id, q]) => Number.isSafeInteger(id) && known.has(id) && Number.isFinite(q) && q >= 0);
      console.info('Migrating stock from localStorage to DB:', entries.length);
      // The legacy map is moved directly, not queued for the server: it is the old local copy of the same data.
      await db.transaction('rw', ['products'], async () => {
        for (const [id, q] of entries) await products().update(id, { stock_grams: Math.round(q) });
      });
      markLegacyDone();
      if (entries.length > 0) notify();
      return entries.length;
    },
  };
}
