import { describe, expect, it } from 'vitest';
import { issuedCountValue } from './numberInput';

describe('issued counts', () => {
  it.each<[number | null, number | '']>([
    [null, ''],
    [Number.NaN, ''],
    [-2, 0],
    [3.9, 3],
    [1000, 1000],
    [5000, 1000],
  ])('%s pieces are stored as %j with the bound 1000', (typed, stored) => {
    expect(issuedCountValue(typed, 1000)).toBe(stored);
  });
});
