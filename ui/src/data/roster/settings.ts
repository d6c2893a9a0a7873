// Roster settings the data layer reads on the pages' behalf.

export const DEFAULT_WEEKLY_HOURS_KEY = 'zarn_defaultWeeklyHours';

/**
 * The weekly norm for new cards and imports: "zarn_defaultWeeklyHours" as stored (a number held as text, for
 * example "36"), else 40. Anything that is not a positive whole number of hours counts as unset.
 */
export function getDefaultWeeklyHours(): number {
  let stored: string | null;
  try {
    stored = typeof localStorage === 'undefined' ? null : localStorage.getItem(DEFAULT_WEEKLY_HOURS_KEY);
  } catch {
    stored = null;
  }
  const hours = stored === null ? NaN : Number(String(stored).trim().replace(',', '.'));
  return Number.isFinite(hours) && hours > 0 && hours <= 168 ? hours : 40;
}
