import ExcelJS from 'exceljs';
import { beforeAll, describe, expect, it } from 'vitest';
import {
  loadMealPlanEngine, type DayMenu, type Dish, type MealPlanEngine, type Product, type WeeklyMenuResult,
} from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS, type ZarnOfficials } from '../../shell/settings/officials';
import { buildMenuLayoutWorkbook, menuLayoutFileName } from './menuLayoutExport';
import { layoutSheetName, layoutSignatures } from './menuLayoutWorkbook';
import { printedQuantity } from './layoutModel';

async function readBack(bytes: Uint8Array) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  return wb;
}
const merges = (ws: ExcelJS.Worksheet) => (ws as unknown as { model: { merges: string[] } }).model.merges;
/** Rows whose column D (or C for day totals) holds the text. */
const rowsWith = (ws: ExcelJS.Worksheet, col: number, text: string) => {
  const found: number[] = [];
  ws.eachRow((row, n) => { if (row.getCell(col).value === text) found.push(n); });
  return found;
};
/** The column of the portion output (the head's last column). */
const outputColumn = (ws: ExcelJS.Worksheet) => {
  for (let c = 50; c < 80; c++) if (ws.getCell(8, c).value === 'общая масса готового блюда') return c;
  throw new Error('no output column');
};
const num = (ws: ExcelJS.Worksheet, r: number, c: number) => Number(ws.getCell(r, c).value ?? 0);

let engine: MealPlanEngine;
let products: Product[];
let week: WeeklyMenuResult;
const START = '2026-12-14';

beforeAll(async () => {
  engine = await loadMealPlanEngine();
  products = engine.SEED_PRODUCTS.map((p, i) => ({ ...p, id: i + 1, stock_grams: 10_000_000 }));
  const byName = new Map(products.map((p) => [p.name, p.id!]));
  const dishes: Dish[] = engine.SEED_DISHES.map((d, i) => ({
    id: 1000 + i, name: d.name, type: d.type,
    ingredients: d.ingredients.map((g) => ({ productId: byName.get(g.productName)!, mass_brutto: g.mass_brutto })),
  }));
  week = engine.generateWeeklyMenu({
    startDate: START, headcount: { norm_205_1_ik: 300, norm_205_1_ik_female: 20, norm_app_1: 3, norm_app_3: 12 },
    products, dishes, stock: Object.fromEntries(products.map((p) => [p.id!, 10_000_000])),
  });
});

const officials: ZarnOfficials = {
  ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-7', bossRank: '', bossName: 'А.А. Петров',
  deputySupplyRank: '', deputySupplyName: '', okbRank: 'капитан', okbName: 'Б.Б. Сидоров', canteenRank: '', canteenName: 'В.В. Орлова',
  medRank: '', medName: '',
};

