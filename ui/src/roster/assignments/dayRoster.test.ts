// Who goes out on a day and how the day's order groups them, with the real roster engine deciding whether a
// person counts on the day.
import { beforeAll, describe, expect, it } from 'vitest';
import type { ShiftRule, Worker } from '../../data/records';
import { rosterRulesReady } from '../../data/roster/rules';
import { assignmentNumber, dailyCounts, groupDay, monthActivity, objectCode, peopleOutOnDay, readAssignmentCell, shortName, workingTime } from './dayRoster';

beforeAll(async () => {
  await rosterRulesReady;
});

const worker = (id: number, name: string, over: Partial<Worker> = {}): Worker => ({
  id, name, workplace: 'ПИЩЕБЛОК', hireDate: '2024-01-01', status: 'Активен', isActive: true, ...over,
});

describe('who is out on a day', () => {
  it.each([
    ['2 = котельная', { code: '2', object: 'КОТЕЛЬНАЯ' }],
    ['1 = 8', { code: '1', object: '' }],
    [' 1=11/7 ', { code: '1', object: '' }],
    ['д = 8.5', { code: 'Д', object: '' }],
    ['кдс', { code: 'КДС', object: '' }],
  ])('reads the cell %j', (cell, expected) => {
    expect(readAssignmentCell(cell)).toEqual(expected);
  });

  it.each([
    ['БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ №2', 4],
    ['бпк', 4],
    ['Подсобный рабочий', 5],
    ['БЕСКОНВОЙНИК', 6],
    ['ПИЩЕБЛОК ХЛЕБОПЕКАРНЯ', 1],
    ['Гараж', 0],
    ['', 0],
  ])('finds the object of %j', (text, code) => {
    expect(objectCode(text)).toBe(code);
  });

  it('takes the object from the cell, else the own workplace, and leaves out absences and inactive people', () => {
    const workers = [
      worker(1, 'Борисов Борис Борисович', { workplace: 'ПИЩЕБЛОК' }),
      worker(2, 'Антонов Антон Антонович', { workplace: 'ХЛЕБОПЕКАРНЯ' }),
      worker(3, 'Волков Виктор Петрович', { workplace: 'Гараж' }),
      worker(4, 'Громов Глеб Глебович'),
      worker(5, 'Дмитриев Дмитрий Дмитриевич', { hireDate: '2025-03-10' }),
      worker(6, 'Егоров Егор Егорович', { status: 'Уволен', fireDate: '2025-03-04', isActive: false }),
      worker(7, 'Жуков Жан Жанович'),
    ];
    const days = new Map<number, Record<string, string>>([
      [1, { 5: '2 = КОТЕЛЬНАЯ' }],
      [2, { 5: '1 = 8' }],
      [3, { 5: '1' }],
      [4, { 5: 'б' }],
      [5, { 5: '1' }],
      [6, { 5: '1', 4: '1' }],
      [7, { 5: ' - ' }],
    ]);
    const out = peopleOutOnDay(workers, days, 2025, 3, 5);
    expect(out.map((p) => [p.worker.id, p.workplace, p.objectCode])).toEqual([
      [3, 'Гараж', 0], [2, 'ХЛЕБОПЕКАРНЯ', 2], [1, 'КОТЕЛЬНАЯ', 3],
    ]);
    // The dismissal day itself still counts.
    expect(peopleOutOnDay(workers, days, 2025, 3, 4).map((p) => p.worker.id)).toEqual([6]);
    // The month's activity asked in one call answers as the day-by-day question does.
    const active = monthActivity(workers, 2025, 3);
    expect(peopleOutOnDay(workers, days, 2025, 3, 5, active)).toEqual(out);
    expect(dailyCounts(workers, days, 2025, 3, 31).slice(2, 6)).toEqual([0, 1, 3, 0]);
  });
});

