// Saving a generated week: the weekly menu record (one per start date), one menu layout per day (one per date)
// and the week's planned deliveries, all in one transaction so that a failure leaves the archive as it was; and
// the archive's listing and deletion.
import type { ZidevidadirDb } from '../database';
import { soundRecords } from '../setAside';
import type { TrackedLayer } from '../tracked';
import type { DayMenu, PlannedDelivery, SubstitutionRecord, WeeklyMenuResult } from '../../engine/mealplan';

export const MENU_ARCHIVE_REFRESH_EVENT = 'zarn-menu-archive-refresh';

export interface SavedWeeklyMenu {
  id?: number;
  weekStartDate: string;
  weekEndDate: string;
  year: number;
  weekNumber: number;
  month: number;
  title: string;
  createdAt: string;
  headcount: Record<string, number>;
  totalHeadcount: number;
  menus: Record<string, DayMenu[]>;
  appliedSubstitutions: SubstitutionRecord[];
  breadSupplyMethod: 'delivery' | 'baking';
  useDriedVegetables: boolean;
  fishDayOfWeek: number;
}

export interface MenuLayout {
  id?: number;
  date: string;
  categories: Array<{ name: string; count: number }>;
  breakfast: number[];
  lunch: number[];
  dinner: number[];
}

export interface WeekToSave {
  startDate: string;
  headcount: Record<string, number>;
  result: Pick<WeeklyMenuResult, 'menus' | 'appliedSubstitutions'>;
  breadSupplyMethod: 'delivery' | 'baking';
  useDriedVegetables: boolean;
  fishDayOfWeek: number;
  deliveries: PlannedDelivery[];
  /** Norm id -> display name, for the layouts' categories (table order). */
  normNames: ReadonlyArray<{ id: string; name: string }>;
}

const utc = (iso: string): Date => {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d));
};
const isoOf = (d: Date): string => d.toISOString().slice(0, 10);
const ddmm = (iso: string): string => `${iso.slice(8, 10)}.${iso.slice(5, 7)}`;

/** ISO 8601 year and week of a date. */
export function isoWeekOf(iso: string): { year: number; week: number } {
  const d = utc(iso);
  const weekday = (d.getUTCDay() + 6) % 7;
  d.setUTCDate(d.getUTCDate() + 3 - weekday); // the Thursday of that week decides its year
  const jan1 = Date.UTC(d.getUTCFullYear(), 0, 1);
  return { year: d.getUTCFullYear(), week: Math.floor((d.getTime() - jan1) / 86400000 / 7) + 1 };
}

export function weeklyMenuRecord(week: WeekToSave, now: Date = new Date()): SavedWeeklyMenu {
  const dates = Array.from({ length: 7 }, (_, i) => {
    const d = utc(week.startDate);
    d.setUTCDate(d.getUTCDate() + i);
    return isoOf(d);
  });
  const { year, week: weekNumber } = isoWeekOf(week.startDate);
  const headcount = Object.fromEntries(Object.entries(week.headcount).map(([id, n]) => [id, Math.max(0, Math.trunc(Number(n) || 0))]));
  return {
    weekStartDate: week.startDate,
    weekEndDate: dates[6],
    year,
    weekNumber,
    month: Number(week.startDate.slice(5, 7)),
    title: `Неделя ${weekNumber} (${ddmm(dates[0])} — ${ddmm(dates[6])})`,
    createdAt: now.toISOString(),
    headcount,
    totalHeadcount: Object.values(headcount).reduce((a, b) => a + b, 0),
    menus: week.result.menus,
    appliedSubstitutions: week.result.appliedSubstitutions,
    breadSupplyMethod: week.breadSupplyMethod,
    useDriedVegetables: week.useDriedVegetables,
    fishDayOfWeek: week.fishDayOfWeek,
  };
}

export function menuLayoutRecords(week: WeekToSave, record: SavedWeeklyMenu): MenuLayout[] {
  const categories = week.normNames
    .filter((n) => (record.headcount[n.id] ?? 0) > 0)
    .map((n) => ({ name: n.name, count: record.headcount[n.id] }));
  const firstNorm = Object.keys(record.menus)[0] ?? 'norm_app_3';
  const days = record.menus[firstNorm] ?? [];
  const ids = (meal: DayMenu['breakfast'] | undefined) => (meal ?? []).map((d) => d.id).filter((id): id is number => typeof id === 'number');
  return Array.from({ length: 7 }, (_, i) => {
    const d = utc(record.weekStartDate);
    d.setUTCDate(d.getUTCDate() + i);
    const date = isoOf(d);
    const day = days.find((m) => m.date === date) ?? days[i];
    return { date, categories, breakfast: ids(day?.breakfast), lunch: ids(day?.lunch), dinner: ids(day?.dinner) };
  });
}

/** Saves the week (replacing the record of its start date and the layouts of its dates) and returns its key. */
export async function saveGeneratedWeek(db: ZidevidadirDb, layer: TrackedLayer, week: WeekToSave): Promise<number> {
  const record = weeklyMenuRecord(week);
  const layouts = menuLayoutRecords(week, record);
  const { syncedDb } = layer;
  const key = await db.transaction('rw', ['savedWeeklyMenus', 'menuLayouts', 'deliveries', 'syncQueue'], async () => {
    const existing = await db.table('savedWeeklyMenus').where('weekStartDate').equals(record.weekStartDate).first();
    let id: number;
    if (existing) {
      id = existing.id;
      await syncedDb.update('savedWeeklyMenus', id, { ...record });
    } else {
      id = await syncedDb.add('savedWeeklyMenus', { ...record });
    }
    for (const layout of layouts) {
      const current = await db.table('menuLayouts').where('date').equals(layout.date).first();
      if (current) await syncedDb.update('menuLayouts', current.id, { ...layout });
      else await syncedDb.add('menuLayouts', { ...layout });
    }
    // The week's planned deliveries replace those stored for its dates (not queued for the server). Deliveries
    // of other weeks stay: saving one week must not wipe the plan of another.
    await db.table('deliveries').where('date').between(record.weekStartDate, record.weekEndDate, true, true).delete();
    const own = week.deliveries.filter((d) => d.date >= record.weekStartDate && d.date <= record.weekEndDate);
    if (own.length > 0) await db.table('deliveries').bulkAdd(own.map((d) => ({ ...d })));
    return id;
  });
  if (typeof window !== 'undefined') window.dispatchEvent(new Event(MENU_ARCHIVE_REFRESH_EVENT));
  return key;
}

/** Every saved week, the newest start date first. */
export async function listSavedWeeks(db: ZidevidadirDb): Promise<SavedWeeklyMenu[]> {
  const all = soundRecords('savedWeeklyMenus', await db.table<SavedWeeklyMenu, number>('savedWeeklyMenus').toArray());
  return all.sort((a, b) => (a.weekStartDate < b.weekStartDate ? 1 : a.weekStartDate > b.weekStartDate ? -1 : 0));
}

/** Deletes a saved week (its layouts and deliveries stay: other weeks' plans may share their dates). */
export async function deleteSavedWeek(db: ZidevidadirDb, layer: TrackedLayer, id: number): Promise<void> {
  await db.transaction('rw', ['savedWeeklyMenus', 'syncQueue'], () => layer.syncedDb.delete('savedWeeklyMenus', id));
}
