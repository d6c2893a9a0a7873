import { describe, expect, it } from 'vitest';
import type { Norm } from '../../engine/mealplan';
import { normQuantityUnit, normRowGroups, normSummaryLine } from './normRows';

describe('norm table rows', () => {
  it.each([
    ['Яйцо куриное', 'шт', ['Котловое довольствие']],
    ['Молоко коровье', 'мл', ['Молочная группа']],
    ['Мясо говядина блочная', 'г', ['Мясо / Рыба']],
    ['Хлеб из муки 2 сорта', 'г', ['Хлебопродукты']],
    ['Мука пшеничная 2 сорта', 'г', ['Хлебопродукты']],
    ['Сыр твердый', 'г', ['Молочная группа']],
    ['Картофель свежий', 'г', ['Котловое довольствие']],
  ])('%s reads in %s under %j', (name, unit, groups) => {
    expect(normQuantityUnit(name)).toBe(unit);
    expect(normRowGroups(name)).toEqual(groups);
  });
});

describe('norm summary line', () => {
  const norm = (requirements: Record<string, number>, calories = 3200): Norm => ({
    id: 'n', name: 'n', code: 'c', description: '', requirements, bjuTargets: { protein: 0, fat: 0, carb: 0, calories },
  });
  it('adds beef and poultry, and bread of both kinds, and keeps the first three non-zero parts', () => {
    expect(normSummaryLine(norm({ 'Мясо говядина блочная': 150, 'Мясо птицы': 50, 'Рыба сельдь с/м': 100, 'Молоко коровье': 500 })))
      .toBe('Мясо 200г • Рыба 100г • Молоко 500мл');
  });
  it('skips parts of 0 and falls through to bread and calories', () => {
    expect(normSummaryLine(norm({ 'Мясо говядина блочная': 250, 'Хлеб из смеси муки рж. и 1 сорта': 100, 'Хлеб из муки 2 сорта': 250 }, 2200)))
      .toBe('Мясо 250г • Хлеб 350г • 2200 ккал');
  });
});
