// The roster rules as the pages call them: the real WebAssembly engine behind the data module.
import { beforeAll, describe, expect, it } from 'vitest';
import {
  buildMonthGrid,
  calculateShiftHours,
  calculateSpanHours,
  computeTimesheet,
  isWorkerActiveInMonth,
  isWorkerActiveOnDay,
  monthDayStates,
  normalizeDateToIso,
  parseCell,
  rosterRulesReady,
  typeIntoCell,
} from './rules';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { RosterInputError } from '../../engine/roster';
import { instantiateRosterModule } from '../../engine/rosterLoader';
import { decodeAnswer } from '../../engine/wasmLoader';
import { STANDARD_SHIFT_RULES } from '../shiftCodes';
import type { TimesheetInput, TimesheetRow } from './rules';

beforeAll(async () => {
  await rosterRulesReady;
});

describe('single questions', () => {
  it.each([
    ['10.02.2025', '2025-02-10'],
    [' 10/2/2025 ', '2025-02-10'],
    ['2025-02-10', '2025-02-10'],
    ['нет', null],
    ['-', null],
    [undefined, null],
    [null, null],
    [20250210, null],
  ])('normalizeDateToIso(%j) is %j', (value, iso) => {
    expect(normalizeDateToIso(value)).toBe(iso);
  });

  it('reads the activity of a stored record, dates as typed', () => {
    const dismissed = { name: 'А', status: 'Уволен', fireDate: '20.03.2025', isActive: false };
    expect(isWorkerActiveOnDay(dismissed, 2025, 3, 20)).toBe(true);
    expect(isWorkerActiveOnDay(dismissed, 2025, 3, 21)).toBe(false);
    expect(isWorkerActiveInMonth(dismissed, 2025, 4)).toBe(false);
    expect(isWorkerActiveInMonth({ name: 'Б', isActive: 'false' }, 2025, 4)).toBe(false);
    expect(() => isWorkerActiveInMonth({ name: 'В', isActive: { x: 1 } }, 2025, 4)).toThrow(RosterInputError);
  });

  it('splits the standard night shift over two days', () => {
    const night = STANDARD_SHIFT_RULES.find((r) => r.code === '2');
    expect(calculateShiftHours(night)).toEqual({ day1Total: 4, day1Night: 2, day2Total: 7, day2Night: 5 });
    expect(calculateSpanHours({ startTime: '20:00', endTime: '08:00', lunchStart: '01:00', lunchEnd: '02:00' })).toEqual({
      total: 11,
      night: 7,
    });
    expect(calculateSpanHours({ startTime: '20:00', endTime: '' })).toBeNull();
  });

  it('parses cells and typing', () => {
    expect(parseCell('1 = котельная')).toMatchObject({ code: '1', object: 'КОТЕЛЬНАЯ', kind: 'shift', manual: false });
    expect(parseCell('1 = 8,5')).toMatchObject({ hours: 8.5, manual: true });
    expect(typeIntoCell('1 = КОТЕЛЬНАЯ', '2')).toEqual({ action: 'store', value: '2 = КОТЕЛЬНАЯ' });
    expect(typeIntoCell('1', '1!')).toEqual({ action: 'reject' });
    expect(typeIntoCell('1', 'у')).toEqual({ action: 'dismiss' });
  });
});

