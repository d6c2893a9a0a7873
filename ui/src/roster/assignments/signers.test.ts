// The composition date rule and where a day's signers and date come from.
import { beforeEach, describe, expect, it } from 'vitest';
import { compositionDateForDay, defaultSigners, getDefaultCompilationDate, saveDayDate, saveDaySigners, saveLastSigners, signersForDay } from './signers';

beforeEach(() => localStorage.clear());

describe('the composition date', () => {
  it.each([
    ['Monday', 2026, 5, 4, '2026-05-01'],
    ['Tuesday', 2026, 5, 5, '2026-05-04'],
    ['Saturday', 2026, 5, 9, '2026-05-08'],
    ['Sunday', 2026, 5, 10, '2026-05-08'],
    ['Monday 1st, across a year', 2024, 1, 1, '2023-12-29'],
    ['Friday 1st, across a month', 2026, 5, 1, '2026-04-30'],
  ])('for a %s is the right day', (_, y, m, d, expected) => {
    expect(getDefaultCompilationDate(y, m, d)).toBe(expected);
  });

  it('a saved real date wins; a damaged one falls back to the rule', () => {
    saveDayDate('2026-05-05', '2026-04-28');
    expect(compositionDateForDay(2026, 5, 5)).toBe('2026-04-28');
    saveDayDate('2026-05-06', '2026-02-30');
    localStorage.setItem('zarn_assignment_date_2026-05-07', '"junk"');
    expect([compositionDateForDay(2026, 5, 6), compositionDateForDay(2026, 5, 7)]).toEqual(['2026-05-05', '2026-05-06']);
  });
});

describe('the signers of a day', () => {
  it('take the profile\'s OKBI official over the built-in creator', () => {
    expect(defaultSigners().creatorTitle).toBe('Зам. начальника ОКБИиХО');
    localStorage.setItem('zarn_instData', JSON.stringify({ okbiTitle: 'Начальник ОКБИ и ХО', okbiRank: 'майор', okbiName: 'Лебедев Л.Л.' }));
    expect(defaultSigners()).toMatchObject({ creatorTitle: 'Начальник ОКБИ и ХО', creatorRank: 'майор', creatorName: 'Лебедев Л.Л.', deputyName: '' });
  });

  it('are the day\'s own set, else the last used set, over the defaults', () => {
    saveDaySigners('2026-05-05', { ...defaultSigners(), operName: 'Оперов О.О.' });
    saveLastSigners({ ...defaultSigners(), operName: 'Последний П.П.' });
    expect(signersForDay('2026-05-05').operName).toBe('Оперов О.О.');
    expect(signersForDay('2026-05-06').operName).toBe('Последний П.П.');
    // Saving a day also makes its set the last used one.
    saveDaySigners('2026-05-07', { ...defaultSigners(), ornName: 'Режимов Р.Р.' });
    expect(signersForDay('2026-05-08').ornName).toBe('Режимов Р.Р.');
  });

  it('ignore damaged stored values field by field', () => {
    localStorage.setItem('zarn_signers_2026-05-05', JSON.stringify({ operName: 42, ovrName: 'Воспитов В.В.' }));
    localStorage.setItem('zarn_signers_2026-05-06', '{not json');
    expect(signersForDay('2026-05-05')).toMatchObject({ operName: 'И.О. Фамилия', ovrName: 'Воспитов В.В.' });
    expect(signersForDay('2026-05-06')).toEqual(defaultSigners());
  });
});
