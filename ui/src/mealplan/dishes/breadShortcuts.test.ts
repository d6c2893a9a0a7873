import { describe, expect, it } from 'vitest';
import type { Dish, Product } from '../../engine/mealplan';
import { BREAD_SHORTCUTS, breadDish } from './breadShortcuts';

const product = (id: number, name: string): Product => ({
  id, name, unit: 'г', protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 1, yield_loose: 1, yield_soup: 1,
});
const [rye, wheat] = BREAD_SHORTCUTS;
const products = [
  product(1, 'Мука пшеничная 1 сорта'), product(2, 'Мука пшеничная 2 сорта'), product(3, 'Мука ржаная обдирная'),
  product(4, 'Дрожжи прессованные'), product(5, 'Соль'), product(6, 'Растительное масло'),
];

describe('bread shortcuts', () => {
  it('open the catalogue dish whose name contains the bread name, whatever the case', () => {
    const stored: Dish = { id: 77, name: 'ХЛЕБ ПШЕНИЧНЫЙ ИЗ МУКИ 2 СОРТА (БЕЛЫЙ) — пекарня', type: 'other', ingredients: [] };
    expect(breadDish(wheat, [stored], products)).toBe(stored);
  });

  it('compose an unsaved dish from the catalogue when there is none, with the flour of the bread grade', () => {
    expect(breadDish(rye, [], products)).toEqual({
      name: 'Хлеб из смеси муки ржаной обдирной и пшеничной 1 сорта (серый)',
      type: 'other',
      ingredients: [
        { productId: 3, mass_brutto: 50 }, { productId: 1, mass_brutto: 30 }, { productId: 4, mass_brutto: 2 },
        { productId: 5, mass_brutto: 1.2 }, { productId: 6, mass_brutto: 0.2 },
      ],
    });
    expect(breadDish(wheat, [], products).ingredients).toEqual([
      { productId: 2, mass_brutto: 78 }, { productId: 4, mass_brutto: 2 }, { productId: 5, mass_brutto: 1 }, { productId: 6, mass_brutto: 0.2 },
    ]);
  });

  it('leave out what the catalogue lacks and take any wheat flour when the grade is missing', () => {
    const dish = breadDish(wheat, [], [product(9, 'Мука пшеничная высшего сорта'), product(5, 'Соль')]);
    expect(dish.ingredients).toEqual([{ productId: 9, mass_brutto: 78 }, { productId: 5, mass_brutto: 1 }]);
  });
});
