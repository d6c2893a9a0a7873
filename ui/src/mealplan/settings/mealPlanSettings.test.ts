import { beforeEach, describe, expect, test } from 'vitest';
import {
  DEFAULT_BREAD_SUPPLY_METHOD, MEALPLAN_SETTING_KEYS, getBreadSupplyMethod, getFishDayOfWeek, saveMealPlanRules,
} from './mealPlanSettings';

beforeEach(() => localStorage.clear());

describe('bread supply method', () => {
  test.each([
    [null, 'baking'], ['baking', 'baking'], ['delivery', 'delivery'], ['Delivery', 'baking'], ['', 'baking'],
  ])('stored %j reads as %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem(MEALPLAN_SETTING_KEYS.breadSupplyMethod, stored);
    expect(getBreadSupplyMethod()).toBe(expected);
  });

  test('every screen shares one default, own baking', () => {
    expect(DEFAULT_BREAD_SUPPLY_METHOD).toBe('baking');
  });
});

describe('fish day', () => {
  test.each([
    [null, 2], ['-1', -1], ['0', 0], ['1', 1], ['4', 4], ['5', 2], ['-2', 2], ['2.5', 2], ['abc', 2], ['', 2],
  ])('stored %j reads as %d', (stored, expected) => {
    if (stored !== null) localStorage.setItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek, stored);
    expect(getFishDayOfWeek()).toBe(expected);
  });

  test('a day chosen elsewhere (Monday) is written back unchanged', () => {
    localStorage.setItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek, '0');
    saveMealPlanRules({ fishDayOfWeek: getFishDayOfWeek(), breadSupplyMethod: getBreadSupplyMethod() });
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek)).toBe('0');
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.breadSupplyMethod)).toBe('baking');
  });

  test('refuses a day out of range without writing it', () => {
    expect(() => saveMealPlanRules({ fishDayOfWeek: 7 })).toThrow(RangeError);
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek)).toBeNull();
  });
});
