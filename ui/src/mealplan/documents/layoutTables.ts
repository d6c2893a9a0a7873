// The fixed tables of the weekly layout workbook: the product columns, the meal split of bread, sugar, tea and
// salt for drink rows, and the portion output of a dish.
import type { DishType } from '../../engine/mealplan';

/** Lower-cased product name -> its column of the layout sheet (1-based). */
export const BASE_PRODUCT_COLUMNS: ReadonlyMap<string, number> = new Map([
  ['хлеб из смеси муки рж. и 1 сорта', 5],
  ['хлеб из муки 2 сорта', 6],
  ['мука пшеничная 2 сорта', 7],
  ['крупа геркулес', 8],
  ['крупа перловая', 9],
  ['крупа гречневая', 10],
  ['крупа пшеничная', 11],
  ['крупа рисовая', 12],
  ['крупа горох', 13],
  ['крупа ячневая', 14],
  ['крупа пшено', 15],
  ['макаронные изделия', 16],
  ['мясо кур', 17],
  ['мясо говядина блочная', 18],
  ['рыба сельдь за мясо', 19],
  ['рыба сельдь с/м', 23],
  ['маргарин', 24],
  ['растительное масло', 25],
  ['масло коровье (сливочное)', 26],
  ['сахар', 27],
  ['чай', 28],
  ['кисель сухой', 29],
  ['кисель сухой витаминизированный', 29],
  ['фрукты сушеные', 30],
  ['соль', 31],
  ['картофель свежий', 32],
  ['капуста свежая', 33],
  ['лук свежий', 34],
  ['свекла столовая свежая', 35],
  ['морковь свежая', 36],
  ['капуста квашеная', 37],
  ['картофель сушеный', 38],
  ['лук сушеный', 39],
  ['морковь сушеная', 40],
  ['томатная паста', 41],
  ['лавровый лист', 42],
  ['яйцо куриное', 44],
  ['молоко коровье', 45],
]);

export const COL = {
  ryeBread: 5,
  wheatBread: 6,
  sugar: 27,
  tea: 28,
  salt: 31,
  milk: 45,
  firstProduct: 5,
  firstExtra: 46,
  minOutput: 50,
} as const;

/** Columns filled yellow in the head and on every day row. */
export const YELLOW_COLUMNS: readonly number[] = [17, 44];

/** Row 8 of the head: single columns (merged over rows 8-9) and groups (merged across, with row-9 labels). */
export const HEAD_ROW8: ReadonlyArray<{ from: number; to: number; label: string }> = [
  { from: 5, to: 5, label: 'хлеб рж.-пш.' },
  { from: 6, to: 6, label: 'хлеб пшеничный' },
  { from: 7, to: 7, label: 'мука пшеничная' },
  { from: 8, to: 8, label: 'крупа геркулес' },
  { from: 9, to: 15, label: 'крупы разные' },
  { from: 16, to: 16, label: 'макаронные изд.' },
  { from: 17, to: 23, label: 'мясо-рыба' },
  { from: 24, to: 26, label: 'жиры' },
  { from: 27, to: 27, label: 'сахар' },
  { from: 28, to: 28, label: 'чай' },
  { from: 29, to: 29, label: 'кисель' },
  { from: 30, to: 30, label: 'сухофрукты' },
  { from: 31, to: 31, label: 'соль' },
  { from: 32, to: 37, label: 'овощи' },
  { from: 38, to: 38, label: 'картофель сухой' },
  { from: 39, to: 39, label: 'лук сухой' },
  { from: 40, to: 40, label: 'морковь сухая' },
  { from: 41, to: 41, label: 'томатная паста' },
  { from: 42, to: 42, label: 'лавровый лист' },
  { from: 43, to: 43, label: 'сосиски' },
  { from: 44, to: 44, label: 'яйцо куриное' },
  { from: 45, to: 45, label: 'молоко коровье' },
];