describe('the month grid in one call', () => {
  const workers = [
    { id: 1, name: 'Яковлев', workplace: 'ПИЩЕБЛОК', status: 'Активен', isActive: true, hireDate: '2025-01-01' },
    { id: 2, name: 'Борисов', workplace: 'ПИЩЕБЛОК', status: 'Активен', isActive: true, hireDate: '2025-01-01' },
    { id: 3, name: 'Антонов', workplace: 'Общий', status: 'Активен', isActive: true, hireDate: '2025-03-10' },
    { id: 4, name: 'Глебов', workplace: 'КОТЕЛЬНАЯ', status: 'Уволен', fireDate: '2025-03-20', isActive: false },
    { id: 5, name: 'Давыдов', workplace: 'ХЛЕБ', status: 'Уволен', fireDate: '2025-01-20', isActive: false },
  ];
  const schedules = [
    { workerId: 1, year: 2025, month: 3, days: { 1: '1', 2: '1 = КОТЕЛЬНАЯ', 3: '1' } },
    { workerId: 2, year: 2025, month: 3, days: { 1: '1 = котельная', 5: '2 = КОТЕЛЬНАЯ' } },
  ];

  it('places people in sections, blocks days and overlays the edit buffer', () => {
    const grid = buildMonthGrid({ year: 2025, month: 3, workers, schedules, edits: { 3: { 12: '2' } } });
    expect(grid.daysInMonth).toBe(31);
    // The dismissed in January is not listed; order: kitchen, boiler house, others, then by name.
    expect(grid.workers.map((w) => w.workerId)).toEqual([2, 1, 4, 3]);
    const sections = Object.fromEntries(grid.sections.map((s) => [s.section, s.rows.map((r) => r.workerId)]));
    expect(sections).toEqual({ ПИЩЕБЛОК: [1], КОТЕЛЬНАЯ: [2, 1, 4], 'ПОДСОБНЫЙ РАБОЧИЙ': [3] });

    const mixed = grid.workers.find((w) => w.workerId === 1)!;
    expect(mixed.rows.map((r) => [r.section, r.attached])).toEqual([
      ['ПИЩЕБЛОК', false],
      ['КОТЕЛЬНАЯ', true],
    ]);
    expect(mixed.rows[0].elsewhere[1]).toEqual({ object: 'КОТЕЛЬНАЯ', base: false });
    expect(mixed.rows[1].elsewhere[0]).toEqual({ object: 'ПИЩЕБЛОК', base: true });
    expect(mixed.rows[1].elsewhere[1]).toBeNull();

    const sent = grid.workers.find((w) => w.workerId === 2)!;
    expect(sent.rows).toHaveLength(1);
    expect(sent.rows[0]).toMatchObject({ section: 'КОТЕЛЬНАЯ', attached: true });

    const general = grid.workers.find((w) => w.workerId === 3)!;
    expect(general.rows[0]).toMatchObject({ section: 'ПОДСОБНЫЙ РАБОЧИЙ', attached: false });
    expect(general.blocked[8]).toBe('—');
    expect(general.blocked[9]).toBeNull();
    expect(general.cells[11]).toBe('2');

    const dismissed = grid.workers.find((w) => w.workerId === 4)!;
    expect(dismissed.blocked[19]).toBeNull();
    expect(dismissed.blocked[20]).toBe('У');
  });

  it('hides people who left and have no shifts when asked', () => {
    const grid = buildMonthGrid({ year: 2025, month: 3, workers, schedules, hideInactive: true });
    expect(grid.workers.map((w) => w.workerId)).toEqual([2, 1, 3]);
    expect(monthDayStates(workers, 2025, 3)['4'][20]).toBe('У');
  });

  it('refuses a record it cannot read, naming it', () => {
    expect(() => buildMonthGrid({ year: 2025, month: 3, workers: [{ name: 'без ключа' }], schedules: [] })).toThrow(
      'Запись workers[0]: поле «id» отсутствует',
    );
  });

  it('computes the timesheet through the same engine', () => {
    const rows = computeTimesheet({
      year: 2025,
      month: 3,
      workers: workers.slice(0, 1),
      shiftRules: [...STANDARD_SHIFT_RULES],
      schedules,
      holidays: [],
      defaultWeeklyHours: '40',
    });
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ workerId: 1, totalHours: 33, normHours: 168, position: '' });
    expect(rows[0].dailyHours['2']).toBe('11');
  });
});

describe('the compact timesheet answer', () => {
  it('expands to exactly the rows velort-timesheet prints, from records trimmed to what the month needs', async () => {
    const month = JSON.parse(
      readFileSync(path.resolve(__dirname, '../../../../engine/roster/bench/month_200.json'), 'utf8'),
    ) as TimesheetInput;
    const raw = await instantiateRosterModule();
    const full = JSON.parse(decodeAnswer(raw.timesheetBytes(JSON.stringify(month)))) as { rows: TimesheetRow[] };
    const rows = computeTimesheet(month);
    expect(rows).toHaveLength(full.rows.length);
    expect(rows).toEqual(full.rows);
    // The night shifts of 28 February reach into 1 March.
    expect(rows.some((r) => r.dailyHours['1'].includes('/'))).toBe(true);
  });
});
