// The content of one layout sheet, computed apart from the workbook writer: which product goes into which
// column, and for every day its dish rows, meal subtotals and day total with the figures as printed.
import type { DayMenu, Dish, Norm, Product, ProductsInput } from '../../engine/mealplan';
import { BASE_PRODUCT_COLUMNS, COL, mealSplitOf, portionOutput, type BreadSugarTeaSalt } from './layoutTables';
import { WEEKDAYS, ddmm, weekdayName } from './russianDates';

export type MealKey = 'breakfast' | 'secondBreakfast' | 'lunch' | 'afternoonSnack' | 'dinner';

export const LAYOUT_MEALS: ReadonlyArray<{ key: MealKey; name: string; total: string; optional: boolean }> = [
  { key: 'breakfast', name: 'Завтрак', total: 'Итого за завтрак', optional: false },
  { key: 'secondBreakfast', name: '2-й завтрак', total: 'Итого за 2-й завтрак', optional: true },
  { key: 'lunch', name: 'Обед', total: 'Итого за обед', optional: false },
  { key: 'afternoonSnack', name: 'Полдник', total: 'Итого за полдник', optional: true },
  { key: 'dinner', name: 'Ужин', total: 'Итого за ужин', optional: false },
];

export interface LayoutColumns {
  /** Lower-cased product name -> column. */
  byName: Map<string, number>;
  /** Columns from 46 on with their head labels (lower-cased product names). */
  extra: Array<{ column: number; label: string }>;
  /** The column of "общая масса готового блюда" (at least 50). */
  output: number;
}

export interface LayoutRow {
  label: string;
  /** Column -> figure as printed (0 is printed empty). */
  values: Map<number, number>;
  output: number;
}

export interface LayoutMeal {
  name: string;
  dishes: LayoutRow[];
  subtotal: LayoutRow;
}

export interface LayoutDay {
  date: string;
  /** "dd.mm" */
  dateText: string;
  weekday: string;
  meals: LayoutMeal[];
  total: LayoutRow;
}

export interface LayoutSheet {
  normId: string;
  /** "{norm name} ({norm code})" */
  title: string;
  normName: string;
  columns: LayoutColumns;
  days: LayoutDay[];
}

function readable<T>(read: () => T, fallback: T): T {
  try {
    return read();
  } catch {
    return fallback;
  }
}

const key = (name: string) => name.trim().toLowerCase();

export function productLookup(products: ProductsInput): Map<number, Product> {
  if (products instanceof Map) return new Map(products);
  const map = new Map<number, Product>();
  for (const p of products as readonly Product[]) if (typeof p.id === 'number') map.set(p.id, p);
  return map;
}

/** The name a product is filed under; a product missing from the catalogue keeps its key, so it is not lost. */
function productName(products: Map<number, Product>, productId: number): string {
  return products.get(productId)?.name ?? `продукт № ${productId}`;
}

const mealDishes = (day: DayMenu, meal: MealKey): readonly Dish[] => (day[meal] as Dish[] | undefined) ?? [];

/**
 * The base columns, then each requirement of the norm the base lacks. The sheet lays out the norm: a product
 * outside it (yeast of a bun, poultry of a cutlet) has no column; what the stock actually gave in place of a
 * norm product is carried by the substitution act.
 */
export function layoutColumns(norm: Norm | undefined): LayoutColumns {
  const byName = new Map(BASE_PRODUCT_COLUMNS);
  const extra: LayoutColumns['extra'] = [];
  const add = (name: string) => {
    const k = key(name);
    if (!k || byName.has(k)) return;
    const column = COL.firstExtra + extra.length;
    byName.set(k, column);
    extra.push({ column, label: k });
  };
  for (const name of Object.keys(norm?.requirements ?? {})) add(name);
  return { byName, extra, output: Math.max(COL.minOutput, COL.firstExtra + extra.length) };
}

// Eggs are pieces: the sheet shows whole eggs.
const WHOLE_PARTS = ['крупа', 'макарон', 'геркулес', 'пшено', 'горох', 'яйцо'];
const round2 = (v: number) => Math.round(v * 100) / 100;

