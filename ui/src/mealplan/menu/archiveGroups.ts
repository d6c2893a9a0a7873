// The archive panel's grouping: saved weeks by year, the newest year first, each year's weeks newest first.
import type { SavedWeeklyMenu } from '../../data/mealplan';

export interface ArchiveYear {
  year: number;
  weeks: SavedWeeklyMenu[];
}

export const yearOfWeek = (w: Pick<SavedWeeklyMenu, 'year' | 'weekStartDate'>): number =>
  Number.isFinite(w.year) && w.year > 0 ? w.year : Number(w.weekStartDate.slice(0, 4));

export function groupWeeksByYear(weeks: readonly SavedWeeklyMenu[]): ArchiveYear[] {
  const byYear = new Map<number, SavedWeeklyMenu[]>();
  for (const w of weeks) {
    const y = yearOfWeek(w);
    byYear.set(y, [...(byYear.get(y) ?? []), w]);
  }
  return [...byYear.entries()]
    .sort((a, b) => b[0] - a[0])
    .map(([year, list]) => ({ year, weeks: list.sort((a, b) => b.weekStartDate.localeCompare(a.weekStartDate)) }));
}

/** Norms of the week that had people. */
export const staffedNormCount = (w: Pick<SavedWeeklyMenu, 'headcount' | 'menus'>): number => {
  const staffed = Object.entries(w.headcount ?? {}).filter(([, n]) => n > 0).length;
  return staffed > 0 ? staffed : Object.keys(w.menus ?? {}).length;
};
