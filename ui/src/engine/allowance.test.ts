import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { loadAllowanceEngine } from './allowance';
import type { AllowanceEngine, Period } from './types';

let engine: AllowanceEngine;
beforeAll(async () => {
  engine = await loadAllowanceEngine();
});
afterEach(() => {
  vi.restoreAllMocks();
});

const casePath = (name: string) =>
  join(dirname(fileURLToPath(import.meta.url)), '../../../engine/allowance/cases', `${name}.json`);

describe('loading', () => {
  it('returns one cached engine', async () => {
    expect(await loadAllowanceEngine()).toBe(engine);
  });

  it('offers the catalogue, frozen', () => {
    expect(engine.ITEMS).toHaveLength(79);
    expect(engine.ITEMS[11]).toMatchObject({ id: 'Palto', price: 0, noCompensation: true });
    expect(Object.isFrozen(engine.ITEMS[0])).toBe(true);
    expect(engine.NORMS_M.map((n) => n.id)).toEqual([1, 21, 2, 3, 6]);
    expect(engine.NORMS_F.map((n) => n.id)).toEqual([1, 21, 2, 4, 6]);
    expect(engine.MAX_ISSUED_COUNT).toBe(1000);
  });

  it('gives the split dates as local midnights', () => {
    expect(engine.SPLIT_DATE).toEqual(new Date(2021, 1, 10));
    expect(engine.SPLIT_DATE_720).toEqual(new Date(2006, 11, 22));
  });
});

describe('helpers', () => {
  it('parseDate reads both forms and rolls over', () => {
    expect(engine.parseDate('2021-02-10')).toEqual(new Date(2021, 1, 10));
    expect(engine.parseDate('10.02.2021')).toEqual(new Date(2021, 1, 10));
    expect(engine.parseDate('31.04.2021')).toEqual(new Date(2021, 4, 1));
    for (const bad of ['10.02.21', '', 'вчера', undefined, null]) expect(engine.parseDate(bad)).toBeNull();
  });

  it('getRoundedMonths counts a remainder of 15 days as a month', () => {
    expect(engine.getRoundedMonths(new Date(2020, 0, 10), new Date(2020, 1, 9))).toBe(1);
    expect(engine.getRoundedMonths(new Date(2020, 0, 1), new Date(2020, 0, 14))).toBe(0);
    expect(engine.getRoundedMonths(new Date(2020, 0, 1), new Date(2020, 0, 15))).toBe(1);
    expect(engine.getRoundedMonths(new Date('x'), new Date(2020, 0, 15))).toBe(0);
  });

  it('formatCurrency writes roubles the Russian way', () => {
    expect(engine.formatCurrency(1234.5)).toBe('1\u00a0234,50\u00a0₽');
    expect(engine.formatCurrency(0)).toBe('0,00\u00a0₽');
  });

  it.each([
    [new Date(2006, 11, 21), '720'],
    [new Date(2006, 11, 22), '789'],
    [new Date(2021, 1, 9), '789'],
    [new Date(2021, 1, 10, 23, 59), '150'],
  ] as const)('decreeForDate(%s) is %s', (date, decree) => {
    expect(engine.decreeForDate(date)).toBe(decree);
  });

  it('resolveWear and decreeWear read the item\'s own wear fields', () => {
    const item = (id: string) => engine.ITEMS.find((i) => i.id === id)!;
    expect(engine.resolveWear(item('m_kitel'), '720', 3)).toBe(36);
    expect(engine.resolveWear(item('m_kitel'), '720', 2)).toBe(24);
    expect(engine.resolveWear(item('m_kitel_vihod'), '720', 2)).toBeNull();
    // An explicit none for the norm and no base period: not provided.
    expect(engine.resolveWear(item('m_kurtka_demi'), '789', 3)).toBeNull();
    // Only decree 720 falls back to 789, and only in resolveWear.
    const only789 = { wear_789: 18, wear_150: 36 };
    expect(engine.resolveWear(only789, '720', 2)).toBe(18);
    expect(engine.decreeWear(only789, '720', 2)).toBeNull();
    // A changed copy (climate zone) counts as it stands.
    expect(engine.resolveWear({ ...item('m_kitel'), wear_150: 48 }, '150', 2)).toBe(48);
  });

  it('getItemCategory sorts by name', () => {
    expect(engine.getItemCategory('Костюм (куртка и брюки) зимний')).toBe('Верхняя одежда');
    expect(engine.getItemCategory('Галстук-бант')).toBe('Аксессуары и фурнитура');
  });
});