export const HEAD_ROW9: ReadonlyMap<number, string> = new Map([
  [9, 'перловая'], [10, 'гречневая'], [11, 'пшеничная'], [12, 'рисовая'], [13, 'горох'], [14, 'ячневая'], [15, 'пшено'],
  [17, 'мясо кур'], [18, 'говядина бл.'], [19, 'сельдь за мясо'], [20, 'консервы рыб.'], [21, 'сельдь соленая'],
  [22, 'сосиски'], [23, 'сельдь с/м'],
  [24, 'маргарин'], [25, 'масло раст.'], [26, 'масло коровье'],
  [32, 'картофель свеж.'], [33, 'капуста свеж.'], [34, 'лук свежий'], [35, 'свекла столовая'], [36, 'морковь свеж.'],
  [37, 'капуста кваш.'],
]);

/** Grams per person per meal, in the order rye bread, wheat bread, sugar, tea, salt. */
export interface BreadSugarTeaSalt {
  ryeBread: number;
  wheatBread: number;
  sugar: number;
  tea: number;
  salt: number;
}

export interface MealSplit {
  breakfast: BreadSugarTeaSalt;
  lunch: BreadSugarTeaSalt;
  dinner: BreadSugarTeaSalt;
}

const split = (ryeBread: number, wheatBread: number, sugar: number, tea: number, salt: number): BreadSugarTeaSalt =>
  ({ ryeBread, wheatBread, sugar, tea, salt });

const DEFAULT_SPLIT: MealSplit = {
  breakfast: split(100, 100, 10, 0.5, 5),
  lunch: split(100, 100, 10, 0, 10),
  dinner: split(100, 50, 10, 0.5, 5),
};

const MEAL_SPLITS: Readonly<Record<string, MealSplit>> = {
  norm_app_4: DEFAULT_SPLIT,
  norm_app_5: { breakfast: split(50, 50, 15, 0.5, 3), lunch: split(100, 100, 10, 0, 4), dinner: split(50, 50, 15, 0.5, 3) },
  norm_app_5_2a: { breakfast: split(50, 100, 0, 0, 3), lunch: split(100, 100, 0, 0, 4), dinner: split(50, 50, 15, 0.5, 3) },
  norm_app_5_pr2v: { breakfast: split(50, 50, 20, 1, 2), lunch: split(100, 100, 15, 0, 2), dinner: split(50, 50, 15, 1, 2) },
};

export function mealSplitOf(normId: string): MealSplit {
  return MEAL_SPLITS[normId] ?? DEFAULT_SPLIT;
}

const has = (name: string, parts: readonly string[]) => parts.some((p) => name.includes(p));

/** Grams of the finished portion (the last column), first rule that holds on the lower-cased name or the type. */
export function portionOutput(dish: { name?: string; type?: DishType } | null | undefined): number {
  if (!dish) return 150;
  const name = String(dish.name ?? '').toLowerCase();
  if (has(name, ['суп', 'щи', 'борщ'])) return 600;
  if (has(name, ['чай', 'компот', 'кисель'])) return 250;
  if (has(name, ['рыба', 'рыбн'])) return 84;
  if (has(name, ['мясо отварное', 'мясо тушеное', 'гуляш', 'котлета из говядины', 'биточки из говядины', 'шницель из говядины'])) return 44.64;
  if (has(name, ['картофельное пюре', 'картогель пюре', 'картофель отварной', 'картофель тушеный', 'картошка тушеная', 'жаркое', 'капуста тушеная', 'рагу из овощей'])) return 150;
  if (has(name, ['макароны отварные', 'макароны по-флотски'])) return 225;
  if (dish.type === 'viscous_porridge') return 320;
  if (dish.type === 'loose_porridge') {
    if (name.includes('перлов')) return 225;
    if (name.includes('рисов')) return 176.4;
    if (has(name, ['гречн', 'ячнев', 'пшенн', 'овсян'])) return 225;
    return 200;
  }
  if (has(name, ['салат', 'закуска', 'нарезка'])) return 40;
  return 150;
}
