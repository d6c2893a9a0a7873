// Today's counts on the dashboard: what a cell means, who is counted once, and who without a row is off.
import { beforeAll, describe, expect, it } from 'vitest';
import { rosterRulesReady } from '../../data/roster/rules';
import type { Schedule, ShiftRule, Worker } from '../../data/records';
import { cellKind, countDay, countSquad, monthMovement } from './todayCounts';

beforeAll(async () => { await rosterRulesReady; });

const rules: ShiftRule[] = [
  { code: '1', totalHours: 11 },
  { code: 'Н', totalHours: 0 },
  { code: 'КДС', totalHours: 8 },
];
const byCode = new Map(rules.map((r) => [r.code, r]));
const today = new Date(2025, 2, 10); // 10 March 2025
const person = (id: number, extra: Partial<Worker> = {}): Worker => ({ id, name: `Человек ${id}`, status: 'Активен', isActive: true, hireDate: '2025-01-01', ...extra });
const row = (workerId: number, cell: string, month = 3): Schedule => ({ workerId, year: 2025, month, days: { '10': cell } });

describe('meaning of a cell', () => {
  it.each([
    ['Б', 'sick'], [' о ', 'vacation'], ['В', 'off'], ['', 'off'], ['-', 'off'],
    ['1', 'working'], ['кдс', 'working'], ['Н', 'off'],
    ['1 = КОТЕЛЬНАЯ', 'working'], ['11/7', 'working'], ['ОТГ', 'off'],
  ])('%j counts as %s', (cell, kind) => {
    expect(cellKind(cell, byCode)).toBe(kind);
  });
});

describe('counts of the day', () => {
  it('is all zero without rows, people or rules', () => {
    expect(countDay(today, [person(1)], [], rules)).toEqual({ working: 0, off: 0, vacation: 0, sick: 0 });
    expect(countDay(today, [person(1)], [row(1, '1')], [])).toEqual({ working: 0, off: 0, vacation: 0, sick: 0 });
  });

  it('counts each active person once, the rest of the squad as off', () => {
    const workers = [
      person(1), person(2), person(3), person(4),
      person(5, { status: 'Уволен', isActive: false, fireDate: '2025-03-05' }),
      person(6), // no row this month: off
      person(7, { hireDate: '2025-03-20' }), // not yet hired: not counted
    ];
    const rows = [row(1, '1'), row(1, 'Б'), row(2, 'Б'), row(3, 'О'), row(4, 'Н'), row(5, '1'), row(99, '1'), row(6, '1', 2)];
    expect(countDay(today, workers, rows, rules)).toEqual({ working: 1, off: 2, vacation: 1, sick: 1 });
  });
});

describe('squad and movement', () => {
  it('splits the current squad by cell and counts the month’s transfers and dismissals', () => {
    const workers = [
      person(1, { cellNumber: 'ХО-1' }), person(2, { cellNumber: '' }), person(3, { cellNumber: '214' }),
      person(4, { status: 'Уволен', fireDate: '2025-03-02' }), person(5, { status: 'Уволен', fireDate: '2025-02-27' }),
      person(6, { status: 'Переведен', transferDate: '2025-03-15' }),
    ];
    expect(countSquad(workers)).toEqual({ total: 3, household: 2, others: 1 });
    expect(monthMovement(workers, '2025-03')).toEqual({ transfers: 1, dismissals: 1 });
  });
});
