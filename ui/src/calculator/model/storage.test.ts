import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  deleteRecord,
  formFromRecord,
  groupByYear,
  loadArchive,
  saveCalculation,
  saveQuantities,
} from './archive';
import { clearDraft, loadDraft, saveDraft } from './draft';
import { ARCHIVE_KEY, ARCHIVE_UNREADABLE_KEY, DRAFT_KEY } from './storage';
import { defaultForm, type ArchiveRecord, type CalcForm } from './types';

function formWith(patch: Partial<CalcForm>): CalcForm {
  return { ...defaultForm(), ...patch };
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('draft', () => {
  it('round-trips every draft field', () => {
    const form = formWith({
      employeeFio: 'Иванов И.И.', employeeRank: 'майор', employeePosition: 'инспектору', deputyName: 'А.А. Петров',
      gender: 'F', dismissalGroup: 'B', climateZone: 'very_cold',
      periods: [{ id: 3, start: '2020-01-01', end: '2021-12-31', norm: 4, withWeapon: true }],
      itemTotals: { f_bluzka: 3, f_yubka: '' }, customPrices: { f_zhaket: 1500.5 }, isLocked: true, loadedRecordId: 'abc',
    });
    saveDraft(form);
    expect(loadDraft()).toEqual(form);
  });

  it.each([
    ['unreadable JSON', '{"employeeFio": "Ив'],
    ['a list', '[1,2,3]'],
    ['a number', '42'],
    ['null', 'null'],
  ])('%s gives the default form and leaves other keys alone', (_name, text) => {
    localStorage.setItem(DRAFT_KEY, text);
    localStorage.setItem(ARCHIVE_KEY, '[]');
    localStorage.setItem('zarn_officials', '{"bossName":"X"}');
    expect(loadDraft()).toEqual(defaultForm());
    expect(localStorage.getItem(ARCHIVE_KEY)).toBe('[]');
    expect(localStorage.getItem('zarn_officials')).toBe('{"bossName":"X"}');
    expect(localStorage.getItem(DRAFT_KEY)).toBe(text);
  });

  it('restores only well-formed fields of a damaged draft', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify({
      employeeFio: 'Петров', gender: 'X', dismissalGroup: 7, periods: 'nonsense',
      itemTotals: [1, 2], customPrices: { m_kitel: 'abc', m_bruki: '120,5', m_galstuk: -3 },
      isLocked: 'yes',
    }));
    const form = loadDraft();
    expect(form.employeeFio).toBe('Петров');
    expect(form.gender).toBe('M');
    expect(form.dismissalGroup).toBe('V');
    expect(form.periods).toEqual(defaultForm().periods);
    expect(form.itemTotals).toEqual({});
    expect(form.customPrices).toEqual({ m_bruki: 120.5, m_galstuk: -3 });
    expect(form.isLocked).toBe(false);
  });

  it('opens a draft written before the climate zone existed with the standard zone', () => {
    localStorage.setItem(DRAFT_KEY, JSON.stringify({ employeeFio: 'Сидоров', periods: [{ id: 1, start: '2020-01-01', end: '2020-12-31', norm: 3 }] }));
    const form = loadDraft();
    expect(form.climateZone).toBe('2');
    expect(form.periods[0]!.norm).toBe(3);
  });

  it('opens a draft of 5,000 periods with the first 1,000 and keeps the draft as it was aside', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const periods = Array.from({ length: 5000 }, (_, i) => ({ id: i + 1, start: '2020-01-01', end: '2021-01-01', norm: 2 }));
    const text = JSON.stringify({ employeeFio: 'Сидоров', periods });
    localStorage.setItem(DRAFT_KEY, text);
    const form = loadDraft();
    expect(form.periods).toHaveLength(1000);
    expect(form.periods[999]!.id).toBe(1000);
    expect(localStorage.getItem(`${DRAFT_KEY}_unreadable`)).toBe(text);
  });

  it('clearDraft removes only the draft', () => {
    saveDraft(defaultForm());
    localStorage.setItem(ARCHIVE_KEY, '[]');
    clearDraft();
    expect(localStorage.getItem(DRAFT_KEY)).toBeNull();
    expect(localStorage.getItem(ARCHIVE_KEY)).toBe('[]');
  });
});

