// The local database "ZidevidadirUD" of the roster and meal-plan workspaces.

import Dexie, { type DexieOptions, type Table } from 'dexie';
import { DB_NAME, SCHEMA_HISTORY } from './schema';
import { checkStandardShiftCodes, initialShiftRules } from './shiftCodes';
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
  { seedMealPlan = true }: { seedMealPlan?: boolean } = {},
): ZidevidadirDb {
  const db = new ZidevidadirDb(name, options);
  db.on('populate', (tx) => tx.table('shiftRules').bulkAdd(initialShiftRules()));
  db.on('ready', async (vipDb) => {
    await checkStandardShiftCodes(vipDb).catch((err: unknown) => {
      console.error('[db] Проверка стандартных кодов смен не удалась:', err);
    });
    // Then the meal-plan catalogue, products before dishes; the engine holding the seed is loaded only here.
    if (!seedMealPlan) return;
    await seedMealPlanCatalogue(vipDb).catch((err: unknown) => {
      console.error('[db] Начальное наполнение справочников питания не удалось:', err);
    });
  });
  return db;
}

async function seedMealPlanCatalogue(vipDb: Dexie): Promise<void> {
  const [{ loadMealPlanEngine }, { seedProducts, seedDishes }] = await Promise.all([
    import('../engine/mealplan'),
    import('./mealplan/seeding'),
  ]);
  const engine = await loadMealPlanEngine();
  await seedProducts(vipDb, engine).catch((err: unknown) => {
    console.error('[db] Начальное наполнение продуктов не удалось:', err);
  });
  await seedDishes(vipDb, engine);
}
