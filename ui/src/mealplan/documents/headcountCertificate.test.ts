import * as XLSX from '@e965/xlsx';
import { describe, expect, it } from 'vitest';
import type { Norm } from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS } from '../../shell/settings/officials';
import { buildHeadcountCertificate, headcountCertificateFileName } from './headcountCertificate';

const norm = (id: string, name: string): Norm =>
  ({ id, name, code: '', description: '', requirements: {}, bjuTargets: { protein: 0, fat: 0, carb: 0, calories: 0 } });
const norms = [norm('a', 'Норма А'), norm('b', 'Норма Б'), norm('c', 'Норма В')];

async function sheetRows(bytes: Uint8Array) {
  // Read back with the other spreadsheet package too: the file must open outside the writer that made it.
  const wb = XLSX.read(bytes, { type: 'array', cellStyles: true });
  expect(wb.SheetNames).toEqual(['Справка о численности']);
  const ws = wb.Sheets['Справка о численности']!;
  return { ws, rows: XLSX.utils.sheet_to_json<unknown[]>(ws, { header: 1, blankrows: true, defval: null }) };
}

describe('the headcount certificate', () => {
  it('lists every norm, also those without people, and totals them; unreadable counts are 0', async () => {
    const { ws, rows } = await sheetRows(await buildHeadcountCertificate(
      { headcount: { a: 120, c: 7, b: Number.NaN, x: 99 } as Record<string, number>, norms, date: '05.03.2027' },
      { ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-7', bossRank: 'полковник', bossName: 'А.А. Петров', deputySupplyTitle: '', deputySupplyRank: '', deputySupplyName: 'Г.Г. Лебедев' },
    ));
    expect(rows.slice(0, 4).map((r) => r[3])).toEqual([
      'УТВЕРЖДАЮ', 'Начальник ФКУ ИК-7', 'полковник ____________________ / А.А. Петров /', '"05" ____________ 20__ г.',
    ]);
    expect(rows[5]![0]).toBe('СПРАВКА О ЧИСЛЕННОСТИ ЛИЦ, СОСТОЯЩИХ НА ПИТАНИИ');
    expect(rows[6]![0]).toBe('в ФКУ ИК-7');
    expect(rows[7]![0]).toBe('по состоянию на "05.03.2027" г.');
    expect(rows[9]).toEqual(['№ п/п', 'Наименование нормы питания', 'Состоит на питании (чел)', 'Подлежит снятию с питания (чел)', 'Подлежит зачислению на питание (чел)', 'Итого состоит на питании (чел)']);
    expect(rows.slice(10, 14)).toEqual([
      [1, 'Норма А', 120, 0, 0, 120],
      [2, 'Норма Б', 0, 0, 0, 0],
      [3, 'Норма В', 7, 0, 0, 7],
      [null, 'ИТОГО ПИТАЮЩИХСЯ:', 127, 0, 0, 127],
    ]);
    expect(rows[15]![0]).toBe('Начальник отдела тылового обеспечения: ____________________ / Г.Г. Лебедев /');
    expect((ws['!cols'] ?? []).map((c) => c.width)).toEqual([8, 55, 22, 24, 26, 24]);
  });

  it('falls back to the default institution and blank lines without officials; names the file by the date', async () => {
    const blank = { ...DEFAULT_ZARN_OFFICIALS, institution: ' ', bossRank: '', bossName: '' };
    const { rows } = await sheetRows(await buildHeadcountCertificate({ headcount: {}, norms, date: '01.12.2026' }, blank));
    expect(rows[1]![3]).toBe('Начальник учреждения УИС');
    expect(rows[2]![3]).toBe('____________________ / ____________________ /');
    expect(headcountCertificateFileName('01.12.2026')).toBe('Справка_о_численности_01_12_2026.xlsx');
  });
});
