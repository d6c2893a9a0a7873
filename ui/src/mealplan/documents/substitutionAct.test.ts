import ExcelJS from 'exceljs';
import { describe, expect, it } from 'vitest';
import type { SubstitutionRecord } from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS } from '../../shell/settings/officials';
import { actSignatures, buildSubstitutionAct, issuedQuantity, pairTotals, substitutionActFileName } from './substitutionAct';

const record = (over: Partial<SubstitutionRecord>): SubstitutionRecord => ({
  date: '2026-12-14', dayIndex: 1, fromProductId: 23, fromProductName: 'Рыба сельдь с/м', toProductId: 24,
  toProductName: 'Рыба минтай с/м', fromAmount: 11000, toAmount: 11000, fromUnit: 'г', toUnit: 'г',
  ratioDescription: '100 г сельди = 100 г минтай с/м (1:1)', reason: 'stock_shortage', ruleId: 'fish_to_alt_fish', ...over,
});

const records: SubstitutionRecord[] = [
  record({}),
  record({ date: '2026-12-15', dayIndex: 2, fromAmount: 9500, toAmount: 9500 }),
  record({ date: '2026-12-15', dayIndex: 2, fromProductId: 40, fromProductName: 'Яйцо куриное', fromUnit: 'шт', fromAmount: 28,
    toProductId: 41, toProductName: '=HYPERLINK("http://x","Молоко")', toUnit: 'мл', toAmount: 4200,
    ratioDescription: '1 яйцо = 150 мл молока (расход молока)', reason: 'forced_surplus', ruleId: 'egg_to_milk' }),
];

async function readBack(bytes: Uint8Array) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  return wb.worksheets[0]!;
}
const texts = (ws: ExcelJS.Worksheet) => {
  const out: string[] = [];
  ws.eachRow((row) => row.eachCell((c) => { if (typeof c.value === 'string') out.push(c.value); }));
  return out;
};

describe('the substitution act', () => {
  it('lists every substitution, totals each product pair, and carries the head and the signatures', async () => {
    const officials = { ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-7', bossName: 'А.А. Петров', canteenName: 'В.В. Орлова' };
    const ws = await readBack(await buildSubstitutionAct({ startDate: '2026-12-14', records }, officials));
    expect(ws.getCell('H1').value).toBe('УТВЕРЖДАЮ');
    expect(ws.getCell('H2').value).toBe('Начальник ФКУ ИК-7');
    expect(ws.getCell('H3').value).toBe('полковник внутренней службы _____________________ / А.А. Петров /');
    expect(ws.getCell('A6').value).toBe('АКТ ЗАМЕНЫ ПРОДУКТОВ ПИТАНИЯ');
    expect(ws.getCell('A8').value).toBe('за неделю с 14 декабря 2026 г. по 20 декабря 2026 г.');
    // One row per record: date, replaced product and quantity, given product and quantity, ratio, reason, rule.
    const row = (r: number) => Array.from({ length: 11 }, (_, i) => ws.getCell(r, i + 1).value);
    expect(row(11)).toEqual([1, '14.12.2026', 'Рыба сельдь с/м', 11, 'кг', 'Рыба минтай с/м', 11, 'кг',
      '100 г сельди = 100 г минтай с/м (1:1)', 'Дефицит на складе', 'fish_to_alt_fish']);
    expect(row(13).slice(2, 11)).toEqual(['Яйцо куриное', 28, 'шт', '=HYPERLINK("http://x","Молоко")', 4.2, 'л',
      '1 яйцо = 150 мл молока (расход молока)', 'Расход излишков / сроков', 'egg_to_milk']);
    expect(ws.getCell(13, 6).type).toBe(ExcelJS.ValueType.String); // a name that looks like a formula stays text
    expect(ws.getCell(11, 4).numFmt).toBe('0.000');
    // The pair totals: herring over two days, the eggs on one.
    expect(ws.getCell(15, 1).value).toBe('Итого по парам продуктов за неделю');
    expect([2, 3, 4, 6, 7].map((c) => ws.getCell(17, c).value)).toEqual(['1, 2', 'Рыба сельдь с/м', 20.5, 'Рыба минтай с/м', 20.5]);
    expect([2, 3, 4].map((c) => ws.getCell(18, c).value)).toEqual(['2', 'Яйцо куриное', 28]);
    const all = texts(ws);
    for (const line of actSignatures(officials)) expect(all).toContain(line);
    expect(all).toContain('Заведующий столовой старший прапорщик внутренней службы _____________________ / В.В. Орлова /');
    expect(all).toContain('Кладовщик _____________________ / _____________________ /');
    // A4 landscape, fitted to the page's width.
    expect(ws.pageSetup).toMatchObject({ paperSize: 9, orientation: 'landscape', fitToPage: true, fitToWidth: 1, fitToHeight: 0 });
  });

  it('refuses a week without substitutions', async () => {
    await expect(buildSubstitutionAct({ startDate: '2026-12-14', records: [] }, DEFAULT_ZARN_OFFICIALS)).rejects.toThrow('нет замен');
  });

  it('quantities in issuing units, pairs in order of first use, and the file name by the first day', () => {
    expect([issuedQuantity(1500, 'г'), issuedQuantity(4200, 'мл'), issuedQuantity(3, 'шт')])
      .toEqual([{ value: 1.5, unit: 'кг' }, { value: 4.2, unit: 'л' }, { value: 3, unit: 'шт' }]);
    expect(pairTotals(records).map((p) => [p.fromName, p.fromTotal, p.days])).toEqual([['Рыба сельдь с/м', 20500, [1, 2]], ['Яйцо куриное', 28, [2]]]);
    expect(substitutionActFileName('2026-12-14')).toBe('Акт_замены_2026-12-14.xlsx');
  });
});
