// The day order as a sheet and the month as an archive of day files, read back the way a spreadsheet program
// reads them.
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { unzipSync } from 'fflate';
import * as XLSX from '@e965/xlsx';
import type { ShiftRule, Worker } from '../../data/records';
import { rosterRulesReady } from '../../data/roster/rules';
import { cellText, layoutRows, type Worksheet } from '../../shell/documents/worksheet';
import { worksheetHtml } from '../../shell/documents/worksheetHtml';
import { expectSheetJsReadsBack } from '../../shell/documents/xlsReadBackTestUtils';
import { monthArchive, monthSheets, type AssignmentsMonth } from './assignmentOutput';
import { compositionDateText, dayFileName, dayWorksheet, monthArchiveName, type DayDocumentInput } from './dayDocument';
import { groupDay, peopleOutOnDay } from './dayRoster';
import { defaultSigners, saveDaySigners, saveLastSigners } from './signers';

beforeAll(async () => {
  await rosterRulesReady;
});
beforeEach(() => localStorage.clear());

const RULES: ShiftRule[] = [
  { code: '1', description: 'Дневная смена', totalHours: 11, startTime: '08:00', endTime: '20:00' },
  { code: '2', description: 'Ночная смена', totalHours: 11, startTime: '20:00', endTime: '08:00' },
];
const worker = (id: number, name: string, over: Partial<Worker> = {}): Worker => ({
  id, name, workplace: 'ПИЩЕБЛОК', position: 'Повар', hireDate: '2024-01-01', status: 'Активен', isActive: true,
  cellNumber: '12', birthYear: 1990, crimeArticle: '158 ч.2', term: '3 г.', termStart: '2023-04-05', termEnd: '2026-04-04', category: 'не состоит', ...over,
});
const WORKERS = [
  worker(1, 'Иванов Иван Иванович'),
  worker(2, 'Петров Пётр Петрович', { workplace: 'КОТЕЛЬНАЯ', crimeArticle: '=HYPERLINK("http://x","y")' }),
  worker(3, 'Сидоров Сидор Сидорович'),
];
const month = (days: Record<number, Record<number, string>>): AssignmentsMonth => ({
  year: 2026, month: 2, workers: WORKERS, rules: RULES, holidays: new Set([23]),
  days: new Map(Object.entries(days).map(([id, d]) => [Number(id), Object.fromEntries(Object.entries(d).map(([k, v]) => [k, v]))])),
});

function input(data: AssignmentsMonth, day: number, over: Partial<DayDocumentInput> = {}): DayDocumentInput {
  const people = peopleOutOnDay(data.workers, data.days, data.year, data.month, day);
  return {
    year: data.year, month: data.month, day, sections: groupDay(people, data.rules, data.year, data.month, day),
    signers: { ...defaultSigners(), creatorName: 'Составов С.С.' }, compositionDate: '2026-02-03',
    profile: { institution: 'ФКУ СИЗО-1', region: 'УЗАРН России по Тверской области', bossTitle: 'Начальник', bossRank: 'полковник внутренней службы', bossName: 'Смирнов А.Б.' },
    cellMode: true, ...over,
  };
}

/** Each row's cell texts, placed at their columns. */
function texts(sheet: Worksheet): string[][] {
  const at = layoutRows(sheet);
  return sheet.rows.map((r, i) => {
    const row = Array<string>(11).fill('');
    r.cells.forEach((c, j) => { row[at[i]![j]!] = cellText(c); });
    return row;
  });
}

