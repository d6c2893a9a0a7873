// Roster settings the data layer reads on the pages' behalf.
import { readKey, STORAGE_KEYS } from '../../shell/storage/webStorage';

export const DEFAULT_WEEKLY_HOURS_KEY = STORAGE_KEYS.defaultWeeklyHours;

/** "zarn_defaultWeeklyHours" exactly as stored (the engine reads it tolerantly), or null. */
export function storedDefaultWeeklyHours(): string | null {
  return readKey(DEFAULT_WEEKLY_HOURS_KEY);
}

/**
 * The weekly norm for new cards and imports: "zarn_defaultWeeklyHours" as stored (a number held as text, for
 * example "36"), else 40. Anything that is not a positive whole number of hours counts as unset.
 */
export function getDefaultWeeklyHours(): number {
  const stored = storedDefaultWeeklyHours();
  const hours = stored === null ? NaN : Number(String(stored).trim().replace(',', '.'));
  return Number.isFinite(hours) && hours > 0 && hours <= 168 ? hours : 40;
}
