// The schedule document built from a small month: titles of the live grid and the versions, the day header's
// weekdays and tints, the rows' codes, the approval and signature blocks with the profile's defaults, the
// archive's layout, a version's own holidays, and every cell written as literal text in the ".xls" file.
import * as XLSX from '@e965/xlsx';
import { beforeAll, describe, expect, it } from 'vitest';
import type { ScheduleSnapshot } from '../../../data/records';
import { rosterRulesReady } from '../../../data/roster/rules';
import { cellText, layoutRows, type SheetCell, type Worksheet } from '../../../shell/documents/worksheet';
import {
  compositionDateLine, scheduleFileName, scheduleTitle, scheduleWorksheet, snapshotDocumentInput, type ScheduleDocumentInput,
} from './scheduleDocument';
import { scheduleDocumentFile, scheduleDocumentHtml } from './scheduleExport';
import { expectSheetJsReadsBack } from '../../../shell/documents/xlsReadBackTestUtils';

beforeAll(async () => {
  await rosterRulesReady;
});

// June 2026 begins on a Monday; the 12th is a holiday.
const input = (over: Partial<ScheduleDocumentInput> = {}): ScheduleDocumentInput => ({
  year: 2026, month: 6, version: null, holidays: new Set([12]), compositionDate: '2026-05-05',
  profile: { institution: 'ФКУ ИК-7', bossName: 'А.Б. Смирнов', okbiName: '', region: '  ' },
  people: [
    { name: 'Иванов Иван Иванович', workplace: 'кухня пищеблок', position: 'повар 2 разряда', days: { 1: '1', 2: '11/7', 3: '2 = КОТЕЛЬНАЯ', 6: 'В', 12: 'Б' } },
    { name: '=HYPERLINK("http://x","y")', workplace: 'котельная', position: 'кочегар', days: { 30: '=1+1' } }, // a day shows its code: the part before "=", here nothing,
  ],
  ...over,
});

/** Cell by [row, first column]. */
function cells(sheet: Worksheet): Map<string, SheetCell> {
  const at = layoutRows(sheet);
  const map = new Map<string, SheetCell>();
  sheet.rows.forEach((r, i) => r.cells.forEach((c, j) => map.set(`${i},${at[i]![j]}`, c)));
  return map;
}
const rowOf = (sheet: Worksheet, text: string) => sheet.rows.findIndex((r) => r.cells.some((c) => cellText(c) === text));

