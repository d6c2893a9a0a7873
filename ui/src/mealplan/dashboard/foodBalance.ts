// The dashboard's food balance: for each raw-material group, what the norms need for one day and for a week for
// the institution's headcount, against what the warehouse holds, and for how many days the stock lasts.
import type { Norm, Product } from '../../engine/mealplan';

export interface BalanceGroup {
  key: string;
  name: string;
  groupDesc: string;
  searchNames: readonly string[];
  /** Seasonal cleaning loss: a fraction all year, 'by_month' from the table below, or none. */
  waste?: number | 'by_month';
  unit: 'кг' | 'л' | 'шт';
}

export const BALANCE_GROUPS: readonly BalanceGroup[] = [
  { key: 'meat', name: 'Мясо и птица', groupDesc: 'говядина блочная, птица, субпродукты', searchNames: ['Мясо говядина блочная', 'Мясо птицы', 'Колбасные изделия'], unit: 'кг' },
  {
    key: 'fish', name: 'Рыба всех видов', groupDesc: 'минтай, хек, сельдь, треска, путассу, филе',
    searchNames: ['Рыба сельдь с/м', 'Рыба минтай с/м', 'Рыба хек с/м', 'Рыба треска с/м (тресковых пород)', 'Рыба путассу с/м', 'Филе рыбное с/м (тресковых пород)'],
    unit: 'кг',
  },
  { key: 'potato', name: 'Картофель свежий', groupDesc: 'картофель свежий урожай', searchNames: ['Картофель свежий', 'Картофель сушеный'], waste: 'by_month', unit: 'кг' },
  { key: 'cabbage', name: 'Капуста свежая', groupDesc: 'капуста белокочанная', searchNames: ['Капуста свежая', 'Капуста квашеная', 'Капуста сушеная'], waste: 0.2, unit: 'кг' },
  { key: 'carrot', name: 'Морковь свежая', groupDesc: 'морковь столовая', searchNames: ['Морковь свежая', 'Морковь сушеная', 'Консервы овощные "Морковь гарнирная"'], waste: 'by_month', unit: 'кг' },
  { key: 'beet', name: 'Свекла столовая', groupDesc: 'свекла столовая свежая', searchNames: ['Свекла столовая свежая', 'Свекла свежая'], waste: 'by_month', unit: 'кг' },
  { key: 'onion', name: 'Лук репчатый', groupDesc: 'лук репчатый свежий', searchNames: ['Лук свежий', 'Лук сушеный'], waste: 0.16, unit: 'кг' },
  {
    key: 'cereal', name: 'Крупы разные и макароны', groupDesc: 'гречневая, рис, перловка, геркулес, макароны, пшено, ячневая, горох',
    searchNames: ['Крупа геркулес', 'Крупа гречневая', 'Крупа перловая', 'Крупа рисовая', 'Крупа ячневая', 'Крупа пшено', 'Крупа горох', 'Макаронные изделия', 'Мука пшеничная 2 сорта'],
    unit: 'кг',
  },
  { key: 'bread_rye', name: 'Хлеб ржано-пшеничный (серый)', groupDesc: 'из смеси муки ржаной и 1 сорта', searchNames: ['Хлеб из смеси муки рж. и 1 сорта'], unit: 'кг' },
  { key: 'bread_wheat', name: 'Хлеб пшеничный (белый)', groupDesc: 'из пшеничной муки 2 сорта', searchNames: ['Хлеб из муки 2 сорта'], unit: 'кг' },
  { key: 'milk', name: 'Молоко коровье', groupDesc: 'молоко питьевое пастеризованное', searchNames: ['Молоко коровье'], unit: 'л' },
  { key: 'butter', name: 'Масло сливочное', groupDesc: 'масло коровье сливочное 72.5%+', searchNames: ['Масло коровье (сливочное)'], unit: 'кг' },
  { key: 'oil', name: 'Масло растительное', groupDesc: 'подсолнечное рафинированное', searchNames: ['Растительное масло'], unit: 'кг' },
  { key: 'curd', name: 'Творог и кисломолочные', groupDesc: 'творог весовой, сметана', searchNames: ['Творог', 'Сметана'], unit: 'кг' },
  { key: 'cheese', name: 'Сыр сычужный твердый', groupDesc: 'для больных и диетпитания', searchNames: ['Сыр твердый'], unit: 'кг' },
  { key: 'eggs', name: 'Яйцо куриное', groupDesc: 'диетическое / столовое', searchNames: ['Яйцо куриное'], unit: 'шт' },
  { key: 'sugar', name: 'Сахар-песок', groupDesc: 'белый кристаллический', searchNames: ['Сахар'], unit: 'кг' },
  { key: 'tea', name: 'Чай натуральный', groupDesc: 'байховый черный', searchNames: ['Чай'], unit: 'кг' },
  { key: 'tomato', name: 'Томатная паста', groupDesc: 'концентрированная томатопродукция', searchNames: ['Томатная паста'], unit: 'кг' },
  { key: 'salt', name: 'Соль поваренная пищевая', groupDesc: 'пищевая йодированная/обычная', searchNames: ['Соль'], unit: 'кг' },
];

/** Cold-cleaning loss of potatoes and of carrots and beets by calendar month (1..12). */
export function seasonalWaste(month: number): { potato: number; rootVeg: number } {
  const potato = month === 8 ? 0.2 : month <= 2 ? 0.35 : month <= 7 ? 0.4 : month <= 10 ? 0.25 : 0.3;
  const rootVeg = month >= 8 ? 0.2 : 0.25;
  return { potato, rootVeg };
}