/**
 * A dish-row figure as printed: cereals, pasta and peas in whole grams and eggs in whole pieces; anything else
 * kept when whole and rounded to 2 decimals when not.
 */
export function printedQuantity(name: string, value: number): number {
  const n = key(name);
  if (WHOLE_PARTS.some((p) => n.includes(p))) return Math.round(value);
  return Number.isInteger(value) ? value : round2(value);
}

const DRINK_MEALS: ReadonlySet<MealKey> = new Set(['breakfast', 'lunch', 'dinner']);

function dishRow(
  dish: Dish, meal: MealKey, normId: string, norm: Norm | undefined, columns: LayoutColumns, products: Map<number, Product>,
): LayoutRow {
  const raw = new Map<number, { name: string; sum: number }>();
  for (const ing of dish.ingredients ?? []) {
    const name = productName(products, ing.productId);
    const column = columns.byName.get(key(name));
    const qty = Number(ing.mass_brutto);
    if (column === undefined || !Number.isFinite(qty)) continue;
    const cell = raw.get(column) ?? { name, sum: 0 };
    cell.sum += qty;
    raw.set(column, cell);
  }
  const values = new Map<number, number>();
  for (const [column, { name, sum }] of raw) values.set(column, printedQuantity(name, sum));

  // Bread, sugar, tea and salt are issued with the meal's drink, by the norm's split of the day.
  if (dish.type === 'drink' && DRINK_MEALS.has(meal)) {
    const split = mealSplitOf(normId)[meal as 'breakfast' | 'lunch' | 'dinner'];
    const put: Array<[keyof BreadSugarTeaSalt, number]> = [
      ['ryeBread', COL.ryeBread], ['wheatBread', COL.wheatBread], ['sugar', COL.sugar], ['tea', COL.tea], ['salt', COL.salt],
    ];
    for (const [field, column] of put) if (split[field] > 0) values.set(column, split[field]);
  }
  if (meal === 'breakfast' && (dish.type === 'viscous_porridge' || dish.type === 'loose_porridge')) {
    const milk = Number(norm?.requirements?.['Молоко коровье'] ?? 0);
    if (milk > 0) values.set(COL.milk, milk);
  }
  return { label: String(dish.name ?? ''), values, output: portionOutput(dish) };
}

function sumRows(label: string, rows: readonly LayoutRow[]): LayoutRow {
  const values = new Map<number, number>();
  let output = 0;
  for (const row of rows) {
    for (const [column, v] of row.values) values.set(column, (values.get(column) ?? 0) + v);
    output += row.output;
  }
  for (const [column, v] of values) values.set(column, round2(v));
  return { label, values, output: round2(output) };
}

/**
 * One sheet's content. The day total adds every meal served that day: for the juveniles' norm the second
 * breakfast and the afternoon snack are issued too, so leaving them out would under-state the day's issue.
 */
export function buildLayoutSheet(
  normId: string, days: readonly DayMenu[], norm: Norm | undefined, products: ProductsInput,
): LayoutSheet {
  const lookup = productLookup(products);
  const columns = layoutColumns(norm);
  const normName = norm?.name ?? normId;
  const layoutDays = days.map((day, index): LayoutDay => {
    const meals: LayoutMeal[] = [];
    for (const meal of LAYOUT_MEALS) {
      const dishes = mealDishes(day, meal.key);
      if (meal.optional && dishes.length === 0) continue;
      const rows = dishes.map((dish) => dishRow(dish, meal.key, normId, norm, columns, lookup));
      meals.push({ name: meal.name, dishes: rows, subtotal: sumRows(meal.total, rows) });
    }
    return {
      date: day.date,
      dateText: readable(() => ddmm(day.date), ''),
      weekday: readable(() => weekdayName(day.date), WEEKDAYS[index % 7]!),
      meals,
      total: sumRows('Всего за день', meals.map((m) => m.subtotal)),
    };
  });
  return {
    normId,
    title: norm ? `${norm.name} (${norm.code})` : normId,
    normName,
    columns,
    days: layoutDays,
  };
}
