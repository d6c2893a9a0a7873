import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  ACTIVE_NORM_IDS_KEY,
  HEADCOUNT_BY_NORMS_KEY,
  STANDARD_ACTIVE_NORM_IDS,
  readActiveNormIds,
  readHeadcountByNorms,
  saveHeadcountByNorms,
  withStaffedNorms,
} from './headcountSettings';

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

describe('headcount by norms', () => {
  it('merges the stored map over the defaults, reading counts as whole people', () => {
    localStorage.setItem(HEADCOUNT_BY_NORMS_KEY, JSON.stringify({ norm_app_4: '12.7', norm_app_5: -3, norm_app_3: 25 }));
    expect(readHeadcountByNorms({ norm_205_1_ik: 100, norm_app_4: 5 })).toEqual({
      norm_205_1_ik: 100, norm_app_4: 12, norm_app_5: 0, norm_app_3: 25,
    });
  });

  it.each([['{broken'], ['[1,2]'], ['"text"']])('logs an unreadable map %s and uses the defaults', (stored) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem(HEADCOUNT_BY_NORMS_KEY, stored);
    expect(readHeadcountByNorms({ norm_205_1_ik: 7 })).toEqual({ norm_205_1_ik: 7 });
    expect(log).toHaveBeenCalled();
  });

  it('sets an unreadable map aside before writing over it', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem(HEADCOUNT_BY_NORMS_KEY, '{broken');
    saveHeadcountByNorms({ norm_205_1_ik: 3 });
    expect(localStorage.getItem(`${HEADCOUNT_BY_NORMS_KEY}_unreadable`)).toBe('{broken');
    expect(JSON.parse(localStorage.getItem(HEADCOUNT_BY_NORMS_KEY)!)).toEqual({ norm_205_1_ik: 3 });
  });

  it('saves clean whole numbers', () => {
    saveHeadcountByNorms({ norm_205_1_ik: 10.9, norm_app_4: Number.NaN });
    expect(JSON.parse(localStorage.getItem(HEADCOUNT_BY_NORMS_KEY)!)).toEqual({ norm_205_1_ik: 10, norm_app_4: 0 });
  });
});

describe('active norm list', () => {
  it.each([
    ['nothing stored', null, [...STANDARD_ACTIVE_NORM_IDS]],
    ['an empty list', '[]', [...STANDARD_ACTIVE_NORM_IDS]],
    ['a list', '["norm_app_3","norm_app_1"]', ['norm_app_3', 'norm_app_1']],
  ])('reads %s', (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(ACTIVE_NORM_IDS_KEY, stored);
    expect(readActiveNormIds()).toEqual(expected);
  });

  it('logs an unreadable list and uses the standard five', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem(ACTIVE_NORM_IDS_KEY, '{oops');
    expect(readActiveNormIds()).toEqual([...STANDARD_ACTIVE_NORM_IDS]);
    expect(log).toHaveBeenCalledWith('Failed to parse zarn_active_norm_ids', expect.anything());
  });

  it('appends a norm with people that is not shown', () => {
    expect(withStaffedNorms(['norm_205_1_ik'], { norm_app_3: 25, norm_app_4: 0, norm_205_1_ik: 3 })).toEqual([
      'norm_205_1_ik', 'norm_app_3',
    ]);
  });
});
