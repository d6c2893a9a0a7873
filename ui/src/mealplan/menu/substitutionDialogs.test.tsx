import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { loadMealPlanEngine, type MealPlanEngine, type SubstitutionRecord } from '../../engine/mealplan';
import { SubstitutionApprovalDialog } from './SubstitutionApprovalDialog';
import { SubstitutionReferenceDialog } from './SubstitutionReferenceDialog';

let engine: MealPlanEngine;
beforeAll(async () => { engine = await loadMealPlanEngine(); });
afterEach(cleanup);

const rec = (ruleId: string, dayIndex: number, reason: SubstitutionRecord['reason']): SubstitutionRecord => ({
  date: `2026-12-${13 + dayIndex}`, dayIndex, fromProductId: 1, fromProductName: `из ${ruleId}`, toProductId: 2,
  toProductName: `в ${ruleId}`, fromAmount: 1000, toAmount: 1500, fromUnit: 'г', toUnit: 'мл', ratioDescription: ruleId, reason, ruleId,
});

describe('approval dialog', () => {
  const records = [rec('egg_to_milk', 1, 'forced_surplus'), rec('fish_to_alt_fish', 3, 'stock_shortage'), rec('fish_to_alt_fish', 2, 'stock_shortage')];

  it('shows one group per rule with totals and days, and confirms with the unchecked rules only', () => {
    const onConfirm = vi.fn();
    render(<SubstitutionApprovalDialog records={records} onConfirm={onConfirm} onClose={() => {}} />);
    expect(screen.getByText('2 из 2 активно')).toBeTruthy();
    const fish = screen.getByRole('checkbox', { name: /fish_to_alt_fish/ });
    expect(fish.textContent).toContain('⚠️ Дефицит на складе');
    expect(fish.textContent?.replace(/\u00a0/g, ' ')).toContain('Итого: 2,00 кг заменено на 3,00 л');
    expect(fish.textContent).toContain('Дни недели: 2, 3');
    expect(screen.getByRole('checkbox', { name: /egg_to_milk/ }).textContent).toContain('🎯 Расход излишков / сроков');
    fireEvent.click(fish);
    expect(screen.getByText('1 из 2 активно')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Подтвердить и показать меню' }));
    expect(onConfirm).toHaveBeenLastCalledWith(['fish_to_alt_fish']);
  });

  it.each([
    ['Подтвердить и показать меню', []],
    ['Отклонить все замены', ['egg_to_milk', 'fish_to_alt_fish']],
  ])('"%s" confirms with %j', (button, rejected) => {
    const onConfirm = vi.fn();
    render(<SubstitutionApprovalDialog records={records} onConfirm={onConfirm} onClose={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(onConfirm).toHaveBeenCalledWith(rejected);
  });
});

describe('reference dialog', () => {
  it('marks the rows the generator applies and counts the reference-only ones in its footer', () => {
    render(<SubstitutionReferenceDialog open rows={engine.SUBSTITUTION_REFERENCE} onClose={() => {}} />);
    const applied = engine.SUBSTITUTION_REFERENCE.filter((r) => r.appliedByRule);
    const referenceOnly = engine.SUBSTITUTION_REFERENCE.length - applied.length;
    expect(applied.length).toBeGreaterThan(0);
    for (const row of engine.SUBSTITUTION_REFERENCE) {
      const card = document.querySelector(`[data-reference-row="${row.id}"]`) as HTMLElement;
      expect(within(card).getByText(row.appliedByRule ? 'Применяется генератором' : 'Справочно')).toBeTruthy();
      if (row.appliedByRule) expect(engine.SUBSTITUTION_RULE_IDS).toContain(row.appliedByRule);
    }
    expect(screen.getByTestId('mealplan-reference-footer').textContent).toContain(`«Справочно» (${referenceOnly})`);
    fireEvent.change(screen.getByLabelText('Поиск по таблице замен'), { target: { value: 'ананас' } });
    expect(screen.getByText('По запросу «ананас» правил замен не найдено.')).toBeTruthy();
  });
});