describe('the weekly layout workbook from a generated week', () => {
  it('has a sheet per norm with unique names, the head, the period and the columns of each norm', async () => {
    const wb = await readBack(await buildMenuLayoutWorkbook({ menus: week.menus, products, startDate: START, norms: engine.ZARN_NORMS }, officials));
    const names = wb.worksheets.map((w) => w.name);
    expect(names).toHaveLength(4);
    expect(new Set(names).size).toBe(4);
    expect(names.every((n) => n.length <= 30 && !/[:\\/?*[\]]/.test(n))).toBe(true);

    const men = wb.worksheets[Object.keys(week.menus).indexOf('norm_205_1_ik')]!;
    expect(men.getCell('I2').value).toBe('РАСКЛАДКА ПРОДУКТОВ');
    expect(men.getCell('I2').font.name).toBe('Times New Roman');
    expect(men.getCell(1, 28).value).toBe('УТВЕРЖДАЮ');
    expect(men.getCell(2, 28).value).toBe('Начальник ФКУ ИК-7');
    expect(men.getCell(3, 28).value).toBe('полковник внутренней службы _____________________ / А.А. Петров /');
    expect(men.getCell('E3').value).toBe('Норма № 1 (ИК / Лишение свободы - Мужчины) (ПП РФ № 205)');
    expect(men.getCell(4, 15).value).toBe('14 декабря 2026 г.');
    expect(men.getCell(4, 20).value).toBe('по');
    expect(men.getCell(4, 23).value).toBe('20 декабря 2026 г.');
    for (const range of ['I2:Q2', 'AB1:AL1', 'AB4:AL4', 'E3:W3', 'O4:R4', 'W4:Z4', 'A7:A9', 'D7:D9', 'E8:E9',
      'I8:O8', 'Q8:W8', 'X8:Z8', 'AF8:AK8', 'AR8:AR9', 'AS8:AS9', 'AX8:AX9']) {
      expect(merges(men)).toContain(range);
    }
    // All of Norm 1's requirements have fixed columns: the output is column 50.
    expect(men.getCell(8, 50).value).toBe('общая масса готового блюда');
    expect(men.getCell(9, 17).value).toBe('мясо кур');
    const fill = (r: number, c: number) => (men.getCell(r, c).fill as ExcelJS.FillPattern | undefined)?.fgColor?.argb;
    // Yellow on the meat column's own head cell and the egg column; not over the merged product title.
    expect([fill(9, 17), fill(8, 44), fill(9, 44), fill(10, 17), fill(7, 5), fill(8, 18)])
      .toEqual(['FFFFFF00', 'FFFFFF00', 'FFFFFF00', 'FFFFFF00', undefined, undefined]);
    expect(men.getColumn(4).width).toBe(46);
    expect(men.getColumn(50).width).toBe(11.5);

    // The pregnant women's norm: its five products outside the fixed map take 46-50, the output moves to 51.
    const pregnant = wb.worksheets[Object.keys(week.menus).indexOf('norm_app_1')]!;
    expect([46, 47, 48, 49, 50].map((c) => pregnant.getCell(8, c).value)).toEqual(
      ['творог', 'сметана', 'сыр твердый', 'фрукты свежие', 'соки плодовые']);
    // Nothing outside the norm gets a column, whatever the week's dishes use.
    expect(outputColumn(pregnant)).toBe(51);
  });

  it('adds all five meals of the juveniles into the day total, and each meal has its subtotal', async () => {
    const wb = await readBack(await buildMenuLayoutWorkbook({ menus: { norm_app_3: week.menus.norm_app_3! }, products, startDate: START, norms: engine.ZARN_NORMS }, officials));
    const ws = wb.worksheets[0]!;
    // The buns' yeast is no product of the norm: every extra column is one of its requirements.
    const required = new Set(Object.keys(engine.ZARN_NORMS.find((n) => n.id === 'norm_app_3')!.requirements).map((n) => n.toLowerCase()));
    const extra = Array.from({ length: outputColumn(ws) - 46 }, (_, i) => String(ws.getCell(8, 46 + i).value));
    expect(extra.filter((name) => !required.has(name))).toEqual([]);
    const totals = rowsWith(ws, 3, 'Всего за день');
    expect(totals).toHaveLength(7);
    for (const label of ['Итого за завтрак', 'Итого за 2-й завтрак', 'Итого за обед', 'Итого за полдник', 'Итого за ужин']) {
      expect(rowsWith(ws, 4, label)).toHaveLength(7);
    }
    const monday = totals[0]!;
    const subtotals = ['Итого за завтрак', 'Итого за 2-й завтрак', 'Итого за обед', 'Итого за полдник', 'Итого за ужин']
      .map((l) => rowsWith(ws, 4, l)[0]!);
    const last = outputColumn(ws);
    for (let c = 5; c <= last; c++) {
      const sum = subtotals.reduce((s, r) => s + num(ws, r, c), 0);
      expect(num(ws, monday, c)).toBeCloseTo(sum, 2);
    }
    expect(subtotals.some((r) => rowsWith(ws, 4, 'Итого за 2-й завтрак').includes(r) && num(ws, r, last) > 0)).toBe(true);
    expect((ws.getCell(monday, 10).fill as ExcelJS.FillPattern).fgColor?.argb).toBe('FFA6A6A6');
    expect(ws.getCell(subtotals[0]!, 4).font.bold).toBe(true);
    expect(merges(ws)).toContain(`A10:A${monday}`);
  });
});