export function groupWaste(group: BalanceGroup, month: number): number | null {
  if (group.waste === undefined) return null;
  if (group.waste !== 'by_month') return group.waste;
  const w = seasonalWaste(month);
  return group.key === 'potato' ? w.potato : w.rootVeg;
}

/** June, July and August: fresh vegetables and potatoes may be replaced by dried or canned ones. */
export const isVegetableFreeMonth = (month: number) => month >= 6 && month <= 8;

/** Lower case without quotes , . - ( ) and with single spaces: how the dashboard compares product names. */
export function balanceName(name: string): string {
  return name
    .toLowerCase()
    .replace(/ё/g, 'е')
    .replace(/['"«»“”„,.\-()]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

/** Equal, or one holds the other as whole words ("соль" is not found in "фасоль"). */
function namesMatch(a: string, b: string): boolean {
  if (a === '' || b === '') return false;
  return a === b || ` ${a} `.includes(` ${b} `) || ` ${b} `.includes(` ${a} `);
}

export type BalanceStatus = 'sufficient' | 'deficit' | 'empty' | 'zero_norm';

export interface BalanceRow {
  key: string;
  name: string;
  groupDesc: string;
  unit: BalanceGroup['unit'];
  wastePrc: number | null;
  bruttoKg: number;
  nettoKg: number;
  weeklyBruttoKg: number;
  totalStockQty: number;
  matchedStockItems: Array<{ name: string; stockQty: number; unit: BalanceGroup['unit'] }>;
  coverageDays: number;
  status: BalanceStatus;
  deficitKg: number;
  breakdown: Array<{ normName: string; kg: number }>;
}

const round = (n: number, digits: number) => {
  const f = 10 ** digits;
  return Math.round((n + Number.EPSILON) * f) / f;
};

/**
 * One row per group. The day's quantity of a norm is its requirement of the group's products × its people
 * (÷ 1000 except for pieces); every norm with people counts, shown in the panel or not.
 */
export function computeFoodBalance(
  norms: readonly Norm[],
  headcount: Readonly<Record<string, number>>,
  products: readonly Product[],
  month: number,
): BalanceRow[] {
  const stocked = products
    .filter((p) => p.stock_grams !== undefined && p.stock_grams !== null)
    .map((p) => ({ product: p, norm: balanceName(String(p.name ?? '')) }));

  return BALANCE_GROUPS.map((group) => {
    const search = group.searchNames.map(balanceName);
    const divisor = group.unit === 'шт' ? 1 : 1000;
    let brutto = 0;
    const breakdown: BalanceRow['breakdown'] = [];
    for (const norm of norms) {
      const people = Number(headcount[norm.id]) || 0;
      if (people <= 0) continue;
      let grams = 0;
      for (const [name, q] of Object.entries(norm.requirements)) if (search.includes(balanceName(name))) grams += Number(q) || 0;
      const qty = (grams * people) / divisor;
      if (qty > 0) {
        brutto += qty;
        breakdown.push({ normName: norm.name, kg: round(qty, 2) });
      }
    }
    const waste = groupWaste(group, month);
    const netto = waste === null ? brutto : brutto * (1 - waste);
    const weekly = round(7 * brutto, 2);

    const matchedStockItems: BalanceRow['matchedStockItems'] = [];
    let stock = 0;
    for (const { product, norm } of stocked) {
      if (!search.some((s) => namesMatch(norm, s))) continue;
      const raw = Number(product.stock_grams) || 0;
      const qty = product.unit === 'шт' ? raw : raw / 1000;
      if (qty > 0) {
        matchedStockItems.push({ name: product.name, stockQty: round(qty, 1), unit: group.unit });
        stock += qty;
      }
    }
    const totalStockQty = round(stock, 1);

    let status: BalanceStatus;
    let coverageDays: number;
    let deficitKg = 0;
    if (brutto <= 0) {
      status = 'zero_norm';
      coverageDays = 999;
    } else if (totalStockQty <= 0) {
      status = 'empty';
      coverageDays = 0;
      deficitKg = weekly;
    } else {
      coverageDays = round(totalStockQty / brutto, 1);
      status = coverageDays >= 7 ? 'sufficient' : 'deficit';
      if (status === 'deficit') deficitKg = round(Math.max(0, weekly - totalStockQty), 1);
    }
    return {
      key: group.key,
      name: group.name,
      groupDesc: group.groupDesc,
      unit: group.unit,
      wastePrc: waste === null ? null : Math.round(waste * 100),
      bruttoKg: round(brutto, 2),
      nettoKg: round(netto, 2),
      weeklyBruttoKg: weekly,
      totalStockQty,
      matchedStockItems,
      coverageDays,
      status,
      deficitKg,
      breakdown,
    };
  });
}

export interface BalanceTiles {
  totalPeople: number;
  dailyKg: number;
  weeklyKg: number;
  sufficient: number;
  short: number;
}

/** The tiles: the kilogram groups only are summed (litres and pieces do not add to kilograms). */
export function balanceTiles(rows: readonly BalanceRow[], headcount: Readonly<Record<string, number>>): BalanceTiles {
  const kg = rows.filter((r) => r.unit === 'кг');
  return {
    totalPeople: Object.values(headcount).reduce((a, b) => a + (Number(b) > 0 ? Number(b) : 0), 0),
    dailyKg: round(kg.reduce((a, r) => a + r.bruttoKg, 0), 1),
    weeklyKg: round(kg.reduce((a, r) => a + r.weeklyBruttoKg, 0), 1),
    sufficient: rows.filter((r) => r.bruttoKg > 0 && r.status === 'sufficient').length,
    short: rows.filter((r) => r.bruttoKg > 0 && (r.status === 'deficit' || r.status === 'empty')).length,
  };
}
