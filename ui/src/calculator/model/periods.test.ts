import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../engine/allowance';
import type { AllowanceEngine } from '../../engine/types';
import { findOverlaps, invalidPeriods, nextPeriod, totalServiceMonths } from './periods';
import type { PeriodInput } from './types';

let engine: AllowanceEngine;
beforeAll(async () => {
  engine = await loadAllowanceEngine();
});

const p = (id: number, start: string, end: string, norm = 2): PeriodInput => ({ id, start, end, norm });

describe('overlapping periods', () => {
  it.each([
    ['apart', [p(1, '2018-01-01', '2019-12-31'), p(2, '2020-01-01', '2021-12-31')], [], 0],
    ['hand-over on one day', [p(1, '2021-03-01', '2021-06-01'), p(2, '2021-06-01', '2022-06-01')], [], 0],
    ['one inside another', [p(1, '2015-01-01', '2022-12-31'), p(2, '2018-01-01', '2018-12-31')], [[1, 2]], 1],
    ['partial, entered out of order', [p(1, '2020-06-01', '2022-01-01'), p(2, '2019-01-01', '2020-12-31'), p(3, '2023-01-01', '2024-01-01')], [[1, 2]], 1],
    ['three at once: each later one against the one reaching furthest', [p(1, '2020-01-01', '2020-12-31'), p(2, '2020-03-01', '2020-04-30'), p(3, '2020-04-01', '2021-02-01')], [[1, 2], [1, 3]], 2],
    ['a chain: each against the previous', [p(1, '2020-01-01', '2020-06-30'), p(2, '2020-06-01', '2020-12-31'), p(3, '2020-12-01', '2021-06-30')], [[1, 2], [2, 3]], 2],
    ['reversed and empty periods are ignored', [p(1, '2022-01-01', '2020-01-01'), p(2, '', ''), p(3, '2020-06-01', '2021-06-01')], [], 0],
  ] as const)('%s', (_name, periods, pairs, count) => {
    expect(findOverlaps(periods as unknown as PeriodInput[], engine.parseDate)).toEqual({ pairs, count });
  });

  it('summarises a thousand identical periods with a few pairs and their count', () => {
    const periods = Array.from({ length: 1000 }, (_, i) => p(i + 1, '2020-01-01', '2021-01-01'));
    const overlaps = findOverlaps(periods, engine.parseDate);
    expect(overlaps.count).toBe(999);
    expect(overlaps.pairs).toEqual([[1, 2], [1, 3], [1, 4], [1, 5], [1, 6]]);
  });
});

describe('service length and invalid periods', () => {
  it('sums the rounded months of the valid periods only', () => {
    const periods = [p(1, '2020-01-10', '2020-02-09'), p(2, '2021-01-01', '2021-01-14'), p(3, '2022-01-01', '2021-01-01'), p(4, '2023-01-01', '')];
    expect(totalServiceMonths(periods, engine.parseDate, engine.getRoundedMonths)).toBe(1);
    expect(invalidPeriods(periods, engine.parseDate)).toEqual([3]);
  });
  it('flags unreadable dates', () => {
    expect(invalidPeriods([p(1, 'abc', '2020-01-01')], engine.parseDate)).toEqual([1]);
  });
});

describe('nextPeriod', () => {
  it('starts the day after the last end (across a year end) with the last norm and a fresh id', () => {
    expect(nextPeriod([p(4, '2020-01-01', '2021-12-31', 21), p(2, '2019-01-01', '2019-02-01', 3)].reverse(), engine.parseDate))
      .toEqual({ id: 5, start: '2022-01-01', end: '', norm: 21 });
  });
  it('leaves the start empty when the last end is not a date', () => {
    expect(nextPeriod([p(1, '2020-01-01', '')], engine.parseDate)).toEqual({ id: 2, start: '', end: '', norm: 2 });
  });
});
