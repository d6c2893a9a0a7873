// The import of people on workbooks built here, as .xlsx and as a real legacy .xls (BIFF8): header search,
// column rules, section rows, duplicates, numbers in text columns, and hostile files. Nothing is lost or half
// written, and the alert says what happened.
import * as XLSX from '@e965/xlsx';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { db, sbWorkers } from '../../../data/db';
import type { Worker } from '../../../data/records';
import type { Field } from '../../../data/fields';
import { WORKER_FIELDS } from '../../../data/recordFields';
import { importWorkersFile } from './importWorkers';
import { mapColumns, planImport, type Cell } from './planImport';
import { MAX_SHEET_ROWS } from './readWorkbook';

type Row = (string | number | boolean | Date | null | XLSX.CellObject)[];

function book(sheets: Record<string, Row[]>, bookType: 'xlsx' | 'biff8'): Uint8Array {
  const wb = XLSX.utils.book_new();
  for (const [name, rows] of Object.entries(sheets)) {
    const ws: XLSX.WorkSheet = {};
    let maxC = 0;
    rows.forEach((row, r) =>
      row.forEach((value, c) => {
        if (value === null) return;
        maxC = Math.max(maxC, c);
        const address = XLSX.utils.encode_cell({ r, c });
        if (typeof value === 'object' && !(value instanceof Date)) ws[address] = value;
        else if (value instanceof Date) ws[address] = { t: 'd', v: value, z: 'dd.mm.yyyy' };
        else ws[address] = { t: typeof value === 'number' ? 'n' : typeof value === 'boolean' ? 'b' : 's', v: value };
      }),
    );
    ws['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: Math.max(rows.length - 1, 0), c: maxC } });
    XLSX.utils.book_append_sheet(wb, ws, name);
  }
  return new Uint8Array(XLSX.write(wb, { bookType, type: 'array', cellDates: true }) as ArrayBuffer);
}

const HEADER: Row = ['№', 'Ф.И.О.', 'Место работы', 'Статья УК РФ', 'Срок', 'Начало срока', 'Конец срока', 'Профучет', 'Должность', '№ камеры', 'Год рождения'];

/** A register as clerks keep it: a title block, the header on row 6, sections, a total line. */
const REGISTER: Row[] = [
  ['УТВЕРЖДАЮ'],
  [null, 'Начальник учреждения'],
  [],
  [null, 'Список осужденных отряда хозяйственного обслуживания'],
  [],
  HEADER,
  ['ПИЩЕБЛОК'],
  [1, 'Иванов Иван Иванович', null, 158, '2 г. 6 мес.', new Date(Date.UTC(2024, 0, 15)), '15.07.2026', null, 'повар', 12, 1985],
  [2, 'Петров  Петр Петрович', null, 'ст. 161 ч.1', '3 г.', '01.02.2024', '01.02.2027', 'состоит', 'Кухонный рабочий', 'хо-1', '1979 г.р.'],
  ['КОТЕЛЬНАЯ'],
  [3, 'Сидоров Сидор Сидорович', null, 'ст. 228', '2 г.', '', '', null, 'кочегар', null, 'не знаю'],
  [null, 'Лонев Одинокий Самуилович'],
  [4, 'Кузнецов Кузьма Кузьмич', 'БПК', 'ст. 159', '1 г.', '', '', null, null, null, null],
  [5, null, null, 'ст. 1', '1 г.', null, null, null, 'повар', null, null],
  [null, 'ИТОГО: 4 чел.'],
  [null, 'Составил: инспектор', null, 'подпись'],
];

beforeAll(async () => {
  await db.open();
});

beforeEach(async () => {
  await db.workers.clear();
  await db.syncQueue.clear();
  localStorage.removeItem('zarn_defaultWeeklyHours');
});

const byName = async () => new Map((await sbWorkers.toArray()).map((w) => [w.name, w]));

describe.each(['xlsx', 'biff8'] as const)('a register as %s', (bookType) => {
  it('finds the header below the title block and reads every person of every section', async () => {
    localStorage.setItem('zarn_defaultWeeklyHours', '36');
    await sbWorkers.add({ name: 'ПЕТРОВ ПЕТР ПЕТРОВИЧ', status: 'Активен', isActive: true });
    await sbWorkers.add({ name: 'Сидоров Сидор Сидорович', status: 'Уволен', isActive: false, fireDate: '2024-01-01' });

    const result = await importWorkersFile(new Blob([book({ Лист1: REGISTER }, bookType) as BlobPart]));

    expect(result.added).toBe(3);
    const lines = result.message.split('\n');
    expect(lines[0]).toBe('Успешно импортировано: 3 чел. (пропущено дубликатов: 1 чел.)');
    // Section rows are named, the lone name among them; the nameless data row too.
    expect(result.message).toContain('строка 7: «ПИЩЕБЛОК»');
    expect(result.message).toContain('строка 12: «Лонев Одинокий Самуилович»');
    expect(result.message).toContain('Пропущены строки без ФИО: 14.');

    const people = await byName();
    expect(people.get('Иванов Иван Иванович')).toMatchObject({
      workplace: 'ПИЩЕБЛОК',
      crimeArticle: '158',
      term: '2 г. 6 мес.',
      termStart: '15.01.2024',
      termEnd: '15.07.2026',
      category: 'не состоит',
      position: 'повар',
      cellNumber: '12',
      birthYear: 1985,
      group: '1',
      hireDate: '',
      isActive: true,
      weeklyHours: 36,
    } satisfies Partial<Worker>);
    expect(people.get('Иванов Иван Иванович')).not.toHaveProperty('status');
    // Dismissed namesakes are no duplicates; an unreadable birth year falls back to 1990.
    expect(people.get('Сидоров Сидор Сидорович')?.workplace).toBe('КОТЕЛЬНАЯ');
    expect([...people.values()].filter((w) => w.name === 'Сидоров Сидор Сидорович')).toHaveLength(1);
    expect((await sbWorkers.toArray()).find((w) => w.name === 'Сидоров Сидор Сидорович' && w.status !== 'Уволен')).toMatchObject({
      birthYear: 1990,
      position: 'кочегар',
      cellNumber: 'хо',
    });
    expect(people.get('Кузнецов Кузьма Кузьмич')).toMatchObject({ workplace: 'БПК', position: 'Рабочий' });

    const again = await importWorkersFile(book({ Лист1: REGISTER }, bookType));
    expect(again.added).toBe(0);
    expect(again.message.split('\n')[0]).toBe('Все осужденные из файла (4 чел.) уже есть в базе данных.');
  });

  it('takes the first sheet that has the columns, and no header below row 30', async () => {
    const late: Row[] = [...Array.from({ length: 30 }, (): Row => ['шапка', 'текст']), ['ФИО', 'Должность'], ['Иванов И. И.', 'Повар']];
    const result = await importWorkersFile(book({ Титул: [['Отчет']], Поздний: late }, bookType));
    expect(result.message).toBe(
      'Ошибка импорта: в выбранном файле не найден лист с осужденными (должны присутствовать колонки "ФИО" и "Должность")',
    );
    const onTime = await importWorkersFile(book({ Титул: [['Отчет']], Список: late.slice(1) }, bookType));
    expect(onTime.message).toBe('Успешно импортировано: 1 чел.');
  });
});

describe('hostile files', () => {
  it('reads wrong-typed cells as what the sheet shows and stores them in their fields types', async () => {
    const rows: Row[] = [
      ['ФИО', 'Должность', 'Год рождения', '№ камеры', 'Статья'],
      ['Булев Б. Б.', true, new Date(Date.UTC(1980, 4, 1)), 7.5, { t: 'e', v: 0x2a } as XLSX.CellObject],
      [12345, 'Повар', '1990-01-01', 3, 158],
    ];
    const result = await importWorkersFile(book({ Лист: rows }, 'xlsx'));
    expect(result.added).toBe(2);
    const people = await byName();
    expect(people.get('Булев Б. Б.')).toMatchObject({ position: 'ИСТИНА', birthYear: 1980, cellNumber: '7.5', crimeArticle: '' });
    expect(people.get('12345')).toMatchObject({ birthYear: 1990, crimeArticle: '158' });
  });

  it('leaves out a row whose birth year is implausible, naming the row and the field', async () => {
    const rows: Row[] = [
      ['ФИО', 'Должность', 'Год рождения'],
      ['Далеков Д. Д.', 'Повар', 99999],
      ['Минусов М. М.', 'Повар', -5],
      ['Верный В. В.', 'Повар', 1985],
    ];
    const result = await importWorkersFile(book({ Лист: rows }, 'xlsx'));
    expect(result.added).toBe(1);
    expect([...(await byName()).keys()]).toEqual(['Верный В. В.']);
    expect(result.message).toContain('Не импортированы строки с недопустимыми значениями (строка 2 — год рождения «99999»; строка 3 — год рождения «-5»)');
  });

  it('uses the stored result of a formula and reports a formula the file holds no result for', async () => {
    const rows: Row[] = [
      ['ФИО', 'Должность'],
      [{ t: 's', v: 'Формулин Ф. Ф.', f: 'CONCATENATE("Формулин"," Ф. Ф.")' } as XLSX.CellObject, 'Повар'],
      // A formula saved by a program that did not compute it: no stored result.
      [{ t: 'n', f: 'LEN(A2)' } as XLSX.CellObject, 'Повар'],
      ['=1+1', 'Пекарь'],
    ];
    const result = await importWorkersFile(book({ Лист: rows }, 'xlsx'));
    expect(result.added).toBe(2);
    const people = await byName();
    expect(people.has('Формулин Ф. Ф.')).toBe(true);
    // Text that merely looks like a formula is kept as text.
    expect(people.has('=1+1')).toBe(true);
    expect(result.message).toContain('В строках 3 есть формулы без сохраненного значения');
  });

  it('refuses a sheet too large to be a register as a whole, writing nothing', async () => {
    const rows: Row[] = [['ФИО', 'Должность'], ...Array.from({ length: MAX_SHEET_ROWS }, (_, i): Row => [`Человек ${i}`, 'Повар'])];
    const result = await importWorkersFile(book({ Огромный: rows }, 'xlsx'));
    expect(result.added).toBe(0);
    expect(result.message).toMatch(/^Сбой импорта! На листе «Огромный» больше 10\s000 строк/);
    expect(await sbWorkers.count()).toBe(0);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it.each([
    ['a cut archive', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0xff, 0x00, 0x13, 0x37]), /^Сбой импорта! Файл не является таблицей Excel или поврежден/],
    ['an empty file', new Uint8Array(), /^Сбой импорта! Файл не является таблицей Excel \(\.xlsx или \.xls\)/],
    ['random bytes', Uint8Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251), /^Сбой импорта! Файл не является таблицей Excel \(\.xlsx или \.xls\)/],
  ])('answers %s with a failure that names the cause', async (_what, bytes, message) => {
    const result = await importWorkersFile(bytes);
    expect(result.added).toBe(0);
    expect(result.message).toMatch(message);
    expect(await sbWorkers.count()).toBe(0);
  });
});