describe('archive', () => {
  const base = formWith({
    employeeFio: 'Иванов Иван Иванович', employeeRank: 'майор', employeePosition: 'инспектору', deputyName: 'А.А. Петров',
    periods: [{ id: 1, start: '2019-01-01', end: '2024-03-31', norm: 2 }], itemTotals: { m_kitel: 2 }, customPrices: { m_kitel: 1700 },
  });

  it('writes a record with the position and deputy in the extra price keys', () => {
    const id = saveCalculation(base, 'user-1', new Date('2025-04-01T10:00:00Z'));
    const [record] = loadArchive();
    expect(record).toMatchObject({
      id, user_id: 'user-1', employee_fio: 'Иванов Иван Иванович', employee_rank: 'майор', dismissal_group: 'V',
      dism_date: '2024-03-31', gender: 'M', item_totals: { m_kitel: 2 },
      custom_prices: { m_kitel: 1700, __employeePosition: 'инспектору', __deputyName: 'А.А. Петров' },
      updated_at: '2025-04-01T10:00:00.000Z', created_at: '2025-04-01T10:00:00.000Z',
    });
  });

  it('updates one record for the same name in another case and outer blanks; another spelling makes a second', () => {
    const first = saveCalculation(base);
    const again = saveCalculation({ ...base, employeeFio: '  иванов иван иванович ', itemTotals: { m_kitel: 5 } });
    expect(again).toBe(first);
    expect(loadArchive()).toHaveLength(1);
    expect(loadArchive()[0]!.item_totals).toEqual({ m_kitel: 5 });
    saveCalculation({ ...base, employeeFio: 'Иванов Иван Иваныч' });
    expect(loadArchive()).toHaveLength(2);
  });

  it('prefers the loaded record over a name match', () => {
    const a = saveCalculation(base);
    const b = saveCalculation({ ...base, employeeFio: 'Петров' });
    expect(saveCalculation({ ...base, loadedRecordId: b })).toBe(b);
    const records = loadArchive();
    expect(records.find((r) => r.id === b)!.employee_fio).toBe('Иванов Иван Иванович');
    expect(records.find((r) => r.id === a)).toBeDefined();
  });

  it('keeps stored entries it cannot show when saving and deleting', () => {
    localStorage.setItem(ARCHIVE_KEY, JSON.stringify([42, { note: 'без id' }, { id: 'x1', employee_fio: 'Старый' }]));
    expect(loadArchive().map((r) => r.id)).toEqual(['x1']);
    saveCalculation(base);
    deleteRecord('x1');
    const stored = JSON.parse(localStorage.getItem(ARCHIVE_KEY)!);
    expect(stored.slice(0, 2)).toEqual([42, { note: 'без id' }]);
    expect(stored).toHaveLength(3);
  });

  it('sets an unreadable archive aside before the first save instead of overwriting it', () => {
    localStorage.setItem(ARCHIVE_KEY, '[{"id": "a", broken');
    expect(loadArchive()).toEqual([]);
    saveCalculation(base);
    expect(localStorage.getItem(ARCHIVE_UNREADABLE_KEY)).toBe('[{"id": "a", broken');
    expect(loadArchive()).toHaveLength(1);
  });

  it('saveQuantities changes quantities and prices only, and fails for a missing record', () => {
    const id = saveCalculation(base);
    saveQuantities(id, { ...base, employeeFio: 'Другой', itemTotals: { m_kitel: 9 }, customPrices: {} });
    const [record] = loadArchive();
    expect(record!.employee_fio).toBe('Иванов Иван Иванович');
    expect(record!.item_totals).toEqual({ m_kitel: 9 });
    expect(record!.custom_prices).toEqual({ __employeePosition: 'инспектору', __deputyName: 'А.А. Петров' });
    expect(() => saveQuantities('missing', base)).toThrow();
  });

  describe('loading a record', () => {
    const record: ArchiveRecord = {
      id: 'r1', user_id: 'u', employee_fio: 'Смирнова', employee_rank: 'капитан', dismissal_group: '', dism_date: '',
      gender: 'F', periods: '[{"id":1,"start":"2020-01-01","end":"2022-12-31","norm":4}]',
      item_totals: { f_yubka: '2', f_bluzka: 'много' }, custom_prices: { f_zhaket: 900 }, updated_at: '',
    };
    it('reads periods stored as JSON text, defaults the group, keeps the zone and missing extras', () => {
      const current = formWith({ climateZone: 'hot', employeePosition: 'прежняя', deputyName: 'прежний' });
      const form = formFromRecord(record, current);
      expect(form.periods).toEqual([{ id: 1, start: '2020-01-01', end: '2022-12-31', norm: 4 }]);
      expect(form).toMatchObject({
        dismissalGroup: 'V', gender: 'F', climateZone: 'hot', isLocked: true, loadedRecordId: 'r1',
        itemTotals: { f_yubka: 2 }, customPrices: { f_zhaket: 900 }, employeePosition: 'прежняя', deputyName: 'прежний',
      });
    });
    it('gives one empty period for a record without periods and takes the extras it carries', () => {
      const form = formFromRecord(
        { ...record, periods: [], custom_prices: { __employeePosition: 'новая', __deputyName: '' }, item_totals: [] as never },
        formWith({ employeePosition: 'прежняя', deputyName: 'прежний' }),
      );
      expect(form.periods).toEqual(defaultForm().periods);
      expect(form.itemTotals).toEqual({});
      expect(form.customPrices).toEqual({});
      expect(form.employeePosition).toBe('новая');
      expect(form.deputyName).toBe('');
    });
  });

  it('groups records by the year of creation, newest first, this year for records without one', () => {
    const r = (id: string, created?: string) => ({ id, created_at: created }) as ArchiveRecord;
    const groups = groupByYear([r('a', '2023-05-01T00:00:00Z'), r('b'), r('c', '2025-01-10T00:00:00Z'), r('d', 'not a date')], new Date('2026-06-01'));
    expect(groups.map(([year, list]) => [year, list.map((x) => x.id)])).toEqual([[2026, ['b', 'd']], [2025, ['c']], [2023, ['a']]]);
  });
});
