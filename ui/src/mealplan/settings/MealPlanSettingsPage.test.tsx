import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { getZarnOfficials, saveZarnOfficials } from '../../shell/settings/officials';
import { MealPlanSettingsPage } from './MealPlanSettingsPage';
import { MEALPLAN_SETTING_KEYS } from './mealPlanSettings';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('meal-plan settings screen', () => {
  test('with nothing stored shows own baking and Wednesday; saving stores them with the officials', () => {
    vi.useFakeTimers();
    render(<MealPlanSettingsPage />);
    expect(screen.getByRole('radio', { name: 'Собственная выпечка' }).getAttribute('aria-checked')).toBe('true');
    expect((screen.getByLabelText('Рыбный день на обеде (Приказ № 189)') as HTMLSelectElement).value).toBe('2');

    fireEvent.change(screen.getByLabelText('Инициалы и фамилия начальника учреждения'), { target: { value: 'И.И. Иванов' } });
    // Not stored before saving.
    expect(getZarnOfficials().bossName).toBe('');
    fireEvent.click(screen.getByRole('radio', { name: 'Доставка готового' }));
    fireEvent.click(screen.getByTestId('mealplan-settings-save'));

    expect(getZarnOfficials().bossName).toBe('И.И. Иванов');
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.breadSupplyMethod)).toBe('delivery');
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek)).toBe('2');
    expect(screen.getByTestId('mealplan-settings-save').textContent).toBe('Сохранено везде!');
    act(() => vi.advanceTimersByTime(3000));
    expect(screen.getByTestId('mealplan-settings-save').textContent).toBe('Сохранить настройки');
  });

  test('a Monday fish day set elsewhere is shown and written back untouched', () => {
    localStorage.setItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek, '0');
    render(<MealPlanSettingsPage />);
    expect((screen.getByLabelText('Рыбный день на обеде (Приказ № 189)') as HTMLSelectElement).value).toBe('0');
    fireEvent.click(screen.getByTestId('mealplan-settings-save'));
    expect(localStorage.getItem(MEALPLAN_SETTING_KEYS.fishDayOfWeek)).toBe('0');
  });

  test('follows officials saved by another screen', () => {
    render(<MealPlanSettingsPage />);
    act(() => void saveZarnOfficials({ institution: 'ФКУ ИК-7' }));
    expect((screen.getByLabelText('Наименование учреждения УИС') as HTMLInputElement).value).toBe('ФКУ ИК-7');
  });
});

test('a refused write is reported, not called saved', () => {
  render(<MealPlanSettingsPage />);
  const alert = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new DOMException('full', 'QuotaExceededError'); });
  fireEvent.click(screen.getByTestId('mealplan-settings-save'));
  expect(screen.getByTestId('mealplan-settings-save').textContent).toBe('Сохранить настройки');
  expect(alert).toHaveBeenCalled();
  vi.restoreAllMocks();
});
