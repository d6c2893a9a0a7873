import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadAllowanceEngine } from '../../engine/allowance';
import type { AllowanceEngine } from '../../engine/types';
import { ARCHIVE_KEY, DRAFT_KEY } from '../model/storage';
import { CalculatorScreen } from './CalculatorScreen';

let engine: AllowanceEngine;
beforeAll(async () => {
  engine = await loadAllowanceEngine();
});
beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => cleanup());

function renderScreen(e: AllowanceEngine = engine) {
  return render(
    <MemoryRouter initialEntries={['/calc']}>
      <CalculatorScreen engine={e} />
    </MemoryRouter>,
  );
}

const lockedDraft = {
  employeeFio: 'Орлов Олег Олегович',
  periods: [{ id: 1, start: '2019-01-01', end: '2023-12-31', norm: 2 }],
  itemTotals: { m_kitel: 1 },
  isLocked: true,
};

describe('calculator screen', () => {
  it('shows a failed calculation as an error and never as zero owed', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify(lockedDraft));
    renderScreen({ ...engine, tryCalculateAllowance: () => ({ ok: false, error: 'сбой модуля' }) });
    expect(screen.getByTestId('calc-failed').textContent).toContain('сбой модуля');
    for (const id of ['total-comp', 'total-ded', 'total-balance']) {
      expect(screen.getByTestId(id).textContent).toBe('Ошибка расчета');
    }
    expect(screen.queryByText(/0,00/)).toBeNull();
    // The issue log still lists the items, so the entered quantities are not lost from view.
    expect(screen.getByLabelText('Всего выдано: Китель')).toHaveProperty('value', '1');
  });

  it('shows the totals of the calculation once locked', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify(lockedDraft));
    renderScreen();
    const expected = engine.calculateAllowance(lockedDraft.periods, 'M', '2', lockedDraft.itemTotals, {}, 'V', '2023-12-31');
    expect(screen.getByTestId('total-comp').textContent).toBe(engine.formatCurrency(expected.totalComp));
    expect(screen.getByTestId('total-ded').textContent).toBe(engine.formatCurrency(expected.totalDed));
    expect(screen.getByTestId('group-badge').textContent).toBe('Группа В (Смешанное / Пропорциональное)');
  });

  it('keeps working over a corrupt draft and archive and does not touch other keys', () => {
    localStorage.setItem(DRAFT_KEY, '{not json');
    localStorage.setItem(ARCHIVE_KEY, '"just text"');
    localStorage.setItem('zarn_other', 'keep');
    renderScreen();
    expect(screen.getByText('Архив пуст. Сделайте свой первый расчет!')).toBeTruthy();
    expect(screen.getByTestId('total-comp').textContent).toContain('0,00');
    expect(localStorage.getItem(DRAFT_KEY)).toBe('{not json');
    expect(localStorage.getItem('zarn_other')).toBe('keep');
  });

  it('writes the draft on every change and shows markup in names as text', async () => {
    renderScreen();
    const hostile = '<img src=x onerror=alert(1)> Иванов';
    fireEvent.change(screen.getByLabelText('ФИО сотрудника'), { target: { value: hostile } });
    expect(JSON.parse(localStorage.getItem(DRAFT_KEY)!).employeeFio).toBe(hostile);
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: /Выполнить расчет/ }));
    });
    const archive = screen.getByTestId('archive-panel');
    expect(within(archive).getByText(hostile)).toBeTruthy();
    expect(document.querySelector('img[src="x"]')).toBeNull();
  });

  it('warns about overlapping periods, naming them', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify({
      periods: [
        { id: 1, start: '2015-01-01', end: '2020-12-31', norm: 2 },
        { id: 2, start: '2019-06-01', end: '2022-12-31', norm: 2 },
      ],
    }));
    renderScreen();
    expect(screen.getByTestId('overlap-warning').textContent).toContain('Период 1 и период 2 пересекаются');
  });

  it('switching the sex drops the periods but one and the quantities', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify({
      ...lockedDraft,
      isLocked: false,
      periods: [...lockedDraft.periods, { id: 2, start: '2024-01-01', end: '2024-06-30', norm: 3 }],
    }));
    renderScreen();
    fireEvent.click(screen.getByRole('button', { name: 'Жен' }));
    const draft = JSON.parse(localStorage.getItem(DRAFT_KEY)!);
    expect(draft.gender).toBe('F');
    expect(draft.periods).toEqual([{ id: 1, start: '', end: '', norm: 2 }]);
    expect(draft.itemTotals).toEqual({});
  });

  it('recalculates before an export only after a change that matters, not after issued counts alone', async () => {
    const record = {
      id: 'rec-1', user_id: 'u', employee_fio: lockedDraft.employeeFio, employee_rank: 'майор', dismissal_group: 'V',
      dism_date: '2023-12-31', gender: 'M', periods: lockedDraft.periods, item_totals: { m_kitel: 1 }, custom_prices: {},
      updated_at: '2024-01-01T00:00:00.000Z',
    };
    localStorage.setItem(ARCHIVE_KEY, JSON.stringify([record]));
    localStorage.setItem(DRAFT_KEY, JSON.stringify({ ...lockedDraft, employeeRank: 'майор', loadedRecordId: 'rec-1' }));
    Object.assign(URL, { createObjectURL: () => 'blob:x', revokeObjectURL: () => {} });
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => {});
    renderScreen();
    const stored = () => JSON.parse(localStorage.getItem(ARCHIVE_KEY)!)[0];
    const exportComp = async () => {
      await act(async () => {
        fireEvent.click(within(screen.getByTestId('summary-cards')).getAllByRole('button', { name: 'Excel' })[0]!);
      });
    };

    await exportComp();
    expect(stored().updated_at).not.toBe(record.updated_at);
    const afterFirst = stored().updated_at;

    fireEvent.click(screen.getByRole('button', { name: `Редактировать ${lockedDraft.employeeFio}` }));
    fireEvent.change(screen.getByLabelText('Всего выдано: Китель'), { target: { value: '7' } });
    await exportComp();
    expect(stored().item_totals).toEqual({ m_kitel: 1 });
    expect(stored().updated_at).toBe(afterFirst);

    fireEvent.change(within(screen.getByTestId('employee-block')).getByLabelText('Звание'), { target: { value: 'подполковник' } });
    await exportComp();
    expect(stored()).toMatchObject({ employee_rank: 'подполковник', item_totals: { m_kitel: 7 } });
    expect(JSON.parse(localStorage.getItem(ARCHIVE_KEY)!)).toHaveLength(1);
  });
});
