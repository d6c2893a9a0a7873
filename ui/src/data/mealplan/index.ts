// The meal-plan data the pages use, bound to the shared database handle.
import { loadMealPlanEngine } from '../../engine/mealplan';
import { db, dbReady, trackedLayer } from '../db';
import { createMealPlanCatalogue } from './catalogue';
import { createDeliveryOperations } from './deliveries';
import { createStockOperations } from './stock';
import { generateFromDatabase, type GenerationOptions } from './generation';
import { seedDishes, seedProducts } from './seeding';
import type { WeeklyMenuResult } from '../../engine/mealplan';

export * from './records';
export * from './headcountSettings';
export { cleanDish, cleanProduct, readNumber, type MealPlanCatalogue } from './catalogue';

export const mealPlanCatalogue = createMealPlanCatalogue(db, trackedLayer);
/** Stock on the products: manual entry, reset, report import and the one-time legacy migration. */
export const mealPlanStock = createStockOperations(db, trackedLayer);
/** The planned deliveries store. */
export const plannedDeliveries = createDeliveryOperations(db);

export {
  deliveryEntryFromQuantity,
  deliveryEntryUnit,
  deliveryQuantityFromEntry,
  newPlannedDelivery,
  usableDeliveries,
  type DeliveryOperations,
  type PlannedDelivery,
  type StoredDelivery,
} from './deliveries';
export {
  readStockEntry,
  stockEntryText,
  stockMapOf,
  stockOf,
  STOCK_ENTRY_ERROR,
  type StockEntry,
  type StockImportLine,
  type StockImportOutcome,
  type StockOperations,
} from './stock';
export { PRODUCT_SYNONYMS_KEY, readProductSynonyms, rememberProductSynonym, type ProductSynonyms } from './productSynonyms';

/** Seeds or completes the product catalogue (see seeding.ts); the database opening runs it by itself. */
export async function checkAndSeedProducts(): Promise<void> {
  await dbReady;
  await seedProducts(db, await loadMealPlanEngine());
}

/** Seeds or completes the dish catalogue; run after checkAndSeedProducts. */
export async function checkAndSeedDishes(): Promise<void> {
  await dbReady;
  await seedDishes(db, await loadMealPlanEngine());
}

export type { GenerationOptions } from './generation';

/** One generated week from the database's products, dishes, deliveries and saved weeks (for the rotation). */
export async function generateWeeklyMenu(options: GenerationOptions): Promise<WeeklyMenuResult> {
  await dbReady;
  return generateFromDatabase(db, await loadMealPlanEngine(), options);
}

export {
  MENU_ARCHIVE_REFRESH_EVENT,
  isoWeekOf,
  menuLayoutRecords,
  weeklyMenuRecord,
  type MenuLayout,
  type SavedWeeklyMenu,
  type WeekToSave,
} from './savedWeeks';

/** Saves a generated week into the archive (see savedWeeks.ts). */
export async function saveGeneratedWeek(week: import('./savedWeeks').WeekToSave): Promise<number> {
  await dbReady;
  const { saveGeneratedWeek: save } = await import('./savedWeeks');
  return save(db, trackedLayer, week);
}

/** The archive of saved weeks, the newest first. */
export async function listSavedWeeks(): Promise<import('./savedWeeks').SavedWeeklyMenu[]> {
  await dbReady;
  const { listSavedWeeks: list } = await import('./savedWeeks');
  return list(db);
}

/** Deletes a saved week from the archive through the tracked layer. */
export async function deleteSavedWeek(id: number): Promise<void> {
  await dbReady;
  const { deleteSavedWeek: remove } = await import('./savedWeeks');
  await remove(db, trackedLayer, id);
}