describe('the schedule page document', () => {
  it.each<[number | null, string]>([
    [null, 'ГРАФИК СМЕННОСТИ ДЛЯ ОСУЖДЕННЫХ НА ИЮНЬ 2026 ГОДА'],
    [0, 'ПЕРВИЧНЫЙ ГРАФИК СМЕННОСТИ НА ИЮНЬ 2026 ГОДА («НУЛЁВКА»)'],
    [3, 'КОРРЕКТИРОВОЧНЫЙ ГРАФИК СМЕННОСТИ №3 НА ИЮНЬ 2026 ГОДА'],
  ])('titles version %s', (version, title) => {
    expect(scheduleTitle(2026, 6, version)).toBe(title);
    expect(rowOf(scheduleWorksheet(input({ version })), title)).toBeGreaterThan(0);
  });

  it('lays out 36 columns: header with weekdays and tints, rows with codes, X beyond the month', () => {
    const sheet = scheduleWorksheet(input());
    expect(sheet.columns).toHaveLength(36);
    const map = cells(sheet);
    const head = rowOf(sheet, 'ФИО');
    expect([0, 1, 2, 33, 34, 35].map((c) => cellText(map.get(`${head},${c}`)!))).toEqual(['ФИО', 'Группа', 'Должность', 'X', 'Дата', 'Подпись']);
    expect(cellText(map.get(`${head},3`)!)).toBe('ПН 1');
    expect(map.get(`${head},8`)!.style).toMatchObject({ fill: '#FFE5E5', color: '#cc0000' }); // Saturday the 6th
    expect(map.get(`${head},14`)!.style).toMatchObject({ fill: '#FFE6CC', color: '#B35900' }); // holiday the 12th
    expect(map.get(`${head},33`)!.style).toMatchObject({ fill: '#f2f2f2' });

    const first = head + 1;
    const texts = Array.from({ length: 36 }, (_, c) => cellText(map.get(`${first},${c}`)!));
    expect(texts.slice(0, 3)).toEqual(['Иванов Иван Иванович', 'ПИЩЕБЛОК', 'Повар']);
    expect(texts.slice(3, 9)).toEqual(['1', '11/7', '2', '', '', 'В']);
    expect(texts.slice(33)).toEqual(['X', '', '']);
    expect(map.get(`${first},0`)!.style).toMatchObject({ fill: '#FCE4D6', bold: true });
    expect(map.get(`${first + 1},0`)!.style).toMatchObject({ fill: '#E2EFDA' });
    expect(map.get(`${first},14`)!.style).toMatchObject({ fill: '#FFE6CC' });
    expect(map.get(`${first},8`)!.style).toMatchObject({ fill: '#F2F2F2' });
  });

  it('fills the approval and signature blocks from the profile over its defaults', () => {
    const sheet = scheduleWorksheet(input());
    const all = sheet.rows.flatMap((r) => r.cells.map(cellText));
    expect(all).toEqual(expect.arrayContaining([
      'УТВЕРЖДАЮ:', 'Начальник ФКУ ИК-7', 'УЗАРН России по [области]', 'полковник внутренней службы',
      '_______________ А.Б. Смирнов', '«05» мая 2026 г.', 'СОСТАВИЛ:', 'Начальник ОКБИ и ХО', 'майор внутренней службы', 'И.О. Фамилия',
    ]));
    expect(all.filter((t) => t === '«05» мая 2026 г.')).toHaveLength(2);
  });

  it.each<[string | null | undefined, string]>([
    ['2026-05-05', '«05» мая 2026 г.'],
    ['2025-12-31', '«31» декабря 2025 г.'],
    [null, '«____» ________________ 2026 г.'],
    ['05.05.2026', '«____» ________________ 2026 г.'],
  ])('writes the composition date %s', (iso, line) => {
    expect(compositionDateLine(iso, 2026)).toBe(line);
  });

  it('writes every cell of the file as literal text: no formula, no date', () => {
    const { blob, fileName } = scheduleDocumentFile(input({ version: 2 }));
    expect(fileName).toBe('График_v2_6_2026.xls');
    expect(blob.type).toBe('application/vnd.ms-excel');
    return blob.arrayBuffer().then((bytes) => {
      const book = XLSX.read(new Uint8Array(bytes), { type: 'array', cellFormula: true });
      const ws = book.Sheets[book.SheetNames[0]!]!;
      const found = Object.entries(ws).filter(([k]) => !k.startsWith('!')) as [string, XLSX.CellObject][];
      expect(found.some(([, c]) => c.f)).toBe(false);
      const byText = (t: string) => found.find(([, c]) => c.v === t)?.[1];
      expect(byText('11/7')).toMatchObject({ t: 's' });
      expect(byText('=HYPERLINK("http://x","y")')).toMatchObject({ t: 's' });
    });
  });

  it('escapes the texts in the print page and keeps its print rules', () => {
    const html = scheduleDocumentHtml(input({ people: [{ name: '<img src=x onerror=alert(1)>', days: {} }] }));
    expect(html).not.toContain('<img');
    expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(html).toContain('<title>Печать графика</title>');
    expect(html).toMatch(/@page \{ size: A4 landscape; margin: 6mm; \}\s*body \{ margin: 0; font-size: 8pt; zoom: 0.8;/);
  });

  it.each<[number | null, 'schedule' | 'archive', string]>([
    [null, 'schedule', 'График_6_2026.xls'],
    [0, 'schedule', 'График_v0_6_2026.xls'],
    [4, 'archive', 'График_сменности_6_2026_Версия_4.xls'],
  ])('names the file of version %s (%s)', (version, layout, name) => {
    expect(scheduleFileName(2026, 6, version, layout)).toBe(name);
  });
});

describe('a frozen version', () => {
  const snapshot = (holidays: unknown): ScheduleSnapshot => ({
    id: 9, year: 2026, month: 6, version: 1, name: '1 (Корректировочный №1)', createdAt: '2026-05-20T10:00:00.000Z',
    data: {
      schedules: { 7: { 1: '2', 6: 'В' }, 8: { 2: '1' } },
      workers: [{ id: 8, name: 'Петров П.П.', workplace: 'БПК', position: 'Разнорабочий' }, { id: 7, name: 'Иванов И.И.', workplace: 'ПИЩЕБЛОК', position: 'Повар' }],
      holidays: holidays as never,
      instData: { institution: 'ФКУ СИЗО-3', okbiName: 'В.Г. Дмитриев' },
      compositionDate: '2026-05-15',
    },
  });
  const current = [{ year: 2026, month: 6, day: 22, isHoliday: true }];

  it('keeps its own holidays and people, and falls back on the current holidays only when it stored none', () => {
    const own = snapshotDocumentInput(snapshot([{ year: 2026, month: 6, day: 12, isHoliday: true }]), { currentHolidays: current });
    expect([...own.holidays]).toEqual([12]);
    expect(own).toMatchObject({ version: 1, compositionDate: '2026-05-15', people: [{ name: 'Петров П.П.', days: { 2: '1' } }, { name: 'Иванов И.И.' }] });
    expect([...snapshotDocumentInput(snapshot([]), { currentHolidays: current }).holidays]).toEqual([]);
    expect([...snapshotDocumentInput(snapshot(undefined), { currentHolidays: current }).holidays]).toEqual([22]);
  });

  it('prints in the archive layout with two header rows, stored texts, empty days off and no tint', () => {
    const sheet = scheduleWorksheet(snapshotDocumentInput(snapshot([]), { layout: 'archive' }));
    const map = cells(sheet);
    const head = rowOf(sheet, 'Фамилия И.О.');
    expect(['Фамилия И.О.', 'Объект работы', 'Должность', 'Числа месяца'].map((_, c) => cellText(map.get(`${head},${c}`)!))).toEqual(['Фамилия И.О.', 'Объект работы', 'Должность', 'Числа месяца']);
    expect(cellText(map.get(`${head},34`)!)).toBe('Подпись об ознакомлении');
    expect(cellText(map.get(`${head + 1},3`)!)).toBe('ПН 1');
    const ivanov = head + 3;
    expect(cellText(map.get(`${ivanov},0`)!)).toBe('Иванов И.И.');
    expect(cellText(map.get(`${ivanov},3`)!)).toBe('2');
    expect(cellText(map.get(`${ivanov},8`)!)).toBe('');
    expect(map.get(`${ivanov},0`)!.style?.fill).toBeUndefined();
    expect(cellText(map.get(`${head + 2},1`)!)).toBe('БПК');
    expect(rowOf(sheet, 'КОРРЕКТИРОВОЧНЫЙ ГРАФИК СМЕННОСТИ №1 НА ИЮНЬ 2026 ГОДА')).toBeGreaterThan(0);
    expect(rowOf(sheet, 'В.Г. Дмитриев')).toBeGreaterThan(ivanov);
    expect(sheet.title).toBe('Печать Графика Сменности');
  });
});

describe('the schedule as an .xls file', () => {
  it.each([
    ['the live grid', input()],
    ['a version in the archive layout', input({ version: 2, layout: 'archive' })],
  ])('%s: a second reader (SheetJS) finds the cells the sheet holds', (_, documentInput) => {
    expectSheetJsReadsBack(scheduleWorksheet(documentInput));
  });
});