describe('column rules', () => {
  it.each<[string, Cell[], Record<string, number>]>([
    ['sentence dates before the generic term', ['ФИО', 'Должность', 'Начало срока', 'Конец срока', 'Срок'], { termStart: 2, termEnd: 3, term: 4 }],
    ['"Окончание срока" and "№ КАМЕРЫ"', ['Фамилия', 'Профессия', 'Окончание срока', '№ камеры'], { termEnd: 2, cellNumber: 3 }],
    ['a later header wins for the same field', ['ФИО', 'Должность', 'Место', 'Участок'], { workplace: 3 }],
    ['the usual columns fill only empty, unclaimed places', ['№', 'ФИО', 'Должность', 'Примечание', null, null, null, null, null], { name: 1, position: 2, term: 4, termStart: 5, category: 7, position_: -1 }],
  ])('%s', (_what, header, expected) => {
    const columns = mapColumns(header) as Record<string, number>;
    for (const [field, index] of Object.entries(expected)) {
      if (index < 0) continue;
      expect(columns[field]).toBe(index);
    }
    if (header.includes('Примечание')) {
      expect(columns.workplace).toBeUndefined();
      expect(columns.crimeArticle).toBeUndefined();
    }
  });

  it('keeps a person whose only cell is the name as a section and says so', () => {
    const plan = planImport([{ name: 'Л', rows: [['ФИО', 'Должность'], ['Один Человек'], ['Второй Человек', 'Повар']] }], [], 40);
    expect(plan.records).toMatchObject([{ name: 'Второй Человек', workplace: 'Один Человек' }]);
    expect(plan.message).toContain('строка 2: «Один Человек»');
  });
});