describe('the day grouped into sections and shifts', () => {
  const rules: ShiftRule[] = [
    { code: '1', description: 'Дневная смена', totalHours: 11, startTime: '08:00', endTime: '20:00' },
    { code: '2', description: 'Ночная смена', totalHours: 11, startTime: '20:00', endTime: '08:00' },
    { code: 'Д', description: 'Пятидневка', totalHours: 8 },
  ];
  const person = (id: number, name: string, workplace: string, shift: string) => ({ worker: worker(id, name), shift, workplace, objectCode: objectCode(workplace) });

  it('orders sections by object, shifts by code, and heads a shift only where a section has several', () => {
    const people = [
      person(1, 'Белов', 'ПИЩЕБЛОК', '2'),
      person(2, 'Андреев', 'ПИЩЕБЛОК', '1'),
      person(3, 'Васин', 'ПИЩЕБЛОК', '1'),
      person(4, 'Гусев', 'Гараж', 'Д'),
      person(5, 'Зуев', 'ПОДСОБНЫЙ РАБОЧИЙ', 'Д'),
      person(6, 'Ершов', 'КОТЕЛЬНАЯ', '7'),
    ].sort((a, b) => a.objectCode - b.objectCode || a.shift.localeCompare(b.shift, 'ru') || a.worker.name.localeCompare(b.worker.name, 'ru'));
    const sections = groupDay(people, rules, 2025, 3, 5);
    expect(sections.map((s) => [s.heading, s.groups.map((g) => [g.label, g.showHeading, g.people.map((p) => p.worker.name)])])).toEqual([
      ['ПИЩЕБЛОК', [['Дневная смена', true, ['Андреев', 'Васин']], ['Ночная смена', true, ['Белов']]]],
      ['КОТЕЛЬНАЯ', [['Смена 7', false, ['Ершов']]]],
      ['ПОДСОБНЫЕ РАБОЧИЕ', [['Пятидневка', false, ['Гусев', 'Зуев']]]],
    ]);
  });

  it('puts a code typed in either case into one shift', () => {
    const days = new Map([[1, { 5: 'д' }], [2, { 5: 'Д' }]]);
    const people = peopleOutOnDay([worker(1, 'Антонов'), worker(2, 'Борисов')], days, 2025, 3, 5);
    expect(groupDay(people, rules, 2025, 3, 5).map((s) => s.groups.map((g) => [g.label, g.people.length]))).toEqual([[['Пятидневка', 2]]]);
  });

  it('never heads a five-day-week shift, even beside another shift', () => {
    const sections = groupDay([person(1, 'А', 'Гараж', '1'), person(2, 'Б', 'Гараж', 'Д')], rules, 2025, 3, 5);
    expect(sections[0]!.groups.map((g) => g.showHeading)).toEqual([true, false]);
  });

  it.each([
    [{ code: '1', totalHours: 11, startTime: '08:00', endTime: '20:05' }, 5, 'с 8 час. 00 мин. до 20 час. 05 мин.'],
    [{ code: '1', totalHours: 8, startTime: '08:00' }, 5, 'с 8 час. 40 мин. до 16 час. 10 мин'],
    [undefined, 8, 'с 8 час. 40 мин. до 14 час. 10 мин'],
    [undefined, 9, 'с 8 час. 40 мин. до 14 час. 10 мин'],
  ])('gives the working time of %j on March %i', (rule, day, text) => {
    expect(workingTime(rule, 2025, 3, day)).toBe(text);
  });
});

describe('names and numbers', () => {
  it.each([
    ['Иванов Иван Иванович', 'Иванов И.И.'],
    ['Иванов И. Иванович', 'Иванов И. Иванович'],
    ['Иванов Иван', 'Иванов Иван'],
    ['  Ли  Вэй  Мин ', 'Ли В.М.'],
  ])('writes %j as %j', (name, written) => {
    expect(shortName(name)).toBe(written);
  });

  it.each([
    [2025, 1, 1, 1], [2026, 2, 1, 32], [2024, 12, 31, 366], [2025, 12, 31, 365], [2024, 3, 1, 61],
  ])('numbers %i-%i-%i as %i', (y, m, d, n) => {
    expect(assignmentNumber(y, m, d)).toBe(n);
  });
});
