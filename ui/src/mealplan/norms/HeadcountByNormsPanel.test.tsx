import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { loadMealPlanEngine, type MealPlanEngine } from '../../engine/mealplan';
import { readActiveNormIds, readHeadcountByNorms, type HeadcountByNorms } from '../../data/mealplan';
import { HeadcountByNormsPanel } from './HeadcountByNormsPanel';

let engine: MealPlanEngine;
beforeAll(async () => { engine = await loadMealPlanEngine(); });
beforeEach(() => localStorage.clear());
afterEach(cleanup);

function Harness({ initial }: { initial: HeadcountByNorms }) {
  const [headcount, setHeadcount] = useState(initial);
  return (
    <>
      <HeadcountByNormsPanel engine={engine} headcount={headcount} onChange={setHeadcount} />
      <button type="button" onClick={() => setHeadcount({ ...headcount, norm_app_2: 25 })}>извне</button>
    </>
  );
}

const shownNorms = () => [...document.querySelectorAll('[data-norm-card]')].map((c) => c.getAttribute('data-norm-card'));
const hide = (name: string) => fireEvent.click(screen.getByRole('button', { name: `Скрыть: ${name}` }));

describe('headcount panel', () => {
  it('shows a norm that gets people from elsewhere, and stores the longer active list', () => {
    render(<Harness initial={{ norm_205_1_ik: 100 }} />);
    expect(shownNorms()).toEqual(['norm_205_1_ik', 'norm_app_4', 'norm_app_5', 'norm_app_5_2a', 'norm_app_5_pr2v']);
    fireEvent.click(screen.getByRole('button', { name: 'извне' }));
    expect(shownNorms().at(-1)).toBe('norm_app_2');
    expect(readActiveNormIds().at(-1)).toBe('norm_app_2');
    expect(screen.getByTestId('mealplan-headcount-total').textContent).toBe('125');
  });

  it('hiding a norm with people stores 0 for it; hiding one without people leaves the stored map as it was', () => {
    localStorage.setItem('zarn_headcount_by_norms', JSON.stringify({ norm_205_1_ik: 350, norm_app_4: 30 }));
    render(<Harness initial={readHeadcountByNorms()} />);
    hide('Норма П5 (Больные — стационар/общая)');
    expect(localStorage.getItem('zarn_headcount_by_norms')).toBe(JSON.stringify({ norm_205_1_ik: 350, norm_app_4: 30 }));
    hide('Норма № 4 (Инвалиды I и II групп)');
    expect(readHeadcountByNorms()).toEqual({ norm_205_1_ik: 350, norm_app_4: 0 });
    expect(shownNorms()).toEqual(['norm_205_1_ik', 'norm_app_5_2a', 'norm_app_5_pr2v']);
    fireEvent.click(screen.getByRole('button', { name: 'Вернуть стандартные 5 норм' }));
    expect(shownNorms()).toEqual(['norm_205_1_ik', 'norm_app_4', 'norm_app_5', 'norm_app_5_2a', 'norm_app_5_pr2v']);
    expect(readHeadcountByNorms()).toEqual({ norm_205_1_ik: 350, norm_app_4: 0 });
  });

  it('counts the whole part of what is typed; negative or empty is 0', () => {
    render(<Harness initial={{}} />);
    const field = screen.getByLabelText('Питающихся: Норма № 1 (ИК / Лишение свободы - Мужчины)');
    for (const [typed, stored] of [['12,7', 12], ['-4', 0], ['', 0], ['300', 300]] as const) {
      fireEvent.change(field, { target: { value: typed } });
      expect(readHeadcountByNorms().norm_205_1_ik).toBe(stored);
    }
  });

  it('offers the inactive norms in table order and adds the chosen one', () => {
    render(<Harness initial={{}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Добавить норму' }));
    const options = screen.getAllByRole('option');
    expect(options).toHaveLength(8);
    expect(options[0].textContent).toContain('Норма № 1 (ИК / Лишение свободы - Женщины)');
    fireEvent.click(options[0]);
    expect(shownNorms().at(-1)).toBe('norm_205_1_ik_female');
    expect(screen.queryByRole('option')).toBeNull();
  });
});
