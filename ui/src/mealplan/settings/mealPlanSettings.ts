// The meal-plan workspace's own planning rules, kept in Web Storage. Screens read and write them only here, so
// every screen starts from the same default.
//
//   const method = getBreadSupplyMethod();   // 'baking' unless the user chose delivery
//   saveMealPlanRules({ breadSupplyMethod: 'delivery', fishDayOfWeek: 3 });

import { readKey, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';

export type BreadSupplyMethod = 'delivery' | 'baking';

export const MEALPLAN_SETTING_KEYS = {
  breadSupplyMethod: STORAGE_KEYS.breadSupplyMethod,
  fishDayOfWeek: STORAGE_KEYS.fishDayOfWeek,
} as const;

/**
 * One default for every screen: own baking, under which the flour, yeast, salt and oil of the bread are written
 * off. The settings screen and the generator used to start from different methods when nothing was stored.
 */
export const DEFAULT_BREAD_SUPPLY_METHOD: BreadSupplyMethod = 'baking';

/** Wednesday; −1 means no fixed fish day, 0 Monday … 4 Friday. */
export const DEFAULT_FISH_DAY_OF_WEEK = 2;

export interface MealPlanRules {
  breadSupplyMethod: BreadSupplyMethod;
  fishDayOfWeek: number;
}

export function getBreadSupplyMethod(): BreadSupplyMethod {
  const raw = readKey(MEALPLAN_SETTING_KEYS.breadSupplyMethod);
  return raw === 'delivery' || raw === 'baking' ? raw : DEFAULT_BREAD_SUPPLY_METHOD;
}

/** The stored day when it is a whole number from −1 to 4, otherwise Wednesday. */
export function getFishDayOfWeek(): number {
  const raw = readKey(MEALPLAN_SETTING_KEYS.fishDayOfWeek);
  if (raw === null || !/^\s*-?\d+\s*$/.test(raw)) return DEFAULT_FISH_DAY_OF_WEEK;
  const day = Number(raw);
  return day >= -1 && day <= 4 ? day : DEFAULT_FISH_DAY_OF_WEEK;
}

export function getMealPlanRules(): MealPlanRules {
  return { breadSupplyMethod: getBreadSupplyMethod(), fishDayOfWeek: getFishDayOfWeek() };
}

/** Writes the given rules; throws when storage refuses (the caller tells the user). */
export function saveMealPlanRules(rules: Partial<MealPlanRules>): void {
  if (rules.breadSupplyMethod !== undefined) {
    writeKey(MEALPLAN_SETTING_KEYS.breadSupplyMethod, rules.breadSupplyMethod);
  }
  if (rules.fishDayOfWeek !== undefined) {
    const day = Math.trunc(rules.fishDayOfWeek);
    if (!(day >= -1 && day <= 4)) throw new RangeError(`fish day out of range: ${rules.fishDayOfWeek}`);
    writeKey(MEALPLAN_SETTING_KEYS.fishDayOfWeek, String(day));
  }
}
