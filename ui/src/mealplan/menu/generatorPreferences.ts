// The generator screen's own switches, kept in Web Storage: the vegetable-free season, whether perishable
// products may be replaced, and the forced substitutions. The bread method and the fish day are the workspace's
// planning rules (settings/mealPlanSettings.ts) and are read there.
import type { ForcedSubstitutions } from '../../engine/mealplan';
import { readJson, readKey, STORAGE_KEYS, writeKey, type StorageKey } from '../../shell/storage/webStorage';

export const GENERATOR_KEYS = {
  useDriedVegetables: STORAGE_KEYS.useDriedVegetables,
  allowPerishableSubstitutions: STORAGE_KEYS.allowPerishableSubstitutions,
  forcedSubstitutions: STORAGE_KEYS.forcedSubstitutions,
} as const;

export const NO_FORCED_SUBSTITUTIONS: Readonly<ForcedSubstitutions> = Object.freeze({
  milkForEggs: false,
  milkForCottageCheese: false,
  cannedForMeat: false,
  poultryForMeat: false,
  butterForMargarine: false,
  driedForFreshVeg: false,
});

/** Only the text "true" turns the season on. */
export function readUseDriedVegetables(): boolean {
  return readKey(GENERATOR_KEYS.useDriedVegetables) === 'true';
}

/** Perishable products may be replaced unless the user chose regular deliveries ("false"). */
export function readAllowPerishableSubstitutions(): boolean {
  return readKey(GENERATOR_KEYS.allowPerishableSubstitutions) !== 'false';
}

/** The six switches; an unreadable value is logged and every switch is off. */
export function readForcedSubstitutions(): ForcedSubstitutions {
  const read = readJson(GENERATOR_KEYS.forcedSubstitutions);
  if (read.kind === 'absent') return { ...NO_FORCED_SUBSTITUTIONS };
  if (read.kind === 'ok' && read.value && typeof read.value === 'object' && !Array.isArray(read.value)) {
    const stored = read.value as Record<string, unknown>;
    const out = { ...NO_FORCED_SUBSTITUTIONS };
    for (const key of Object.keys(out) as Array<keyof ForcedSubstitutions>) out[key] = stored[key] === true;
    return out;
  }
  console.error('Failed to parse zarn_forced_substitutions', read);
  return { ...NO_FORCED_SUBSTITUTIONS };
}

/** Writes one preference; a refusing storage is logged (the switch still acts for this session). */
function write(key: StorageKey, value: string): void {
  try {
    writeKey(key, value);
  } catch (err) {
    console.error(`Failed to save ${key}`, err);
  }
}

export const saveUseDriedVegetables = (on: boolean) => write(GENERATOR_KEYS.useDriedVegetables, String(on));
export const saveAllowPerishableSubstitutions = (on: boolean) =>
  write(GENERATOR_KEYS.allowPerishableSubstitutions, String(on));
export const saveForcedSubstitutions = (value: ForcedSubstitutions) =>
  write(GENERATOR_KEYS.forcedSubstitutions, JSON.stringify(value));
