// The schedule import on workbooks built here: finding the day row in its usual forms, the name column, the
// month of the title, name matching, who receives each day, what the import would change in the register, and
// hostile files. Nothing is written before applyScheduleImport.
import * as XLSX from '@e965/xlsx';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { db, sbSchedules, sbWorkers } from '../../../data/db';
import type { Worker } from '../../../data/records';
import { isAllowedCellText, monthDayStates, normalizeDateToIso, rosterRulesReady } from '../../../data/roster/rules';
import { MAX_SHEET_ROWS } from '../../workers/import/readWorkbook';
import type { Cell, SheetRows } from '../../workers/import/planImport';
import { dayOfCell, findScheduleTable, monthOfFile, noTableMessage } from './findTable';
import { matchWorkers, namesMatch } from './matchName';
import { importDoneMessage, planScheduleImport, type ScheduleImportPlan } from './planScheduleImport';
import { applyScheduleImport, prepareScheduleImport } from './scheduleImport';

type Value = string | number | Date | null | XLSX.CellObject;

function workbook(sheets: Record<string, Value[][]>, bookType: 'xlsx' | 'biff8' = 'xlsx'): Uint8Array {
  const wb = XLSX.utils.book_new();
  for (const [name, rows] of Object.entries(sheets)) {
    const ws: XLSX.WorkSheet = {};
    let maxC = 0;
    rows.forEach((row, r) => row.forEach((value, c) => {
      if (value === null) return;
      maxC = Math.max(maxC, c);
      const address = XLSX.utils.encode_cell({ r, c });
      if (value instanceof Date) ws[address] = { t: 'd', v: value, z: 'dd.mm' };
      else if (typeof value === 'object') ws[address] = value;
      else ws[address] = { t: typeof value === 'number' ? 'n' : 's', v: value };
    }));
    ws['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: Math.max(rows.length - 1, 0), c: maxC } });
    XLSX.utils.book_append_sheet(wb, ws, name);
  }
  return new Uint8Array(XLSX.write(wb, { bookType, type: 'array', cellDates: true }) as ArrayBuffer);
}

const days = (count: number, cell: (d: number) => Value = (d) => d): Value[] => Array.from({ length: count }, (_, i) => cell(i + 1));
/** A schedule as institutions keep it: a title, the header with the days, people, a total line. */
const june = (people: Value[][], header: Value[] = ['ФИО', 'Должность', ...days(30)]): Value[][] => [
  ['ГРАФИК ИЮНЬ 2026'],
  [],
  header,
  ...people,
  ['ИТОГО: 3 чел.'],
];

const rules = { monthDayStates, normalizeDateToIso, isAllowedCellText };
const rowsOf = (rows: Value[][]): SheetRows[] => [{ name: 'Лист1', rows: rows as Cell[][] }];
const plan = (rows: Value[][], workers: Worker[], shown = { year: 2026, month: 5 }): ScheduleImportPlan => {
  const result = planScheduleImport(rowsOf(rows), workers, shown, rules);
  if (!result.ok) throw new Error(result.message);
  return result.plan;
};
const worker = (id: number, name: string, over: Partial<Worker> = {}): Worker => ({
  id, name, position: 'Повар', workplace: 'ПИЩЕБЛОК', hireDate: '2025-01-10', isActive: true, status: 'Активен', ...over,
});

beforeAll(async () => {
  await rosterRulesReady;
  await db.open();
});

describe('the day number of a header cell', () => {
  it.each<[string, Value, number | null]>([
    ['a number', 7, 7],
    ['a number out of range', 32, null],
    ['a fraction', 7.5, null],
    ['a real date', new Date(Date.UTC(2026, 5, 14)), 14],
    ['a serial date', 46187, new Date((46187 - 25569) * 86_400_000).getUTCDate()],
    ['digits as text', ' 09 ', 9],
    ['day and month', '01.06', 1],
    ['a full date with slashes', '21/06/2026', 21],
    ['day, month and mixed separators', '3-6.26', 3],
    ['day and a month word', '1 июн', 1],
    ['day, dash and a month word with year', '12-июн 2026', 12],
    ['weekday and day', 'ПН 15', 15],
    ['a total column', 'ВСЕГО 30', null],
    ['hours', '31 ЧАС', null],
    ['two groups of digits', 'с 1 по 15', null],
    ['plain text', 'Подпись', null],
    ['empty', '', null],
  ])('%s', (_, cell, day) => {
    expect(dayOfCell(cell as Cell)).toBe(day);
  });
});

describe('finding the table', () => {
  it('takes the first row with 15 different days and the name header near it', () => {
    const sheets = rowsOf([['Утверждаю'], ['', 'Осужденный', 'Должность'], ['', '', '', ...days(15, (d) => `${d}.06`)]]);
    const found = findScheduleTable(sheets);
    expect(found.found && found.table).toMatchObject({ dayRow: 2, nameRow: 1, nameColumn: 1 });
    expect(found.found && found.table.days.get(1)).toBe(3);
  });

  it('refuses 14 days and lists every sheet with its best count', () => {
    const sheets: SheetRows[] = [
      { name: 'Свод', rows: [['итого']] },
      { name: 'Июнь', rows: [['ФИО', ...days(14)] as Cell[], ['ФИО', ...days(10)] as Cell[]] },
    ];
    const found = findScheduleTable(sheets);
    expect(found.found).toBe(false);
    expect(!found.found && noTableMessage(found.sheets)).toBe([
      'Ошибка импорта: не найден лист с графиком смен.',
      '',
      'Доступные листы в файле:',
      '- "Свод": макс. колонок дней в строке = 0',
      '- "Июнь": макс. колонок дней в строке = 14',
      '',
      'Требуется как минимум 15 колонок дней и колонка ФИО/Осужденный.',
    ].join('\n'));
  });

  it.each<[string, string, { year: number; month: number } | null]>([
    ['the title', 'ГРАФИК ИЮНЬ 2026', { year: 2026, month: 6 }],
    ['inside a longer title', 'Табель учета на декабрь 2025 года', { year: 2025, month: 12 }],
    ['lower case', 'график март 2027', { year: 2027, month: 3 }],
    ['no month word', 'ГРАФИК СМЕН 2026', null],
    ['no year', 'ГРАФИК ИЮНЬ', null],
  ])('the month from %s', (_, title, expected) => {
    expect(monthOfFile([[title as Cell]], 0)).toEqual(expected);
  });
});

describe('matching names', () => {
  const register = [
    worker(1, 'Иванов Иван Иванович'),
    worker(2, 'Иванова Мария Петровна'),
    worker(3, 'Екимов Олег Олегович'),
    worker(4, 'Ким Ен Хо'),
    worker(5, 'Петров Павел Сергеевич'),
    worker(6, 'Сёмин Артём Ильич'),
  ];
  it.each<[string, string, number[]]>([
    ['equal texts, any case and blanks', '  ИВАНОВ   иван иванович ', [1]],
    ['surname and initials', 'Иванов И.И.', [1]],
    ['surname and initials without blanks after points', 'Иванов И. И.', [1]],
    ['a wrong initial falls back on the surname', 'Иванов П.И.', [1]],
    ['a shortened first name', 'Иванов Ив. Ив.', [1]],
    ['a different full first name with the same letter', 'Петров Петр Сергеевич', [5]],
    ['a surname alone falls back on the surname word', 'Иванов', [1]],
    ['a short surname never finds a longer one', 'Ким', [4]],
    ['nor a name it is part of', 'Кимов', []],
    ['ё and е are one letter', 'Семин А.И.', [6]],
  ])('%s', (_, fileName, ids) => {
    expect(matchWorkers(fileName, register).map((w) => w.id)).toEqual(ids);
  });

  it.each<[string, string, number[]]>([
    ['namesakes by initials', 'Иванов И.И.', [9, 8, 7]],
    ['namesakes by the surname alone', 'Иванов', [9, 8, 7]],
    ['a record kept with dots in its name, by its whole text and by initials', 'Иванов.И', [9, 8, 7, 10]],
  ])('several records come in register order: %s', (_, fileName, ids) => {
    const namesakes = [
      worker(9, 'Иванов Игорь Ильич'), worker(5, 'Петров Павел Сергеевич'), worker(8, 'Иванов Иван Иванович'),
      worker(7, 'Иванов И.И.'), worker(10, 'Иванов.И'),
    ];
    expect(matchWorkers(fileName, namesakes).map((w) => w.id)).toEqual(ids);
  });

  it('a surname with initials matches only the initials that fit', () => {
    expect(namesMatch('Иванов И.', 'Иванов Иван Иванович')).toBe(true);
    expect(namesMatch('Иванов И.П.', 'Иванов Иван Иванович')).toBe(false);
    expect(namesMatch('Иванов И.И.', 'Иванов')).toBe(false);
  });
});

describe('planning an import', () => {
  it('switches to the month of the title and reads each day of each matched row', () => {
    const p = plan(june([
      ['Иванов И.И.', 'повар', '1', '2', '-', 'В', 'П', 'Х', 'X', 'б', '11/7', 'ПЕР', 8],
      ['Неизвестный Н.Н.', 'повар', '1'],
      ['', '', '1'],
    ]), [worker(1, 'Иванов Иван Иванович')]);
    expect(p).toMatchObject({ year: 2026, month: 6, monthFromFile: true, count: 1, unmatched: [{ row: 5, fileName: 'Неизвестный Н.Н.' }] });
    expect(Object.fromEntries(p.days)).toEqual({ 1: { 1: '1', 2: '2', 3: 'В', 4: 'В', 8: 'Б', 9: '11/7', 11: '8' } });
    expect(importDoneMessage(p)).toBe('Импортирован график для 1 осужденных за 6.2026.');
  });

  it('uses the shown month without a title and reads no day beyond its end', () => {
    const p = plan([['ФИО', ...days(31)], ['Иванов И.И.', ...days(31, () => '1')]], [worker(1, 'Иванов Иван Иванович')], { year: 2026, month: 2 });
    expect(p).toMatchObject({ year: 2026, month: 2, monthFromFile: false });
    expect(Object.keys(p.days.get(1)!)).toHaveLength(28);
  });

  it('gives each day to the record of one person that is active on it (before and after a transfer)', () => {
    const before = worker(1, 'Иванов Иван Иванович', { status: 'Переведен', isActive: false, transferDate: '2026-06-10', transferredToId: 2 });
    const after = worker(2, 'Иванов Иван Иванович', { hireDate: '2026-06-10', transferredFromId: 1, workplace: 'КОТЕЛЬНАЯ' });
    const p = plan(june([['Иванов Иван Иванович', 'повар', ...days(30, () => '1')]]), [before, after]);
    expect(Object.keys(p.days.get(1)!).map(Number)).toEqual(days(9));
    expect(Object.keys(p.days.get(2)!).map(Number)).toEqual(days(21, (d) => d + 9));
    expect(p.changes).toEqual([]);
    expect(p.count).toBe(1);
  });

  it('lists the records it would re-activate and the hire dates it would move', () => {
    const inactive = worker(1, 'Иванов Иван Иванович', { isActive: false });
    const late = worker(2, 'Петров Петр Петрович', { hireDate: '2026-06-20' });
    const midMonth = worker(3, 'Сидоров Сидор Сидорович', { hireDate: '2026-06-15' });
    const dismissed = worker(4, 'Кузнецов Кузьма Кузьмич', { status: 'Уволен', isActive: false, fireDate: '2026-05-31' });
    const p = plan(june([
      ['Иванов И.И.', '', '1'],
      ['Петров П.П.', '', '', '', '2'],
      ['Сидоров С.С.', '', ...days(14, () => ''), '1', '1'],
      ['Кузнецов К.К.', '', '1'],
    ]), [inactive, late, midMonth, dismissed]);
    expect(p.changes).toEqual([
      { id: 1, name: 'Иванов Иван Иванович', reactivate: true },
      { id: 2, name: 'Петров Петр Петрович', reactivate: false, hireDate: { from: '2026-06-20', to: '2026-06-01' } },
    ]);
    // A dismissed person keeps the status: the day is stored on the record, which stays dismissed.
    expect(p.days.get(4)).toEqual({ 1: '1' });
  });

  describe('rows that could land on a namesake', () => {
    const register = [worker(1, 'Иванов Иван Иванович'), worker(2, 'Сидоров Сидор Сидорович'), worker(3, 'Петров Петр Петрович')];
    const file = june([
      ['Иванов Иван Иванович', '', ...days(30, () => '1')],
      ['Иванов Петр Сергеевич', '', ...days(30, () => 'Б')],
      ['Сидоров С. С.', '', ...days(30, () => '2')],
      ['Сидоров', '', ...days(30, () => 'О')],
      ['Петров П.П.', '', '1'],
    ]);
    const planWith = (choices: [number, number][]) => {
      const result = planScheduleImport(rowsOf(file), register, { year: 2026, month: 5 }, rules, new Map(choices));
      if (!result.ok) throw new Error(result.message);
      return result.plan;
    };

    it('are set aside with their reason and write nothing until chosen', () => {
      const p = planWith([]);
      expect(p.matched.map((m) => [m.fileName, m.choice ?? null])).toEqual([
        ['Иванов Иван Иванович', 'shared'],
        ['Иванов Петр Сергеевич', 'contradicts'],
        ['Сидоров С. С.', 'shared'],
        ['Сидоров', 'surname'],
        ['Петров П.П.', null],
      ]);
      expect(Object.fromEntries(p.days)).toEqual({ 3: { 1: '1' } });
      expect(p.count).toBe(1);
    });

    it.each<[string, [number, number][], Record<number, string | undefined>, number[]]>([
      ['a pick writes that row to the picked person', [[4, 1], [6, 2]], { 1: '1', 2: '2' }, []],
      ['the contradicting row can be picked instead of the exact one', [[5, 1]], { 1: 'Б', 2: undefined }, []],
      ['two rows picked for one person write neither', [[4, 1], [5, 1]], { 1: undefined }, [4, 5]],
      ['a pick outside the register is a skip', [[4, 99]], { 1: undefined }, []],
    ])('%s', (_, choices, firstDay, conflicts) => {
      const p = planWith(choices);
      for (const [id, value] of Object.entries(firstDay)) expect(p.days.get(Number(id))?.['1']).toBe(value);
      expect(p.matched.filter((m) => m.conflict).map((m) => m.row)).toEqual(conflicts);
    });
  });

  it('leaves out values the grid would refuse and keeps formulas and odd types as their shown text', () => {
    // As the reader gives them: a formula's stored result, or a mark for a formula without one.
    const p = plan(june([[
      'Иванов И.И.', '',
      '=HYPERLINK("http://x";"1")', 2, { formula: 'A1+1' } as unknown as Value, 'x'.repeat(31),
      true as unknown as Value, '<b>1</b>', '1 = котельная', new Date(Date.UTC(2026, 6, 11)),
    ]]), [worker(1, 'Иванов Иван Иванович')]);
    expect(p.days.get(1)).toEqual({ 2: '2', 5: 'ИСТИНА', 7: '1 = КОТЕЛЬНАЯ' });
    expect(p.rejected.map((r) => r.day)).toEqual([1, 4, 6, 8]);
  });
});

describe('reading a file and writing the plan', () => {
  beforeEach(async () => {
    await Promise.all([db.workers.clear(), db.schedules.clear(), db.syncQueue.clear()]);
  });

  it('reads .xlsx and .xls alike, writes nothing until applied, then merges over the stored row in one go', async () => {
    const id = await sbWorkers.add(worker(0, 'Иванов Иван Иванович', { id: undefined, isActive: false }));
    await sbSchedules.add({ workerId: id, year: 2026, month: 6, days: { 1: 'О', 30: '2' } });
    for (const type of ['xlsx', 'biff8'] as const) {
      const file = workbook({ Пусто: [['нет']], График: june([['Иванов И.И.', 'повар', '', '1', '1']], ['Ф.И.О.', 'Должность', ...days(30, (d) => new Date(Date.UTC(2026, 5, d)))]) }, type);
      const result = await prepareScheduleImport(file, { year: 2026, month: 1 });
      expect(result.ok && result.plan).toMatchObject({ year: 2026, month: 6, sheetName: 'График', count: 1, changes: [{ id, reactivate: true }] });
      expect(result.ok && result.plan.days.get(id)).toEqual({ 2: '1', 3: '1' });
    }
    expect((await sbWorkers.get(id))!.isActive).toBe(false);
    const result = await prepareScheduleImport(workbook({ График: june([['Иванов И.И.', 'повар', '', '1']]) }), { year: 2026, month: 1 });
    await applyScheduleImport(result.ok ? result.plan : (undefined as never));
    expect(await sbWorkers.get(id)).toMatchObject({ isActive: true, status: 'Активен' });
    expect((await sbSchedules.first({ year: 2026, month: 6, workerId: id }))!.days).toEqual({ 1: 'О', 2: '1', 30: '2' });
  });

  it('refuses a file that is not a workbook and a sheet too long to be a schedule', async () => {
    await expect(prepareScheduleImport(new TextEncoder().encode('PK\u0003\u0004 not really'), { year: 2026, month: 6 })).rejects.toThrow(/не является таблицей|поврежден/);
    const huge: Value[][] = [];
    huge[MAX_SHEET_ROWS + 5] = ['Иванов'];
    await expect(prepareScheduleImport(workbook({ Лист: huge }), { year: 2026, month: 6 })).rejects.toThrow(/это не похоже на график смен/);
    expect(await db.schedules.count()).toBe(0);
  });
});
