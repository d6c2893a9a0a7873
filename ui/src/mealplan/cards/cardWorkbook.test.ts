import ExcelJS from 'exceljs';
import { describe, expect, test } from 'vitest';
import type { TechCard } from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS, type ZarnOfficials } from '../../shell/settings/officials';
import { collectionFileName, multiNormFileName, singleCardFileName, textLineMeasure, uniqueSheetName } from './cardNames';
import { buildCardWorkbook } from './cardWorkbook';

const card = (over: Partial<TechCard> = {}): TechCard => ({
  number: '7',
  dishName: 'Суп гороховый',
  sourceRecipe: 'Сборник рецептур ЗАРН',
  categoryLabel: 'Первые блюда',
  normId: 'norm_205_1_ik',
  normName: 'Норма № 1',
  normCode: 'ПП РФ № 205',
  normMultiplier: 1,
  complianceNote: '',
  ingredients: [
    { productName: 'Горох', massBrutto: 40, massNetto: 38.5, massFinished: 80, unit: 'г' },
    { productName: 'Молоко', massBrutto: 50, massNetto: 50, massFinished: 50, unit: 'мл' },
  ],
  yieldWeightGrams: 250,
  nutrition: { protein: 9.25, fat: 3, carb: 30.04, calories: 185 },
  techProcess: 'Горох замачивают.',
  organoleptic: 'Вкус и запах свойственные.',
  servingConditions: 'Выдают при 75 °C.',
  ...over,
} as TechCard);

async function readBack(bytes: Uint8Array) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  return wb;
}
const merges = (ws: ExcelJS.Worksheet) => ((ws as unknown as { model: { merges: string[] } }).model.merges).slice().sort();

const named: ZarnOfficials = {
  ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-2', bossRank: 'полковник внутренней службы', bossName: 'И.И. Иванов',
  deputySupplyTitle: '', deputySupplyRank: 'майор', deputySupplyName: 'П.П. Петров', canteenName: '',
};

describe('card sheet', () => {
  test('lays out the form: cells, merges, fonts, borders, widths, heights and page setup', async () => {
    const wb = await readBack(await buildCardWorkbook([{ card: card() }], named, undefined, new Date('2026-03-01T10:00:00Z')));
    expect(wb.creator).toBe('Велорт ЗАРН');
    expect(wb.lastModifiedBy).toBe('Велорт ЗАРН');
    const ws = wb.worksheets[0]!;
    expect(ws.name).toBe('ТТК № 7');
    expect(ws.columns.map((c) => c.width)).toEqual([38, 16, 16, 16, 68]);
    expect(merges(ws)).toEqual([
      'A10:E10', 'A16:D16', 'A18:E18', 'A20:E20', 'A6:E6', 'A8:E8', 'A9:E9', 'B15:D15', 'D1:E1', 'D2:E2', 'D3:E3', 'D4:E4', 'E13:E14',
    ]);
    const cell = (a: string) => ws.getCell(a).value;
    expect(cell('D2')).toBe('Начальник ФКУ ИК-2');
    expect(cell('D3')).toBe('полковник внутренней службы    ________________ / И.И. Иванов /');
    expect(cell('A6')).toBe('ТЕХНОЛОГИЧЕСКАЯ КАРТА № 7');
    expect(cell('A10')).toBe('Категория: Первые блюда   |   Норма питания: Норма № 1');
    expect(ws.getCell('A6').font).toMatchObject({ size: 13, bold: true });
    expect(ws.getRow(12).height).toBe(55);
    expect(ws.getCell('E12').fill).toMatchObject({ fgColor: { argb: 'FFF2F2F2' } });
    expect([cell('A13'), cell('B13'), cell('C13'), cell('D13')]).toEqual(['Горох', 40, 38.5, 80]);
    expect(cell('A14')).toBe('Молоко, мл');
    expect(ws.getCell('B13').border.top?.style).toBe('thin');
    // Process: 2 measured lines -> max(130, 15*2+20)=130 over 2 rows -> 65 each.
    expect([ws.getRow(13).height, ws.getRow(14).height]).toEqual([65, 65]);
    expect(cell('E13')).toBe('Технологический процесс:\nГорох замачивают.');
    expect(cell('A15')).toBe('Расчетный выход блюда на 1 порцию (г):');
    expect(cell('B15')).toBe('250 г');
    expect(ws.getRow(15).height).toBe(65);
    expect(cell('A16')).toBe('Информация о пищевой и энергетической ценности на 1 порцию:\nБелки: 9,3 г,   Жиры: 3 г,   Углеводы: 30 г,   Калорийность: 185 ккал');
    expect(cell('E16')).toBe('Условия и сроки выдачи:\nВыдают при 75 °C.');
    expect(ws.getRow(16).height).toBe(55);
    expect(cell('A18')).toBe('Начальник отдела тылового обеспечения:   майор    ________________ / П.П. Петров /');
    expect(cell('A20')).toBe('Заведующий столовой:   _________________________ / _________________________ /');
    expect(ws.pageSetup).toMatchObject({ orientation: 'portrait', paperSize: 9, fitToPage: true, fitToWidth: 1, fitToHeight: 0 });
    expect(ws.pageSetup.margins).toEqual({ left: 0.5, right: 0.5, top: 0.5, bottom: 0.5, header: 0.3, footer: 0.3 });
    expect(ws.views[0]?.showGridLines).toBe(true);
  });

  test('a long process text makes the ingredient rows taller; the wrapped lines are counted per 58 characters', async () => {
    const techProcess = ['x'.repeat(120), '', 'y'.repeat(58)].join('\n'); // 3 + 1 + 1 lines, plus the heading line
    const ingredients = [1, 2, 3].map((i) => ({ productName: `П${i}`, massBrutto: i, massNetto: i, massFinished: i, unit: 'г' }));
    const organoleptic = Array(6).fill('строка').join('\n');
    const ws = (await readBack(await buildCardWorkbook([{ card: card({ techProcess, ingredients, organoleptic }) }], DEFAULT_ZARN_OFFICIALS))).worksheets[0]!;
    // T = 6 -> max(130, 110) = 130 over 3 rows -> ceil(43.3) = 44.
    expect([13, 14, 15].map((r) => ws.getRow(r).height)).toEqual([44, 44, 44]);
    expect(merges(ws)).toContain('E13:E15');
    // D = 7 lines -> 15*7+18 = 123.
    expect(ws.getRow(16).height).toBe(123);
    expect(ws.getCell('D3').value).toBe('_________________________ / _________________________ /');
    expect(ws.getCell('D2').value).toBe('Начальник ФКУ ИК УЗАРН России');
  });

  test('user text that looks like a formula stays text', async () => {
    const ws = (await readBack(await buildCardWorkbook([{ card: card({ dishName: '=HYPERLINK("http://x")', number: '9' }) }], DEFAULT_ZARN_OFFICIALS))).worksheets[0]!;
    expect(ws.getCell('A8').type).toBe(ExcelJS.ValueType.String);
    expect(ws.getCell('A8').value).toBe('Наименование блюда (изделия): =HYPERLINK("http://x")');
  });

  test('an empty list of cards is refused', async () => {
    await expect(buildCardWorkbook([], DEFAULT_ZARN_OFFICIALS)).rejects.toThrow();
  });
});

