// Planned deliveries of a week: the records of the store `deliveries` and the way a quantity typed on a screen
// becomes the stored one. Quantities are kept in the product's own unit (grams, millilitres or pieces); the
// screens enter weight and volume in kilograms or litres and pieces as pieces, so a delivery of 30 eggs is stored
// as 30, never as 30 000.
import type { ZidevidadirDb } from '../database';
import { notifyDataRefresh } from '../events';
import type { PlannedDelivery } from '../../engine/mealplanTypes';
import type { Product } from './records';

export type { PlannedDelivery } from '../../engine/mealplanTypes';

export interface StoredDelivery extends PlannedDelivery {
  id?: number;
}

/** The unit a delivery of the product is entered in. */
export function deliveryEntryUnit(product: Pick<Product, 'unit'> | undefined): 'кг' | 'л' | 'шт' {
  if (product?.unit === 'шт') return 'шт';
  return product?.unit === 'мл' ? 'л' : 'кг';
}

/** The stored quantity (product unit) of an entered one: kilograms and litres × 1000, pieces as they are. */
export function deliveryQuantityFromEntry(product: Pick<Product, 'unit'> | undefined, entered: number): number {
  if (!Number.isFinite(entered) || entered <= 0) return 0;
  return product?.unit === 'шт' ? Math.round(entered) : Math.round(entered * 1000);
}

/** The entered quantity shown for a stored one (the inverse of deliveryQuantityFromEntry). */
export function deliveryEntryFromQuantity(product: Pick<Product, 'unit'> | undefined, stored: number): number {
  const q = Number.isFinite(stored) ? stored : 0;
  return product?.unit === 'шт' ? q : q / 1000;
}

/** What "Добавить поставку" adds: the first product, on the week's start date, 50 in its entry unit. */
export function newPlannedDelivery(products: readonly Product[], date: string): PlannedDelivery | null {
  const first = products.find((p) => typeof p.id === 'number');
  if (!first) return null;
  return { date, productId: first.id!, quantity_grams: deliveryQuantityFromEntry(first, 50) };
}

const isIsoDate = (s: unknown): s is string => typeof s === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(s);

/** Only deliveries that a generation can use: an ISO date, a product key and a quantity above 0. */
export function usableDeliveries(list: readonly PlannedDelivery[]): PlannedDelivery[] {
  return list
    .filter((d) => isIsoDate(d.date) && Number.isSafeInteger(Number(d.productId)) && Number(d.quantity_grams) > 0)
    .map((d) => ({ date: d.date, productId: Number(d.productId), quantity_grams: Number(d.quantity_grams) }));
}

export interface DeliveryOperations {
  /** All stored deliveries, by date. */
  listPlannedDeliveries(): Promise<StoredDelivery[]>;
  /** Deliveries dated within [from, to] (ISO dates, both included), by date. */
  plannedDeliveriesBetween(from: string, to: string): Promise<StoredDelivery[]>;
  /** Replaces the whole store with `list` in one transaction (the unusable rows are left out). */
  replacePlannedDeliveries(list: readonly PlannedDelivery[]): Promise<void>;
}

export function createDeliveryOperations(db: ZidevidadirDb, notify: () => void = notifyDataRefresh): DeliveryOperations {
  const table = () => db.table<StoredDelivery, number>('deliveries');
  return {
    listPlannedDeliveries: () => table().orderBy('date').toArray(),
    plannedDeliveriesBetween: (from, to) => table().where('date').between(from, to, true, true).toArray(),
    async replacePlannedDeliveries(list) {
      const rows = usableDeliveries(list);
      await db.transaction('rw', ['deliveries'], async () => {
        await table().clear();
        if (rows.length > 0) await table().bulkAdd(rows);
      });
      notify();
    },
  };
}
