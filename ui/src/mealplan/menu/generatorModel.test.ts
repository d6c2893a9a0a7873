import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DayMenu, MealNutrients, Product, SubstitutionRecord, SubstitutionReferenceRow } from '../../engine/mealplan';
import { groupSubstitutions } from './substitutionGroups';
import { approvalAmount, endStockAmount, stockAmount, substitutionAmount } from './quantityText';
import { endOfWeekStock, splitWarnings } from './weekResults';
import { mealShares, normOkgGrams } from './weekChecks';
import { nextMonday, normsWord } from './weekDates';
import { GENERATOR_KEYS, readAllowPerishableSubstitutions, readForcedSubstitutions } from './generatorPreferences';
import { filterReferenceRows } from './SubstitutionReferenceDialog';

const rec = (over: Partial<SubstitutionRecord>): SubstitutionRecord => ({
  date: '2026-12-14', dayIndex: 1, fromProductId: 1, fromProductName: 'Рыба сельдь с/м', toProductId: 2,
  toProductName: 'Рыба минтай с/м', fromAmount: 100, toAmount: 100, fromUnit: 'г', toUnit: 'г',
  ratioDescription: '100 г сельди = 100 г минтай с/м (1:1)', reason: 'stock_shortage', ruleId: 'fish_to_alt_fish', ...over,
});

describe('approval groups', () => {
  it('adds up a rule over its days, keeps each day once in order, and names a rule-less record by its products', () => {
    const groups = groupSubstitutions([
      rec({ dayIndex: 3, date: '2026-12-16', fromAmount: 2000, toAmount: 2000 }),
      rec({ dayIndex: 1, fromAmount: 500, toAmount: 500, reason: 'forced_surplus' }),
      rec({ dayIndex: 3, date: '2026-12-16', fromAmount: 1, toAmount: 1 }),
      rec({ ruleId: '', fromProductName: 'Кисель сухой', toProductName: 'Кисель сухой витаминизированный', dayIndex: 2 }),
    ]);
    expect(groups.map((g) => g.ruleId)).toEqual(['fish_to_alt_fish', 'Кисель сухой_to_Кисель сухой витаминизированный']);
    expect(groups[0]).toMatchObject({ fromTotal: 2501, toTotal: 2501, dayIndexes: [1, 3], dates: ['2026-12-14', '2026-12-16'] });
    expect(groups[0].reasons.sort()).toEqual(['forced_surplus', 'stock_shortage']);
  });
});

describe('quantity texts', () => {
  it.each([
    [approvalAmount, 12, 'шт', '12 шт'],
    [approvalAmount, 999, 'мл', '999 мл'],
    [approvalAmount, 1500, 'мл', '1,50 л'],
    [approvalAmount, 75, 'г', '75 г'],
    [approvalAmount, 3750, 'г', '3,75 кг'],
    [substitutionAmount, 3750, 'г', '3,8 кг'],
    [substitutionAmount, 2000, 'мл', '2,0 л'],
    [substitutionAmount, 30, 'шт', '30 шт'],
    [stockAmount, 0, 'г', 'нет'],
    [stockAmount, 12500, 'г', '12,50 кг'],
    [stockAmount, 40, 'шт', '40 шт'],
    [endStockAmount, 1250, 'мл', '1,3 л'],
  ] as const)('%o of %d %s is "%s"', (format, amount, unit, text) => {
    expect(format(amount, unit).replace(/\u00a0/g, ' ')).toBe(text);
  });
});

describe('end-of-week stock', () => {
  const products: Product[] = [
    { id: 1, name: 'Молоко коровье', unit: 'мл' },
    { id: 2, name: 'Крупа гречневая', unit: 'г' },
    { id: 3, name: 'Сыр твердый', unit: 'г' },
    { id: 4, name: 'Соль', unit: 'г' },
    { id: 5, name: 'Чай', unit: 'г' },
  ].map((p) => ({ ...p, unit: p.unit as Product['unit'], protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 0, yield_loose: 0, yield_soup: 0 }));
  const row = (productId: number, isPerishable: boolean) => ({
    productId, productName: '', unit: 'кг' as const, totalWeeklyDemand: 0, initialStock: 0, weeklyDeliveries: 0, balance: 0,
    isPerishable, isFromWarehouseStock: false, status: 'sufficient' as const,
  });

  it('lists what had stock or changed, with the last day\'s figure and the reason of a shortage', () => {
    const rows = endOfWeekStock(
      {
        stockTimeline: { '2026-12-20': { 1: -500, 2: -10, 3: -7, 4: 900, 5: -3 }, '2026-12-14': { 1: 0, 2: 0, 3: 0, 4: 1000, 5: 0 } },
        weeklySufficiency: [row(1, true), row(2, false), row(3, false), { ...row(5, false), weeklyDeliveries: 20 }],
      },
      products,
      { 1: 1000, 2: 5000, 4: 1000 },
    );
    expect(rows.map((r) => [r.name, r.end, r.state])).toEqual([
      ['Молоко коровье', -500, 'perishable'],
      ['Крупа гречневая', -10, 'exhausted'],
      ['Сыр твердый', -7, 'not_stocked'],
      ['Соль', 900, 'sufficient'],
      ['Чай', -3, 'delivered_exhausted'], // none at the start, a delivery that falls short: not "not stocked"
    ]);
  });

  it('puts exhaustion first and keeps not-stocked messages apart', () => {
    const lists = splitWarnings([
      { type: 'warning', message: 'a' },
      { type: 'warning', message: 'b', isNotStocked: true },
      { type: 'error', message: 'c', isExhaustion: true },
    ]);
    expect(lists.main.map((w) => w.message)).toEqual(['c', 'a']);
    expect(lists.exhaustionCount).toBe(1);
    expect(lists.notStocked.map((w) => w.message)).toEqual(['b']);
  });
});

