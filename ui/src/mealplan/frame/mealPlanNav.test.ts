import { describe, expect, it } from 'vitest';
import { MEALPLAN_NAV_ITEMS, isMealPlanNavActive } from './mealPlanNav';

const activeLabels = (path: string) => MEALPLAN_NAV_ITEMS.filter((i) => isMealPlanNavActive(i, path)).map((i) => i.label);

describe('meal-plan navigation', () => {
  it.each([
    ['/raskladka', ['Главная (Дашборд)']],
    ['/raskladka/', ['Главная (Дашборд)']],
    ['/raskladka/stock', ['Склад (Остатки)']],
    ['/raskladka/menu/generator', ['Конструктор меню']],
    ['/raskladka/dishes', ['Блюда (Техкарты)']],
    // A route that merely starts with the same letters is not under the item.
    ['/raskladka/menuitems', []],
    ['/raskladka/recipes/new', []],
  ])('on %s the active items are %j', (path, expected) => {
    expect(activeLabels(path)).toEqual(expected);
  });
});
