// The food balance against small fixtures: norm quantities per group, seasonal waste, stock matched by name
// (whole words), coverage and the shortfall.
import { describe, expect, it } from 'vitest';
import type { Norm, Product } from '../../engine/mealplan';
import { balanceTiles, computeFoodBalance, seasonalWaste } from './foodBalance';

const norm = (id: string, requirements: Record<string, number>): Norm => ({
  id, name: `Норма ${id} (тест)`, code: '', description: '', requirements, bjuTargets: { protein: 0, fat: 0, carb: 0, calories: 0 },
});
const product = (id: number, name: string, unit: Product['unit'], stock?: number): Product => ({
  id, name, unit, protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 1, yield_loose: 1, yield_soup: 1,
  ...(stock === undefined ? {} : { stock_grams: stock }),
});

const NORM1 = norm('n1', { 'Рыба сельдь с/м': 100, 'Картофель свежий': 550, 'Соль': 20, 'Яйцо куриное': 0.28, 'Молоко коровье': 100 });
const NORM4 = norm('n4', { 'Рыба минтай с/м': 50, 'Соль': 10 });

describe('food balance', () => {
  it('with 350 people on one norm, the fish group needs 35 kg a day and lasts 4.3 days on 150 kg', () => {
    const products = [product(1, 'Рыба сельдь с/м', 'г', 100_000), product(2, 'Рыба минтай с/м', 'г', 50_000), product(3, 'Фасоль', 'г', 9_000)];
    const rows = computeFoodBalance([NORM1, NORM4], { n1: 350, n4: 0 }, products, 3);
    const fish = rows.find((r) => r.key === 'fish')!;
    expect(fish).toMatchObject({ bruttoKg: 35, weeklyBruttoKg: 245, totalStockQty: 150, coverageDays: 4.3, status: 'deficit', deficitKg: 95 });
    expect(fish.matchedStockItems.map((i) => i.name)).toEqual(['Рыба сельдь с/м', 'Рыба минтай с/м']);
    const salt = rows.find((r) => r.key === 'salt')!;
    expect(salt).toMatchObject({ bruttoKg: 7, status: 'empty', coverageDays: 0, deficitKg: 49, matchedStockItems: [] });
  });

  it('in March potatoes lose 40 %: netto is 60 % of brutto; pieces and litres keep their units', () => {
    const rows = computeFoodBalance([NORM1], { n1: 100 }, [product(4, 'Яйцо куриное', 'шт', 700)], 3);
    expect(rows.find((r) => r.key === 'potato')).toMatchObject({ bruttoKg: 55, nettoKg: 33, wastePrc: 40 });
    expect(rows.find((r) => r.key === 'eggs')).toMatchObject({ bruttoKg: 28, totalStockQty: 700, coverageDays: 25, status: 'sufficient' });
    expect(rows.find((r) => r.key === 'milk')).toMatchObject({ unit: 'л', bruttoKg: 10 });
    expect(rows.find((r) => r.key === 'tea')).toMatchObject({ status: 'zero_norm', coverageDays: 999 });
  });

  it('sums people of every norm and counts only kilogram groups in the day and week tiles', () => {
    const rows = computeFoodBalance([NORM1, NORM4], { n1: 10, n4: 20 }, [], 1);
    const tiles = balanceTiles(rows, { n1: 10, n4: 20 });
    // fish 1 + 1, potato 5.5, salt 0.2 + 0.2 kg; eggs (pieces) and milk (litres) left out of the sums, not of the count.
    expect(tiles).toMatchObject({ totalPeople: 30, dailyKg: 7.9, weeklyKg: 55.3, sufficient: 0, short: 5 });
    expect(rows.find((r) => r.key === 'fish')!.breakdown).toEqual([
      { normName: 'Норма n1 (тест)', kg: 1 },
      { normName: 'Норма n4 (тест)', kg: 1 },
    ]);
  });

  it.each([[1, 0.35, 0.25], [3, 0.4, 0.25], [7, 0.4, 0.25], [8, 0.2, 0.2], [10, 0.25, 0.2], [12, 0.3, 0.2]])(
    'month %d: potato %d, carrot and beet %d',
    (month, potato, rootVeg) => expect(seasonalWaste(month)).toEqual({ potato, rootVeg }),
  );
});