describe('day checks', () => {
  const n = (calories: number): MealNutrients => ({ protein: 0, fat: 0, carb: 0, calories });
  const day = (meals: Partial<DayMenu>): DayMenu => ({
    date: '2026-12-14', breakfast: [], lunch: [], dinner: [], breakfastNutrients: n(0), lunchNutrients: n(0),
    dinnerNutrients: n(0), nutrients: n(1000), okgGrams: 0, ...meals,
  });

  it('shares three meals for adults and all five for juveniles, each against its own range', () => {
    const adult = mealShares(day({ breakfastNutrients: n(330), lunchNutrients: n(420), dinnerNutrients: n(250) }), 'norm_205_1_ik');
    expect(adult.map((s) => [s.label, s.percent, s.inRange])).toEqual([['Завтрак', 33, true], ['Обед', 42, true], ['Ужин', 25, true]]);
    const juvenile = mealShares(day({
      breakfastNutrients: n(250), secondBreakfastNutrients: n(200), lunchNutrients: n(350), afternoonSnackNutrients: n(0), dinnerNutrients: n(200),
    }), 'norm_app_3');
    expect(juvenile.map((s) => [s.label, s.percent, s.inRange])).toEqual([
      ['Завтрак', 25, true], ['2-й завтрак', 20, false], ['Обед', 35, true], ['Полдник', 0, false], ['Ужин', 20, true],
    ]);
  });

  it('counts cereals and macaroni five times, potato and vegetables once, and never bread', () => {
    expect(normOkgGrams({ requirements: { 'Крупа разная': 100, 'Макаронные изделия': 20, 'Картофель': 550, 'Овощи': 250, 'Хлеб из муки 2 сорта': 300, 'Сахар': 30 } })).toBe(1400);
  });

  it.each([
    ['2026-12-14', '2026-12-21'], // a Monday gives the next one
    ['2026-12-13', '2026-12-14'], // Sunday
    ['2026-12-31', '2027-01-04'],
  ])('the Monday after %s is %s', (today, monday) => expect(nextMonday(today)).toBe(monday));

  it.each([[1, 'норма'], [3, 'нормы'], [5, 'норм'], [11, 'норм'], [13, 'норм'], [21, 'норма']])('%d %s', (count, word) =>
    expect(normsWord(count)).toBe(word));
});

describe('generator switches in storage', () => {
  afterEach(() => { localStorage.clear(); vi.restoreAllMocks(); });

  it('reads only true switches, and turns all off when the stored value is unreadable', () => {
    localStorage.setItem(GENERATOR_KEYS.forcedSubstitutions, JSON.stringify({ milkForEggs: true, poultryForMeat: 'yes' }));
    expect(readForcedSubstitutions()).toMatchObject({ milkForEggs: true, poultryForMeat: false, driedForFreshVeg: false });
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem(GENERATOR_KEYS.forcedSubstitutions, '{oops');
    expect(Object.values(readForcedSubstitutions()).some(Boolean)).toBe(false);
    expect(log).toHaveBeenCalledWith('Failed to parse zarn_forced_substitutions', expect.anything());
  });

  it('allows perishable substitutions unless "false" is stored', () => {
    expect(readAllowPerishableSubstitutions()).toBe(true);
    localStorage.setItem(GENERATOR_KEYS.allowPerishableSubstitutions, 'false');
    expect(readAllowPerishableSubstitutions()).toBe(false);
  });
});

describe('reference search', () => {
  const row = (id: string, category: SubstitutionReferenceRow['category'], from: string, to: string): SubstitutionReferenceRow => ({
    id, category, from, to, base: '', equivalent: '', ratioText: `${from} = ${to}`, description: '', note: '', appliedByRule: null,
  });
  const rows = [row('a', 'dairy', 'Молоко коровье', 'Яйцо куриное'), row('b', 'fish', 'Рыба сельдь с/м', 'Творог')];

  it('matches any field regardless of case, within the chosen category', () => {
    expect(filterReferenceRows(rows, 'ТВОРОГ', 'all').map((r) => r.id)).toEqual(['b']);
    expect(filterReferenceRows(rows, 'творог', 'dairy')).toEqual([]);
    expect(filterReferenceRows(rows, '  ', 'dairy').map((r) => r.id)).toEqual(['a']);
  });
});
