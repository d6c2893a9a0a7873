// Store declarations of the local database, one entry per released version.
// Every version lists the complete set of stores and none carries an upgrade step:
// records pass unchanged from version to version, and opening an older database only
// adds the stores and indexes it lacks. Version 3 was never released.

export const DB_NAME = 'ZidevidadirUD';

export type StoreSchema = Record<string, string>;

const ROSTER_STORES: StoreSchema = {
  workers: '++id, name, isActive',
  shiftRules: '++id, code',
  schedules: '++id, workerId, [year+month], [year+month+workerId]',
  holidays: '++id, [year+month]',
  timesheetSnapshots: '++id, [year+month], version',
};

const V4_STORES: StoreSchema = {
  ...ROSTER_STORES,
  syncQueue: '++id, table, recordId, createdAt',
  products: '++id, name',
  dishes: '++id, name',
  menuLayouts: '++id, date',
  lossCoefficients: '++id, [productId+month]',
};

const V5_STORES: StoreSchema = { ...V4_STORES, deliveries: '++id, date, productId' };

const V6_STORES: StoreSchema = { ...V5_STORES, scheduleSnapshots: '++id, [year+month], version' };

const V7_STORES: StoreSchema = {
  ...V6_STORES,
  savedWeeklyMenus: '++id, weekStartDate, [year+month], weekNumber, createdAt',
};

export const SCHEMA_HISTORY: ReadonlyArray<{ version: number; stores: StoreSchema }> = [
  { version: 1, stores: ROSTER_STORES },
  { version: 2, stores: ROSTER_STORES },
  { version: 4, stores: V4_STORES },
  { version: 5, stores: V5_STORES },
  { version: 6, stores: V6_STORES },
  { version: 7, stores: V7_STORES },
];

/** Stores of the roster workspace; the tracked layer checks their records before writing. */
export const ROSTER_STORE_NAMES = [
  'workers',
  'shiftRules',
  'schedules',
  'holidays',
  'timesheetSnapshots',
  'scheduleSnapshots',
] as const;

export type RosterStoreName = (typeof ROSTER_STORE_NAMES)[number];

export const MEALPLAN_STORE_NAMES = [
  'products',
  'dishes',
  'menuLayouts',
  'lossCoefficients',
  'deliveries',
  'savedWeeklyMenus',
] as const;

export type MealPlanStoreName = (typeof MEALPLAN_STORE_NAMES)[number];

/** Every store a caller may name; `syncQueue` is written only by the tracked layer itself. */
export type StoreName = RosterStoreName | MealPlanStoreName | 'syncQueue';
