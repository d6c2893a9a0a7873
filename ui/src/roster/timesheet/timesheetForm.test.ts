// The form 0504421 built from timesheet rows: the grid of 40 columns, the two rows of a person with the day
// entries split into hours above and codes below, the summary cells, and user text kept literal.
import { describe, expect, it } from 'vitest';
import type { TimesheetRow } from '../../engine/rosterTypes';
import { cellText, layoutRows, type Worksheet } from '../../shell/documents/worksheet';
import { worksheetHtml } from '../../shell/documents/worksheetHtml';
import { expectSheetJsReadsBack } from '../../shell/documents/xlsReadBackTestUtils';
import { dayCells, formOvertime, timesheetWorksheet, type TimesheetFormInput } from './timesheetForm';

const row = (over: Partial<TimesheetRow> = {}): TimesheetRow => ({
  workerId: 1, name: 'Иванов И. И.', position: 'Повар', group: 'ПИЩЕБЛОК', status: 'Активен',
  dailyHours: { 1: '11/7', 2: 'В', 3: 'Б', 4: 'КДС', 5: '8', 6: '-', 7: 'ПЕР', 8: '0' },
  totalHours: 27, nightHours: 7, normHours: 151.2, holidayHours: 0, overtimeHours: -124.2, ...over,
});
const input = (rows: TimesheetRow[], over: Partial<TimesheetFormInput> = {}): TimesheetFormInput => ({
  year: 2025, month: 2, rows, holidays: new Set([23]), version: 3,
  profile: { institution: 'ФКУ ИК-1', region: 'УЗАРН', bossTitle: 'Начальник', bossName: 'А. Б. Смирнов', okpo: '123' },
  signers: { creatorTitle: 'Начальник ОКБИ', creatorName: 'В. Г. Д', executorTitle: 'Зам', executorName: 'Е. Ж. З', accTitle: 'Главный бухгалтер', accName: 'И. К. Л' },
  profileSaved: true, cellMode: false, today: '01.03.2025', ...over,
});
/** Text of every cell by [row, first column]. */
function grid(sheet: Worksheet): Map<string, string> {
  const at = layoutRows(sheet);
  const map = new Map<string, string>();
  sheet.rows.forEach((r, i) => r.cells.forEach((c, j) => map.set(`${i},${at[i][j]}`, cellText(c))));
  return map;
}

describe('the form 0504421', () => {
  it('fills 40 columns in every row and gives each person two rows', () => {
    const sheet = timesheetWorksheet(input([row(), row({ workerId: 2, name: 'Петров П. П.' })]));
    expect(sheet.columns).toHaveLength(40);
    const at = layoutRows(sheet);
    sheet.rows.forEach((r, i) => {
      const last = r.cells.length ? at[i][r.cells.length - 1] + (r.cells[r.cells.length - 1].colSpan ?? 1) : 0;
      expect(last, `row ${i}`).toBeLessThanOrEqual(40);
    });
    const names = sheet.rows.flatMap((r, i) => r.cells.filter((c) => c.value === 'Петров П. П.').map((c) => ({ i, span: c.rowSpan })));
    expect(names).toEqual([{ i: expect.any(Number), span: 2 }]);
  });

  it('puts hours above, codes below, "X" beyond the month, and the sums with the form overtime', () => {
    const sheet = timesheetWorksheet(input([row()]));
    const cells = grid(sheet);
    const top = sheet.rows.findIndex((r) => r.cells.some((c) => c.value === 'Иванов И. И.'));
    const day = (d: number) => [cells.get(`${top},${2 + d}`), cells.get(`${top + 1},${2 + d}`)];
    expect([1, 2, 3, 4, 5, 6, 7, 8, 29].map(day)).toEqual([
      ['11/7', ''], ['', 'В'], ['', 'Б'], ['', 'КДС'], ['8', ''], ['', 'В'], ['', 'П'], ['', 'В'], ['X', 'X'],
    ]);
    expect([34, 35, 36, 37, 38, 39].map((c) => cells.get(`${top},${c}`))).toEqual(['27', '151,2', '7', '', '', '-124,2']);
  });

  it('shows the version as the kind of timesheet and the correction number', () => {
    const html = worksheetHtml(timesheetWorksheet(input([row()])));
    expect(html).toMatch(/Вид табеля:.*?<td[^>]*>3<\/td>/s);
    expect(html).toMatch(/Номер корректировки<\/td><td[^>]*>3<\/td>/);
    expect(html).toContain('За период с 1 по 28 февраля 2025 года');
  });

  it('keeps names and typed codes literal', () => {
    const html = worksheetHtml(timesheetWorksheet(input([row({ name: '<img src=x onerror=alert(1)>', dailyHours: { 1: '=1+1' } })])));
    expect(html).not.toContain('<img');
    expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(html).toContain('=1+1');
  });
});

describe('day entries and overtime', () => {
  it.each([
    ['', { upper: '', lower: 'В' }], ['-', { upper: '', lower: 'В' }], ['УВ', { upper: '', lower: 'У' }],
    ['—', { upper: '', lower: '—' }], ['РВ', { upper: '', lower: 'РВ' }], ['ОТ', { upper: 'ОТ', lower: '' }], ['6.5', { upper: '6.5', lower: '' }],
  ])('%j', (entry, cells) => expect(dayCells(entry)).toEqual(cells));

  // The stored figure (total − norm − holiday hours), never recomputed from total and norm.
  it.each([[8, '+8'], [-8, '-8'], [0, ''], [2.25, '+2,25'], [-15.000000001, '-15']])('%d', (overtime, text) =>
    expect(formOvertime(row({ totalHours: 200, normHours: 150, holidayHours: 11, overtimeHours: overtime }))).toBe(text));

  it('prints the same overtime in the form and in the archive file, signed, as a number', () => {
    const frozen = row({ totalHours: 190, normHours: 168, holidayHours: 37, overtimeHours: -15 });
    for (const layout of ['form', 'archive'] as const) {
      const sheet = timesheetWorksheet(input([frozen], { layout }));
      const cell = sheet.rows.flatMap((r) => r.cells).find((c) => c.value === -15);
      expect(cell?.display, layout).toBe('-15');
      expect(cell?.style?.numberFormat, layout).toBe('+0;-0;0');
    }
  });
});

describe('the form 0504421 as an .xls file', () => {
  it.each([
    ['the live form', {}],
    ['the archive layout of a version', { layout: 'archive' as const, cellMode: true, version: 1 }],
  ])('%s: a second reader (SheetJS) finds the cells the sheet holds', (_, over) => {
    expectSheetJsReadsBack(timesheetWorksheet(input([row(), row({ workerId: 2, name: '=1+1' })], { forFile: true, ...over })));
  });
});
