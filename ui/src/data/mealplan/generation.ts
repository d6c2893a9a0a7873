// Runs the weekly generator on what the database holds: products (with their stock), dishes in key order, the
// week's planned deliveries and the saved weeks (for the rotation). The screen supplies the rest.
import type Dexie from 'dexie';
import type { MealPlanEngine, PlannedDelivery, WeeklyMenuInput, WeeklyMenuResult } from '../../engine/mealplan';
import type { Dish, Product } from './records';
import { soundRecords } from '../setAside';

export type GenerationOptions = Omit<WeeklyMenuInput, 'products' | 'dishes' | 'deliveries' | 'savedWeeklyMenus'> & {
  /** The deliveries the screen plans for the week; absent: those stored for its dates. */
  plannedDeliveries?: PlannedDelivery[];
};

function addDays(iso: string, days: number): string {
  const [y, m, d] = iso.split('-').map(Number);
  const date = new Date(Date.UTC(y, m - 1, d + days));
  return date.toISOString().slice(0, 10);
}

export async function generateFromDatabase(
  db: Dexie,
  engine: Pick<MealPlanEngine, 'generateWeeklyMenu'>,
  options: GenerationOptions,
): Promise<WeeklyMenuResult> {
  const { plannedDeliveries, ...inputs } = options;
  const end = addDays(options.startDate, 6);
  const [products, dishes, deliveries, savedWeeklyMenus] = await Promise.all([
    db.table<Product, number>('products').toArray(),
    db.table<Dish, number>('dishes').toArray().then((all) => soundRecords('dishes', all)),
    plannedDeliveries
      ? Promise.resolve(plannedDeliveries)
      : db.table<PlannedDelivery>('deliveries').where('date').between(options.startDate, end, true, true).toArray(),
    // Without the archive the week is generated all the same, only without rotating out last week's dishes.
    options.rotateOutDishIds
      ? Promise.resolve([])
      : db.table('savedWeeklyMenus').toArray().then((all) => soundRecords('savedWeeklyMenus', all)).catch((err: unknown) => {
        console.error('Could not read prior saved menu for rotation', err);
        return [];
      }),
  ]);
  return engine.generateWeeklyMenu({
    ...inputs,
    products,
    dishes,
    deliveries: deliveries.map((d) => ({ date: d.date, productId: d.productId, quantity_grams: d.quantity_grams })),
    savedWeeklyMenus,
  });
}