describe('every field the record\'s table marks imported', () => {
  const columns = (Object.entries(WORKER_FIELDS) as [string, Field][]).flatMap(([field, spec]) =>
    spec.import ? [{ field, column: spec.import }] : []);
  const header = columns.map(({ column }) => column.contains?.[0] ?? column.equals![0]);
  const value = (field: string) => (field === 'birthYear' ? 1985 : `${field} из файла`);

  it.each(columns)('$field is read under its header, from its usual column, and has its empty value', ({ field, column }) => {
    const named = planImport([{ name: 'Л', rows: [header, columns.map((c) => value(c.field))] }], [], 40);
    expect(named.records[0][field as keyof Worker]).toBe(value(field));

    const usual: Cell[] = [];
    usual[1] = 'ФИО';
    usual[8] = 'Должность';
    const row: Cell[] = [];
    row[1] = 'Иванов Иван';
    row[column.column] = value(field);
    if (field !== 'name') {
      const unnamed = planImport([{ name: 'Л', rows: [usual.map((c) => c ?? null), row.map((c) => c ?? null)] }], [], 40);
      expect(unnamed.records[0][field as keyof Worker]).toBe(value(field));
    }

    if (field === 'name' || field === 'birthYear') return;
    const blank = planImport([{ name: 'Л', rows: [header, columns.map((c) => (c.field === field ? '' : value(c.field)))] }], [], 40);
    const empty = typeof column.empty === 'object' ? 'Общий' : (column.empty ?? '');
    expect(blank.records[0][field as keyof Worker]).toBe(empty);
  });
});
