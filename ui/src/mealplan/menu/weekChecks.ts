// The checks the week view shows for a day: nutrients against the norm's targets, the vegetable-and-cereal index
// (ОКГ) against the norm's own, and each meal's share of the day's calories against its accepted range.
import type { DayMenu, MealNutrients, Norm } from '../../engine/mealplan';

/** The juveniles' norm: five meals a day. */
export const JUVENILE_NORM_ID = 'norm_app_3';

type Group = 'cereal' | 'potato' | 'vegetable' | null;

/** The index's group of a norm row, by the same name stems the generator uses. */
function okgGroup(name: string): Group {
  const n = name.toLowerCase().replace(/ё/g, 'е');
  if (n.includes('хлеб')) return null;
  if (['макарон', 'крупа', 'геркулес', 'пшено', 'горох', 'перловая', 'гречневая', 'рисовая', 'ячневая', 'мука пшеничная']
    .some((s) => n.includes(s))) return 'cereal';
  if (n.includes('картоф') || n.includes('картог')) return 'potato';
  if (['капуст', 'морков', 'лук', 'свекл', 'овощ', 'томатная паста'].some((s) => n.includes(s))) return 'vegetable';
  return null;
}

/** 5 × (cereals and macaroni) + potato + vegetables of the norm's daily set, in grams. */
export function normOkgGrams(norm: Pick<Norm, 'requirements'>): number {
  let cereal = 0;
  let rest = 0;
  for (const [name, qty] of Object.entries(norm.requirements)) {
    const g = okgGroup(name);
    if (g === 'cereal') cereal += qty;
    else if (g) rest += qty;
  }
  return Math.round(5 * cereal + rest);
}

export interface MealShare {
  label: string;
  percent: number;
  min: number;
  max: number;
  /** The accepted range as printed after the figure: "30-35". */
  rangeText: string;
  inRange: boolean;
}

interface MealRange { label: string; pick: (d: DayMenu) => MealNutrients | undefined; min: number; max: number }

const ADULT_MEALS: readonly MealRange[] = [
  { label: 'Завтрак', pick: (d) => d.breakfastNutrients, min: 30, max: 35 },
  { label: 'Обед', pick: (d) => d.lunchNutrients, min: 40, max: 45 },
  { label: 'Ужин', pick: (d) => d.dinnerNutrients, min: 20, max: 30 },
];

const JUVENILE_MEALS: readonly MealRange[] = [
  { label: 'Завтрак', pick: (d) => d.breakfastNutrients, min: 20, max: 30 },
  { label: '2-й завтрак', pick: (d) => d.secondBreakfastNutrients, min: 7, max: 15 },
  { label: 'Обед', pick: (d) => d.lunchNutrients, min: 30, max: 40 },
  { label: 'Полдник', pick: (d) => d.afternoonSnackNutrients, min: 7, max: 15 },
  { label: 'Ужин', pick: (d) => d.dinnerNutrients, min: 15, max: 25 },
];

/** Each meal's whole-percent share of the day's calories. */
export function mealShares(day: DayMenu, normId: string): MealShare[] {
  const meals = normId === JUVENILE_NORM_ID ? JUVENILE_MEALS : ADULT_MEALS;
  const total = day.nutrients.calories;
  return meals.map((m) => {
    const kcal = m.pick(day)?.calories ?? 0;
    const percent = total > 0 ? Math.round((kcal / total) * 100) : 0;
    return { label: m.label, percent, min: m.min, max: m.max, rangeText: `${m.min}-${m.max}`, inRange: percent >= m.min && percent <= m.max };
  });
}

/** A nutrient's percentage of its target (0 when the norm gives none). */
export const percentOfTarget = (value: number, target: number): number => (target > 0 ? Math.round((value / target) * 100) : 0);

export interface DayMeal { label: string; dishes: DayMenu['breakfast'] }

/** The meals of a day in serving order; the juvenile norm's second breakfast and snack only where present. */
export function dayMeals(day: DayMenu): DayMeal[] {
  const meals: DayMeal[] = [{ label: 'Завтрак', dishes: day.breakfast }];
  if (day.secondBreakfast) meals.push({ label: '2-й Завтрак', dishes: day.secondBreakfast });
  meals.push({ label: 'Обед', dishes: day.lunch });
  if (day.afternoonSnack) meals.push({ label: 'Полдник', dishes: day.afternoonSnack });
  meals.push({ label: 'Ужин', dishes: day.dinner });
  return meals;
}