describe('sheet names', () => {
  test('are cleaned, cut to 30 and made unique ignoring case', () => {
    const taken = new Set<string>();
    const names = [
      'Норма № 1 М', 'норма № 1 м', 'Норма № 1 М', 'a/b\\c?d%e*f:g|h<i>j[k]l"m', '1.Борщ с капустой (Норма № 1)', '1.Борщ с капустой (Норма № 1)',
      'Ж'.repeat(40), 'ж'.repeat(40),
    ].map((n) => uniqueSheetName(n, taken));
    expect(names).toEqual([
      'Норма № 1 М', 'норма № 1 м (1)', 'Норма № 1 М (2)', 'a_b_c_d_e_f_g_h_i_j_k_l_m',
      '1.Борщ с капустой (Норма № 1)', '1.Борщ с капустой (Норма (1)', 'Ж'.repeat(30), `${'ж'.repeat(24)} (1)`,
    ]);
    expect(names.every((n) => n.length <= 31)).toBe(true);
  });

  test('file names replace unsafe characters', () => {
    expect(singleCardFileName('12', 'Рагу/овощное: по-домашнему')).toBe('ТТК_№12_Рагу_овощное_ по-домашнему.xlsx');
    expect(multiNormFileName(undefined, 'Хлеб [белый]', undefined, 3)).toBe('ТТК_№101_Хлеб _белый__(3_норм).xlsx');
    expect(multiNormFileName(5, '', 'Мужская ИК', 5)).toBe('ТТК_№5_Блюдо_(Мужская ИК).xlsx');
    expect(collectionFileName('Больница / ЛИУ', 120)).toBe('Сборник_ТТК_Больница _ ЛИУ_(120_блюд).xlsx');
    expect(collectionFileName(undefined, 3)).toBe('Сборник_ТТК_Учреждение_УИС_(3_блюд).xlsx');
  });

  test('text measure counts every line, empty ones as one', () => {
    expect(textLineMeasure('')).toBe(1);
    expect(textLineMeasure('a'.repeat(58))).toBe(1);
    expect(textLineMeasure(`${'a'.repeat(59)}\n\nb`)).toBe(4);
  });
});
