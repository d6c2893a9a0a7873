// The card exports on the real engine and seed catalogue, read back from the written bytes.
import ExcelJS from 'exceljs';
import { beforeAll, describe, expect, test } from 'vitest';
import { loadMealPlanEngine, type Dish, type MealPlanEngine, type Product } from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS } from '../../shell/settings/officials';
import { BREAD_SHORTCUTS, breadDish } from '../dishes/breadShortcuts';
import { buildCollectionFile, buildDishCardFile, collectionSheets } from './cardExports';
import { CARD_PROFILES, profileBadge, profileNormIds } from './cardProfiles';

let engine: MealPlanEngine;
let products: Product[];
let productsById: Map<number, Product>;
let dishes: Dish[];

beforeAll(async () => {
  engine = await loadMealPlanEngine();
  products = engine.SEED_PRODUCTS.map((p, i) => ({ ...p, id: i + 1 }));
  productsById = new Map(products.map((p) => [p.id!, p]));
  const key = new Map(products.map((p) => [p.name, p.id!]));
  dishes = engine.SEED_DISHES.map((d, i) => ({
    id: i + 1,
    name: d.name,
    type: d.type,
    ingredients: d.ingredients.map((r) => ({ productId: key.get(r.productName)!, mass_brutto: r.mass_brutto })),
  }));
}, 60_000);

async function sheetNames(bytes: Uint8Array): Promise<string[]> {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  return wb.worksheets.map((ws) => ws.name);
}

const tableIds = () => engine.ZARN_NORMS.map((n) => n.id);

describe('card profiles', () => {
  test('every profile norm is a norm of the table, and "all" names the real count', () => {
    for (const p of CARD_PROFILES) expect(profileNormIds(p.id, tableIds())).toEqual(p.id === 'all' ? tableIds() : p.normIds);
    expect(engine.ZARN_NORMS).toHaveLength(13);
    expect(profileBadge(CARD_PROFILES.find((p) => p.id === 'all')!, engine.ZARN_NORMS.length)).toBe('📋 Все 13 норм');
  });
});

describe('dish card workbook', () => {
  test('one norm: one sheet "ТТК № {number}"; the unsaved bread dish is number 101', async () => {
    const bread = breadDish(BREAD_SHORTCUTS[1]!, [], products);
    expect(bread.id).toBeUndefined();
    const file = await buildDishCardFile(engine, bread, productsById, ['norm_app_5'], 'norm_205_1_ik', 'custom', DEFAULT_ZARN_OFFICIALS);
    expect(await sheetNames(file.bytes)).toEqual(['ТТК № 101']);
    expect(file.fileName).toBe('ТТК_№101_Хлеб пшеничный из муки 2 сорта (белый).xlsx');
  });

  test('several norms: a sheet per norm in selection order, named by the norm tab', async () => {
    const ids = ['norm_app_5', 'norm_205_1_ik'];
    const file = await buildDishCardFile(engine, dishes[0]!, productsById, ids, 'norm_205_1_ik', 'custom', DEFAULT_ZARN_OFFICIALS);
    const expected = ids.map((id) => { const m = engine.getNormTabMeta(id); return `${m.shortTitle} ${m.genderOrCat}`.slice(0, 30); });
    expect(await sheetNames(file.bytes)).toEqual(expected);
    expect(file.fileName).toMatch(/^ТТК_№1_.*_\(2_норм\)\.xlsx$/);
  });
});

describe('card collection', () => {
  test('120 dishes × the five ik_male norms give 600 sheets in dish name order', () => {
    const sheets = collectionSheets(engine, dishes, productsById, profileNormIds('ik_male', tableIds()));
    expect(sheets).toHaveLength(600);
    const sorted = [...dishes].map((d) => d.name).sort((a, b) => String(a).localeCompare(String(b), 'ru'));
    expect(sheets[0]!.card.dishName).toBe(sorted[0]);
    expect(sheets[5]!.sheetName!.startsWith('2.')).toBe(true);
    expect(sheets.slice(0, 5).map((s) => s.card.normId)).toEqual(profileNormIds('ik_male', tableIds()));
  });

  test('with both Norm 1 ids, the second sheet of a dish is the first 24 characters followed by " (1)"', async () => {
    const two = dishes.slice(0, 3);
    const norms = ['norm_205_1_ik', 'norm_205_1_ik_female'];
    expect(engine.getNormTabMeta(norms[0]!).shortTitle).toBe(engine.getNormTabMeta(norms[1]!).shortTitle);
    const file = await buildCollectionFile(engine, two, productsById, norms, 'custom', DEFAULT_ZARN_OFFICIALS);
    const names = await sheetNames(file.bytes);
    expect(names).toHaveLength(6);
    for (let i = 0; i < 6; i += 2) expect(names[i + 1]).toBe(`${Array.from(names[i]!).slice(0, 24).join('')} (1)`);
    expect(file.fileName).toBe('Сборник_ТТК_Учреждение_УИС_(3_блюд).xlsx');
  });

  test('no norms selected takes Norm 1; no dishes is refused with the user text', async () => {
    expect(collectionSheets(engine, dishes.slice(0, 1), productsById, []).map((s) => s.card.normId)).toEqual(['norm_205_1_ik']);
    await expect(buildCollectionFile(engine, [], productsById, ['norm_205_1_ik'], 'ik_male', DEFAULT_ZARN_OFFICIALS))
      .rejects.toThrow('В выбранной категории нет блюд для экспорта.');
  });
});