describe('calculateAllowance', () => {
  it('matches the shared case, with Date objects in the processed periods', () => {
    const c = JSON.parse(readFileSync(casePath('screen_worked_deduction'), 'utf8'));
    const i = c.input;
    const today = new Date(2024, 5, 1);
    const r = engine.calculateAllowance(i.periods, i.gender, i.climateZone, i.itemTotals, i.customPrices, i.dismissalGroup, i.dismissalDate, today);
    expect(r.results).toEqual(c.expected.results);
    expect(r.groupedItems).toEqual(c.expected.groupedItems);
    expect(r.totalDed).toBe(c.expected.totalDed);
    expect(r.processedPeriods).toEqual([
      { id: 1, start: new Date(2022, 0, 1), end: new Date(2023, 2, 31), norm: 2, type: '150', pIndex: 1, isTail: false },
    ]);
    const trousers = r.results.find((x) => x.id === 'm_bruki')!;
    expect(trousers.deductionLines.map((l) => [l.monthsLeft, l.issueDateStr, l.residualValue])).toEqual([
      [9, '2022-12-31', 654],
      [12, '2022-03-31', 872],
    ]);
  });

  it('keeps fields of the input periods that are not JSON (they are the screen\'s own)', () => {
    const marker = Symbol('row');
    const periods = [{ id: 5, start: '2022-01-01', end: '2022-12-31', norm: 2, [marker]: true } as Period];
    const r = engine.calculateAllowance(periods, 'M', '2', {}, {}, 'V', '2022-12-31');
    expect(r.processedPeriods[0].id).toBe(5);
  });

  it('uses today where no date is given', () => {
    const periods: Period[] = [
      { id: 1, start: '2022-01-01', end: '2023-03-31', norm: 2 },
      { id: 2, start: '2024-01-01', end: '', norm: 2 },
    ];
    const r = engine.calculateAllowance(periods, 'M', '2', { m_bruki: 30 }, {}, 'V', '', new Date(2030, 4, 20));
    const trousers = r.results.find((x) => x.id === 'm_bruki')!;
    expect(trousers.deductionLines[0].issueDateStr.startsWith('2030-')).toBe(true);
  });

  it('bounds issued counts to MAX_ISSUED_COUNT', () => {
    const periods: Period[] = [{ id: 1, start: '2021-03-01', end: '2023-02-28', norm: 2 }];
    const r = engine.calculateAllowance(periods, 'M', '2', { m_rubashka: '1000000' }, {}, 'V', '2023-02-28');
    const shirts = r.results.find((x) => x.id === 'm_rubashka')!;
    expect(shirts.issuedCount).toBe(engine.MAX_ISSUED_COUNT);
    expect(shirts.deductionLines.length).toBeLessThanOrEqual(engine.MAX_ISSUED_COUNT);
  });

  it('answers the empty result and logs the failure', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const many = Array.from({ length: 1001 }, (_, i) => ({ id: i, start: '2020-01-01', end: '2020-12-31', norm: 2 }));
    const r = engine.calculateAllowance(many, 'M', '2', {}, {}, 'V', '');
    expect(r).toEqual({
      activeItemsList: [], groupedItems: {}, results: [], totalComp: 0, totalDed: 0, finalBalance: 0, isPositive: true, processedPeriods: [],
    });
    expect(log).toHaveBeenCalledWith('Calculation failed:', expect.any(Error));
  });

  it('survives inputs the screen never sends', () => {
    const r = engine.calculateAllowance(
      [{ id: 1, start: '2021-03-01', end: '2023-02-28', norm: 2 }],
      'M', '2',
      { m_kitel: NaN, m_bruki: -3, unknown: 4 } as Record<string, number>,
      { m_kitel: 'abc' }, 'V', null,
    );
    expect(r.results.length).toBeGreaterThan(0);
    expect(r.results.every((x) => x.issuedCount === 0)).toBe(true);
  });
});
