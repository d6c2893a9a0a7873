// The archive's grouping of versions and the archive's file of a frozen timesheet, built from the version's own rows.
import { afterAll, describe, expect, it } from 'vitest';
import { dbReady } from '../../data/db';
import type { TimesheetSnapshot } from '../../data/records';
import { cellText, layoutRows, type Worksheet } from '../../shell/documents/worksheet';
import { worksheetHtml } from '../../shell/documents/worksheetHtml';
import { archivedTimesheetFileName } from '../timesheet/timesheetForm';
import { groupArchive, shortName, snapshotTime, versionLabel } from './archiveGroups';
import { archivedTimesheetSheet, snapshotRows } from './archivedTimesheet';

// The archive's modules import the database handle, which opens and seeds the catalogue in the background;
// the run must not end while that still writes to the console.
afterAll(() => dbReady);

const v = (id: number, year: number, month: number, version: number) =>
  ({ id, year, month, version, name: `Табель ${id} (Версия ${version})`, createdAt: '2026-05-31T10:00:00Z' });

describe('grouping of versions', () => {
  it('puts a version of May 2026 under "2026 год" and "МАЙ", newest year and month first, versions in order', () => {
    const groups = groupArchive([v(1, 2025, 12, 0), v(2, 2026, 5, 1), v(3, 2026, 5, 0), v(4, 2026, 1, 0)]);
    expect(groups.map((y) => [y.title, y.months.map((m) => [m.title, m.versions.map((x) => x.id)])])).toEqual([
      ['2026 год', [['МАЙ', [3, 2]], ['ЯНВАРЬ', [4]]]],
      ['2025 год', [['ДЕКАБРЬ', [1]]]],
    ]);
  });

  it.each([
    ['Табель за 20 число (Версия 2)', 'Табель за 20 число'],
    ['1 (Корректировочный №1)', '1'],
    ['Без пометки', 'Без пометки'],
  ])('short name of %j', (name, short) => expect(shortName(name)).toBe(short));

  it('labels versions, the first schedule as "НУЛЁВКА"', () => {
    expect([versionLabel('timesheet', 0), versionLabel('timesheet', 3), versionLabel('schedule', 0), versionLabel('schedule', 2)])
      .toEqual(['v0', 'v3', 'НУЛЁВКА', 'v2']);
  });

  it('shows the freezing time with the Russian month name', () => {
    expect(snapshotTime(new Date(2026, 4, 5, 9, 7).toISOString())).toBe('05 мая 2026 в 09:07');
    expect(snapshotTime('не дата')).toBe('не дата');
  });
});

/** Text of every cell by [row, first column]. */
function grid(sheet: Worksheet): Map<string, string> {
  const at = layoutRows(sheet);
  const map = new Map<string, string>();
  sheet.rows.forEach((r, i) => r.cells.forEach((c, j) => map.set(`${i},${at[i][j]}`, cellText(c))));
  return map;
}

describe('the archived timesheet file', () => {
  const snapshot: TimesheetSnapshot = {
    id: 7, year: 2026, month: 2, version: 2, name: 'Корр (Версия 2)', createdAt: new Date(2026, 2, 3, 12).toISOString(),
    data: [
      { workerId: 1, name: 'Иванов И. И.', position: 'Повар', group: 'ПИЩЕБЛОК', status: 'Активен',
        dailyHours: { 1: '11/7', 2: 'В', 3: 'ПЕР', 4: 'ОТ', 5: '8', 6: '-' },
        totalHours: 27, nightHours: 7, normHours: 151.2, holidayHours: 0, overtimeHours: -124.2 },
      // A row stored by an earlier release: numbers as text, no day map.
      { workerId: '2', name: 'Петров П. П.', totalHours: '11', normHours: '8,5' },
    ],
  };
  const sheet = archivedTimesheetSheet(snapshot, new Set([23]));
  const cells = grid(sheet);
  const top = sheet.rows.findIndex((r) => r.cells.some((c) => c.value === 'Иванов И. И.'));

  it('has the archive columns and the approval block over the last 15 of them', () => {
    expect(sheet.columns).toEqual([30, 180, 120, ...Array(31).fill(33), ...Array(6).fill(54)]);
    const approval = sheet.rows.find((r) => r.cells.some((c) => c.value === 'УТВЕРЖДАЮ'))!;
    expect(approval.cells.map((c) => c.colSpan)).toEqual([25, 15]);
  });

  it('numbers each person and splits a day by its first character', () => {
    expect([cells.get(`${top},0`), cells.get(`${top},1`), cells.get(`${top},2`)]).toEqual(['1', 'Иванов И. И.', 'Повар']);
    const day = (d: number) => [cells.get(`${top},${2 + d}`), cells.get(`${top + 1},${2 + d}`)];
    expect([1, 2, 3, 4, 5, 6, 7].map(day)).toEqual([['11/7', ''], ['', 'В'], ['', 'П'], ['', 'ОТ'], ['8', ''], ['', 'В'], ['', '']]);
  });

  it('fills every sum, keeps fractions, and prints the stored overtime in bold red', () => {
    expect([34, 35, 36, 38, 39].map((c) => cells.get(`${top},${c}`))).toEqual(['27', '151,2', '7', '0', '-124,2']);
    const overtime = sheet.rows[top].cells.find((c) => c.value === -124.2)!;
    expect(overtime.style).toMatchObject({ bold: true, color: '#cc0000' });
    const second = sheet.rows.findIndex((r) => r.cells.some((c) => c.value === 'Петров П. П.'));
    expect([0, 34, 35, 39].map((c) => cells.get(`${second},${c}`))).toEqual(['2', '11', '8,5', '0']);
  });

  it('shows the version, the freezing day, the squad as the division and the accountant as executor', () => {
    const html = worksheetHtml(sheet);
    expect(html).toMatch(/Вид табеля:.*?<td[^>]*>2<\/td>/s);
    expect(html).toMatch(/Номер корректировки<\/td><td[^>]*>2<\/td>/);
    expect(html).toMatch(/Дата формирования документа<\/td><td[^>]*>03\.03\.2026<\/td>/);
    expect(html).toContain('отряд по хозяйственному обслуживанию учреждения');
    expect(html).toContain('Исполнитель бухгалтер:');
    expect(archivedTimesheetFileName(2026, 2, 2)).toBe('Табель_2_2026_Версия_2.xls');
  });

  it('reads nothing from a version without rows', () => {
    expect(snapshotRows({ data: 'испорчено' as unknown as unknown[] })).toEqual([]);
  });
});