const product = (id: number, name: string, unit: Product['unit'] = 'г'): Product =>
  ({ id, name, unit, protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 1, yield_loose: 1, yield_soup: 1 });
const nutrients = { protein: 0, fat: 0, carb: 0, calories: 0 };
const day = (date: string, meals: Partial<Pick<DayMenu, 'breakfast' | 'lunch' | 'dinner'>>): DayMenu => ({
  date, breakfast: [], lunch: [], dinner: [], ...meals,
  breakfastNutrients: nutrients, lunchNutrients: nutrients, dinnerNutrients: nutrients, nutrients, okgGrams: 0,
});

describe('the figures of a small hand-made week', () => {
  const small: Product[] = [
    product(1, 'Крупа гречневая'), product(2, 'Маргарин'), product(3, 'Яйцо куриное', 'шт'), product(4, 'Рыба минтай с/м'),
    product(5, 'Чай'), product(6, 'Сахар'), product(7, 'Мясо птицы'), product(8, 'Кисель сухой'), product(9, 'Кисель сухой витаминизированный'),
  ];
  const porridge: Dish = { id: 1, name: 'Каша гречневая вязкая', type: 'viscous_porridge', ingredients: [{ productId: 1, mass_brutto: 50.4 }, { productId: 2, mass_brutto: 5 }, { productId: 3, mass_brutto: 0.1 }] };
  const tea: Dish = { id: 2, name: 'Чай с сахаром', type: 'drink', ingredients: [{ productId: 5, mass_brutto: 1 }, { productId: 6, mass_brutto: 15 }] };
  const fish: Dish = { id: 3, name: 'Рыба тушеная', type: 'second_course', ingredients: [{ productId: 4, mass_brutto: 120.456 }, { productId: 7, mass_brutto: 10 }] };
  const kissel: Dish = { id: 4, name: '=HYPERLINK("http://x","Кисель")', type: 'drink', ingredients: [{ productId: 8, mass_brutto: 10 }, { productId: 9, mass_brutto: 5 }] };
  const menus = { norm_app_5_2a: [day('2026-12-14', { breakfast: [porridge, tea], lunch: [fish, kissel], dinner: [] })] };

  it('places each figure: split for drinks, norm milk for porridge, extra columns, rounding', async () => {
    const wb = await readBack(await buildMenuLayoutWorkbook({ menus, products: small, startDate: '2026-12-14', norms: engine.ZARN_NORMS }, DEFAULT_ZARN_OFFICIALS));
    const ws = wb.worksheets[0]!;
    const [porridgeRow, teaRow, breakfastTotal, fishRow, kisselRow] = [10, 11, 12, 13, 14];
    expect(ws.getCell(porridgeRow, 1).value).toBe('14.12');
    expect(ws.getCell(porridgeRow, 2).value).toBe('Понедельник');
    expect(ws.getCell(porridgeRow, 4).value).toBe('Каша гречневая вязкая');
    expect(num(ws, porridgeRow, 10)).toBe(50); // cereals in whole grams
    expect(num(ws, porridgeRow, 44)).toBe(0); // eggs are whole pieces: a tenth of one rounds away
    expect(num(ws, porridgeRow, 45)).toBe(500); // the norm's milk with a breakfast porridge
    // The 5.2a split at breakfast: no sugar and no tea, so the dish's own stay; bread and salt from the split.
    expect([5, 6, 27, 28, 31].map((c) => num(ws, teaRow, c))).toEqual([50, 100, 15, 1, 3]);
    expect(ws.getCell(breakfastTotal, 4).value).toBe('Итого за завтрак');
    expect(merges(ws)).toContain(`C${porridgeRow}:C${breakfastTotal}`);
    // A product outside the norm (pollock) has no column.
    const heads = Array.from({ length: outputColumn(ws) - 5 }, (_, i) => ws.getCell(8, 5 + i).value);
    expect(heads).not.toContain('рыба минтай с/м');
    expect(num(ws, kisselRow, 29)).toBe(15); // both kissel kinds share one column
    // A dish name that looks like a formula stays text.
    expect(ws.getCell(kisselRow, 4).value).toBe('=HYPERLINK("http://x","Кисель")');
    expect(ws.getCell(kisselRow, 4).type).toBe(ExcelJS.ValueType.String);
    // The lunch split of 5.2a writes bread and salt with the kissel.
    expect([5, 6, 31].map((c) => num(ws, kisselRow, c))).toEqual([100, 100, 4]);
    const outputCol = outputColumn(ws);
    expect(ws.getCell(8, outputCol).value).toBe('общая масса готового блюда');
    expect([porridgeRow, teaRow, fishRow, kisselRow].map((r) => num(ws, r, outputCol))).toEqual([320, 250, 84, 250]);
    const dayTotal = rowsWith(ws, 3, 'Всего за день')[0]!;
    expect(num(ws, dayTotal, outputCol)).toBe(904);
    expect(rowsWith(ws, 4, 'Итого за ужин')).toHaveLength(1); // an empty dinner still has its line
    expect(ws.getCell(dayTotal + 3, 4).value).toBe(layoutSignatures(DEFAULT_ZARN_OFFICIALS)[0]);
  });

  it('refuses an empty week', async () => {
    await expect(buildMenuLayoutWorkbook({ menus: { norm_205_1_ik: [] }, products: small, startDate: '2026-12-14', norms: [] }, DEFAULT_ZARN_OFFICIALS))
      .rejects.toThrow('Нет данных раскладки для экспорта');
  });
});

