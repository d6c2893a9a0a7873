import { describe, expect, it } from 'vitest';
import { displayToIso, isoToDisplay, maskDateInput } from './dates';

describe('dates', () => {
  it.each([
    ['05.03.2026', '2026-03-05'],
    ['5.3.2026', '2026-03-05'],
    ['29.02.2024', '2024-02-29'],
    ['29.02.2026', null],
    ['31.04.2026', null],
    ['00.01.2026', null],
    ['2026-03-05', null],
  ])('displayToIso(%j) = %j', (text, iso) => {
    expect(displayToIso(text)).toBe(iso);
  });

  it.each([['2026-12-31', '31.12.2026'], ['2026-13-01', ''], ['', ''], ['31.12.2026', '']])('isoToDisplay(%j) = %j', (iso, text) => {
    expect(isoToDisplay(iso)).toBe(text);
  });

  it.each([['1', '1'], ['0503', '05.03'], ['05032026', '05.03.2026'], ['05.03.20261', '05.03.2026'], ['a5b', '5']])('maskDateInput(%j) = %j', (typed, shown) => {
    expect(maskDateInput(typed)).toBe(shown);
  });
});
