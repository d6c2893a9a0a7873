// The local database "ZidevidadirUD" of the roster and meal-plan workspaces.

import Dexie, { type DexieOptions, type Table } from 'dexie';
import { DB_NAME, SCHEMA_HISTORY } from './schema';
import { checkStandardShiftCodes, initialShiftRules } from './shiftCodes';
import { MEALPLAN_ENGINE_BUILD } from '../engine/mealplanBuild';
import type {
  Holiday,
  KeyedRecord,
  Schedule,
  ScheduleSnapshot,
  ShiftRule,
  SyncQueueEntry,
  TimesheetSnapshot,
  Worker,
} from './records';

export class ZidevidadirDb extends Dexie {
  declare workers: Table<Worker, number>;
  declare shiftRules: Table<ShiftRule, number>;
  declare schedules: Table<Schedule, number>;
  declare holidays: Table<Holiday, number>;
  declare timesheetSnapshots: Table<TimesheetSnapshot, number>;
  declare scheduleSnapshots: Table<ScheduleSnapshot, number>;
  declare syncQueue: Table<SyncQueueEntry, number>;
  declare products: Table<KeyedRecord, number>;
  declare dishes: Table<KeyedRecord, number>;
  declare menuLayouts: Table<KeyedRecord, number>;
  declare lossCoefficients: Table<KeyedRecord, number>;
  declare deliveries: Table<KeyedRecord, number>;
  declare savedWeeklyMenus: Table<KeyedRecord, number>;

  constructor(name: string = DB_NAME, options?: DexieOptions) {
    super(name, options);
    // The whole history stays declared so that a database left at any older version is
    // raised to the latest one by adding what it lacks.
    for (const { version, stores } of SCHEMA_HISTORY) this.version(version).stores(stores);
  }
}

/**
 * Makes a handle with the seeding of a new database and the start-up check of the standard
 * shift codes attached. The check runs once the database is open, before any other request
 * of the handle is served; its failure is logged and the database stays usable.
 */
export function createDatabase(
  name: string = DB_NAME,
  options?: DexieOptions,
  {
    seedMealPlan = true,
    engineBuild = MEALPLAN_ENGINE_BUILD,
  }: { seedMealPlan?: boolean; engineBuild?: string | null } = {},
): ZidevidadirDb {
  const db = new ZidevidadirDb(name, options);
  db.on('populate', (tx) => tx.table('shiftRules').bulkAdd(initialShiftRules()));
  db.on('ready', async (vipDb) => {
    await checkStandardShiftCodes(vipDb).catch((err: unknown) => {
      console.error('[db] Проверка стандартных кодов смен не удалась:', err);
    });
    // Then the meal-plan catalogue, products before dishes.
    if (!seedMealPlan) return;
    await seedMealPlanCatalogue(vipDb, engineBuild).catch((err: unknown) => {
      console.error('[db] Начальное наполнение справочников питания не удалось:', err);
    });
  });
  return db;
}

// The engine holding the seed is loaded only when the catalogue was never checked against this build.
async function seedMealPlanCatalogue(vipDb: Dexie, engineBuild: string | null): Promise<void> {
  const seeding = await import('./mealplan/seeding');
  if (await seeding.catalogueSeededBy(vipDb, engineBuild)) return;
  const { loadMealPlanEngine } = await import('../engine/mealplan');
  const engine = await loadMealPlanEngine();
  const productsDone = await seeding.seedProducts(vipDb, engine).then(
    () => true,
    (err: unknown) => {
      console.error('[db] Начальное наполнение продуктов не удалось:', err);
      return false;
    },
  );
  const dishes = await seeding.seedDishes(vipDb, engine);
  if (productsDone && dishes.complete && engineBuild !== null) seeding.rememberSeedBuild(vipDb.name, engineBuild);
}