describe('names and lines', () => {
  it('signature lines with and without ranks and names', () => {
    expect(layoutSignatures({ ...DEFAULT_ZARN_OFFICIALS, deputySupplyRank: '', deputySupplyName: '', okbRank: 'капитан', okbName: 'Б.Б. Сидоров', canteenRank: '', canteenName: 'В.В. Орлова', medRank: '', medName: '' })).toEqual([
      'Заместитель начальника по тылу подполковник внутренней службы _____________________ / _____________________ /',
      'Начальник ОКБИ и ХО капитан _____________________ / Б.Б. Сидоров /',
      'Заведующий столовой _____________________ / В.В. Орлова /',
      'Начальник филиала «Медицинская часть» ФКУЗ МСЧ _____________________ / _____________________ /',
    ]);
  });

  it('sheet names lose forbidden characters, stay within 30 and never repeat', () => {
    const taken = new Set<string>();
    const a = layoutSheetName('Норма № 1 (ИК / Лишение свободы - Мужчины)', taken);
    const b = layoutSheetName('Норма № 1 (ИК / Лишение свободы - Женщины)', taken);
    expect(a).toBe('Норма № 1 (ИК  Лишение свободы');
    expect(b).toBe('Норма № 1 (ИК  Лишение сво (2)');
    expect(layoutSheetName('a:b*c?[d]', taken)).toBe('abcd');
  });

  it('quantities: cereals whole, others kept or to 2 decimals', () => {
    expect([printedQuantity('Крупа пшено', 44.6), printedQuantity('Горох', 10.2), printedQuantity('Соль', 3.456), printedQuantity('Соль', 3),
      printedQuantity('Яйцо куриное', 0.09), printedQuantity('Яйцо куриное', 1.4)])
      .toEqual([45, 10, 3.46, 3, 0, 1]);
    expect(menuLayoutFileName('2026-12-14')).toBe('Menu_Raskladka_2026-12-14.xlsx');
  });
});