describe('the day order', () => {
  const data = month({ 1: { 4: '1' }, 2: { 4: '2' }, 3: { 4: '2 = ПИЩЕБЛОК' } });

  it('lays out approval, title, header, sections with their totals and the signatures in 11 columns', () => {
    const sheet = dayWorksheet(input(data, 4));
    expect(sheet.columns.map((pt) => pt / 0.75)).toEqual([35, 85, 125, 165, 50, 120, 100, 80, 80, 95, 115]);
    const rows = texts(sheet);
    const first = rows.map((r) => r.find(Boolean) ?? '');
    expect(rows[0]![7]).toBe('УТВЕРЖДАЮ:');
    expect(rows[1]![7]).toBe('Начальник ФКУ СИЗО-1');
    expect(rows[5]![7]).toBe('"03" февраля 2026 г.');
    expect(first).toContain('Р А З Н А Р Я Д К А   № 35');
    expect(first).toContain('на вывод осужденных из числа отряда по хозяйственному обслуживанию');
    expect(first).toContain('на "4" февраля 2026 года');
    expect(first).toContain('Обслуживающий персонал ФКУ СИЗО-1 (ХЛО)');
    const body = first.slice(first.indexOf('ПИЩЕБЛОК'), first.indexOf('СОСТАВИЛ:'));
    expect(body.map((t) => t.replace(/ в действительности.*/, ''))).toEqual([
      'ПИЩЕБЛОК', 'Дневная смена', '1', 'Итого подлежит выводу на работу 1 чел.,', 'Ночная смена', '1', 'Итого подлежит выводу на работу 1 чел.,',
      'КОТЕЛЬНАЯ', '1', 'Итого подлежит выводу на работу 1 чел.,', '',
    ]);
    const ivanov = rows.find((r) => r[3] === 'Иванов И.И.')!;
    expect(ivanov).toEqual(['1', '12', 'Повар', 'Иванов И.И.', '1990', '158 ч.2', '3 г.', '05.04.2023', '04.04.2026', 'не состоит', '']);
    expect(first.filter((t) => t.startsWith('Итого'))[1]).toBe('Итого подлежит выводу на работу 1 чел., в действительности выведено ____ чел. с 20 час. 00 мин. до 8 час. 00 мин.');
    expect(first.slice(first.indexOf('СОСТАВИЛ:'))).toEqual([
      'СОСТАВИЛ:', 'Зам. начальника ОКБИиХО', 'старший лейтенант внутренней службы', '"03" февраля 2026 г.', '',
      'СОГЛАСОВАНО:', 'Зам. начальника учреждения', 'подполковник внутренней службы', '"03" февраля 2026 г.', '',
      'Начальник оперативного отдела', 'майор внутренней службы', '', 'Заместитель начальника ОРН', 'майор внутренней службы', '',
      'Начальник отряда ОВР', 'лейтенант внутренней службы',
    ]);
    expect(rows.find((r) => r[0] === 'Зам. начальника учреждения')![7]).toBe('____________________');
  });

  it('names a colony\'s squad differently', () => {
    const first = texts(dayWorksheet(input(data, 4, { cellMode: false }))).map((r) => r.find(Boolean) ?? '');
    expect(first).toContain('на вывод осужденных на объекты работы');
    expect(first).toContain('Осужденные ФКУ СИЗО-1');
  });

  it('prints today when the composition date cannot be read', () => {
    expect(compositionDateText('', new Date(2026, 4, 5))).toBe('"05" мая 2026 г.');
  });

  it('keeps a record\'s formula-like text inert in the print', () => {
    const html = worksheetHtml(dayWorksheet(input(data, 4, { signers: { ...defaultSigners(), operName: '<img src=x onerror=alert(1)>' } })));
    expect(html).not.toContain('<img');
    expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(dayFileName(2026, 2, 4)).toBe('Разнарядка_День_35_(4_2_2026).xls');
  });
});

describe('the month archive', () => {
  it('holds one file per day with people out, each with that day\'s own signers, read back as written', async () => {
    const data = month({ 1: { 2: '1', 3: 'В', 17: '1' }, 2: { 2: '2', 17: 'б' } });
    saveLastSigners({ ...defaultSigners(), operName: 'Общий О.О.' });
    saveDaySigners('2026-02-17', { ...defaultSigners(), operName: 'Особый О.О.' });
    saveLastSigners({ ...defaultSigners(), operName: 'Общий О.О.' });
    expect(monthArchiveName(2026, 2)).toBe('Разнарядки_2_2026.zip');
    const files = unzipSync(await monthArchive(data));
    expect(Object.keys(files)).toEqual(['Разнарядка_02_02_2026.xls', 'Разнарядка_17_02_2026.xls']);

    const read = (name: string) => XLSX.utils.sheet_to_json<unknown[]>(XLSX.read(files[name]!, { type: 'array', cellFormula: true }).Sheets[`Разнарядка ${Number(name.slice(11, 13))}`]!, { header: 1, defval: '' });
    const second = read('Разнарядка_02_02_2026.xls');
    const petrov = second.find((r) => r[3] === 'Петров П.П.')!;
    expect(petrov[5]).toBe('=HYPERLINK("http://x","y")');
    expect(petrov[4]).toBe(1990);
    expect(second.flat()).toContain('Общий О.О.');
    expect(second.flat()).toContain('"30" января 2026 г.');
    const seventeenth = read('Разнарядка_17_02_2026.xls').flat();
    expect(seventeenth).toContain('Особый О.О.');
    expect(seventeenth).toContain('"16" февраля 2026 г.');
    expect(seventeenth).not.toContain('Петров П.П.');
  });

  it('is empty for a month with nobody out', async () => {
    const data = month({ 1: { 2: 'В' } });
    expect(monthSheets(data)).toEqual([]);
    expect(Object.keys(unzipSync(await monthArchive(data)))).toEqual([]);
  });
});

describe('the day order as an .xls file', () => {
  it('a second reader (SheetJS) finds the cells the sheet holds', () => {
    const data = month({ 1: { 3: '1' }, 2: { 3: '2' }, 3: { 3: 'Б' } });
    expectSheetJsReadsBack(dayWorksheet(input(data, 3)));
  });
});
