// The stock import on workbooks built here: the "ТЫЛ-15" form in tonnes and thousands of pieces (as .xlsx and as a
// legacy .xls), a simple list, ambiguous quantities, the synonym that names the particular product, and files
// that are refused before anything is written.
import * as XLSX from '@e965/xlsx';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from '../../data/database';
import { createTrackedLayer } from '../../data/tracked';
import { createStockOperations } from '../../data/mealplan/stock';
import type { Product } from '../../data/mealplan/records';
import { planStockImport, prepareStockImport } from './stockImport';
import { readQuantity, type Cell } from './stockReport';
import { MAX_STOCK_SHEET_ROWS, StockWorkbookError } from './readStockWorkbook';

const product = (id: number, name: string, unit: Product['unit'] = 'г', stock?: number): Product => ({
  id, name, unit, protein_100g: 0, fat_100g: 0, carb_100g: 0, yield_viscous: 1, yield_loose: 1, yield_soup: 1,
  ...(stock === undefined ? {} : { stock_grams: stock }),
});

// In name order, as the page loads them.
const PRODUCTS: Product[] = [
  product(1, 'Капуста свежая', 'г', 7000),
  product(2, 'Молоко коровье', 'мл'),
  product(3, 'Рыба минтай с/м'),
  product(4, 'Рыба сельдь с/м', 'г', 40000),
  product(5, 'Сахар', 'г', 1000),
  product(6, 'Соль'),
  product(7, 'Фасоль'),
  product(8, 'Яйцо куриное', 'шт'),
];

function book(sheets: Record<string, Cell[][]>, bookType: 'xlsx' | 'biff8' = 'xlsx'): Uint8Array {
  const wb = XLSX.utils.book_new();
  for (const [name, rows] of Object.entries(sheets)) XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet(rows), name);
  return new Uint8Array(XLSX.write(wb, { bookType, type: 'array' }) as ArrayBuffer);
}

/** A form row: name in A (or F with "в том числе" in A), unit in AQ, quantity in AW. */
function formRow(name: string, unit: string, quantity: Cell, inF = false): Cell[] {
  const row: Cell[] = new Array(49).fill(null);
  if (inF) {
    row[0] = 'в том числе';
    row[5] = name;
  } else row[0] = name;
  row[42] = unit;
  row[48] = quantity;
  return row;
}

const FORM: Cell[][] = [
  ['Форма ТЫЛ-15. Отчет об остатках продовольствия'],
  formRow('а', 'тонн', 9),
  formRow('Капуста белокочанная свежая (поздняя)', 'тонн', 2.5),
  formRow('Капуста белокочанная свежая (ранняя)', 'тонн', '0,5'),
  formRow('Рыбы мороженые: минтай', 'тонн', '0,12', true),
  formRow('Яйца куриные столовые', 'тыс. шт', 1.2),
  formRow('Сахар-песок', 'кг', 300),
  formRow('Молоко пастеризованное 2,5%', 'тонн', '-5'),
  formRow('Итого по разделу', 'тонн', 3.12),
];

describe('reading a quantity', () => {
  it.each<[Cell, ReturnType<typeof readQuantity>]>([
    [12.5, { kind: 'number', value: 12.5 }],
    ['12,5', { kind: 'number', value: 12.5 }],
    ['1 234,5 кг', { kind: 'number', value: 1234.5 }],
    ['0.120', { kind: 'number', value: 0.12 }],
    ['-5', { kind: 'unreadable' }],
    [-5, { kind: 'unreadable' }],
    ['1,234.5', { kind: 'unreadable' }],
    ['1.234.567', { kind: 'unreadable' }],
    ['12 кг 5', { kind: 'unreadable' }],
    [1e300, { kind: 'unreadable' }],
    ['1000001', { kind: 'unreadable' }],
    [1_000_000, { kind: 'number', value: 1_000_000 }],
    ['—', { kind: 'empty' }],
    ['Остаток, кг', { kind: 'empty' }],
    [null, { kind: 'empty' }],
  ])('%j', (cell, expected) => {
    expect(readQuantity(cell)).toEqual(expected);
  });
});

describe('preview of a report', () => {
  it.each(['xlsx', 'biff8'] as const)('maps the ТЫЛ-15 form (%s): tonnes to kg, thousands of pieces kept, units and totals filtered', async (type) => {
    const preview = await prepareStockImport(book({ Титул: [['x']], 'Тыл-15 (остатки)': FORM }, type), PRODUCTS, {});
    expect(preview.form).toBe('tyl15');
    expect(preview.rows.map((r) => [r.rawName, r.quantityKg, r.mappedId])).toEqual([
      ['Капуста белокочанная свежая (поздняя)', 2500, 1],
      ['Капуста белокочанная свежая (ранняя)', 500, 1],
      ['Рыбы мороженые: минтай', 120, 3],
      ['Яйца куриные столовые', 1.2, null],
      ['Молоко пастеризованное 2,5%', null, 2],
    ]);
    expect(preview.rows[4].quantityText).toBe('-5');
  });

  it('prefers the user synonym, then the particular built-in key over a class word', async () => {
    const rows = [formRow('Рыбы мороженые с головой', 'тонн', 1), formRow('Рыба с головой минтай', 'тонн', 1), formRow('Яйца куриные столовые', 'тыс. шт', 1.2)];
    const preview = await prepareStockImport(book({ 'ТЫЛ-15': rows }), PRODUCTS, { 'Яйца куриные столовые': 8 });
    expect(preview.rows.map((r) => r.mappedId)).toEqual([4, 3, 8]);
  });

  it('reads a simple list under its header: kilograms, pieces as read, names matched as whole words', async () => {
    const list: Cell[][] = [
      ['Остатки на 01.12.2026'],
      ['№', 'Наименование товара', 'Ед.', 'Остаток'],
      [1, 'сахар', 'кг', '12,5'],
      [2, 'Фасоль', 'кг', 3],
      [3, 'Яйцо куриное', 'шт', 360],
      [4, 'Соль', 'кг', 0],
      [5, 'Всего', null, 15.5],
      [6, 'Крупа манная', 'кг', 4],
    ];
    const preview = await prepareStockImport(book({ Лист1: list }), PRODUCTS, {});
    expect(preview.form).toBe('list');
    expect(preview.rows.map((r) => [r.rawName, r.quantityKg, r.mappedId])).toEqual([
      ['сахар', 12.5, 5],
      ['Фасоль', 3, 7],
      ['Яйцо куриное', 360, 8],
      ['Крупа манная', 4, null],
    ]);
    const plan = planStockImport(preview, PRODUCTS);
    expect(plan.lines).toEqual([
      { productId: 5, quantity: 12500 },
      { productId: 7, quantity: 3000 },
      { productId: 8, quantity: 360 },
    ]);
    expect(plan.skipped).toEqual({ unmapped: 1, unreadable: 0, unit: 0 });
  });

  it.each([
    ['a text file', new TextEncoder().encode('Наименование;Остаток\nСахар;12\n')],
    ['random bytes', Uint8Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251)],
    ['a broken zip', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3, 4, 5, 6, 7, 8])],
  ])('refuses %s with its own message', async (_, bytes) => {
    const error = await prepareStockImport(bytes, PRODUCTS, {}).catch((e) => e);
    expect(error).toBeInstanceOf(StockWorkbookError);
    expect(error.message).toMatch(/^Ошибка при чтении Excel файла\./);
  });

  it('refuses a sheet longer than any report as a whole', async () => {
    const rows: Cell[][] = Array.from({ length: MAX_STOCK_SHEET_ROWS + 5 }, (_, i) => ['Сахар', i]);
    await expect(prepareStockImport(book({ Лист1: rows }), PRODUCTS, {})).rejects.toBeInstanceOf(StockWorkbookError);
  });
});

describe('applying a report to the stock', () => {
  let db: ZidevidadirDb;
  let counter = 0;
  beforeEach(async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    db = createDatabase(`stock-import-${++counter}`, undefined, { seedMealPlan: false });
    await db.open();
    await db.table('products').bulkAdd(PRODUCTS.map((p) => ({ ...p })));
  });
  afterEach(() => db.close());

  const stockById = async () => Object.fromEntries((await db.table<Product, number>('products').toArray()).map((p) => [p.id, p.stock_grams ?? 0]));

  it('sums rows per product, converts units, zeroes the rest and names the products it zeroed', async () => {
    const ops = createStockOperations(db, createTrackedLayer(db, () => {}), () => {});
    const preview = await prepareStockImport(book({ 'Тыл-15': FORM }), PRODUCTS, { 'Яйца куриные столовые': 8 });
    const plan = planStockImport(preview, PRODUCTS);
    expect(plan.skipped).toEqual({ unmapped: 0, unreadable: 1, unit: 0 });
    const outcome = await ops.applyStockImport(plan.lines);
    expect(outcome.appliedRows).toBe(4);
    expect(outcome.zeroed.map((p) => p.name)).toEqual(['Рыба сельдь с/м', 'Сахар']);
    expect(await stockById()).toEqual({ 1: 3_000_000, 2: 0, 3: 120_000, 4: 0, 5: 0, 6: 0, 7: 0, 8: 1200 });
    expect(await db.table('syncQueue').count()).toBeGreaterThan(0);
  });

  it('leaves a thousands-of-pieces row mapped to a weight product out instead of multiplying it', async () => {
    const preview = await prepareStockImport(book({ 'Тыл-15': [formRow('Сахар', 'тыс. шт', 2)] }), PRODUCTS, {});
    expect(preview.rows[0].mappedId).toBe(5);
    expect(planStockImport(preview, PRODUCTS)).toEqual({ lines: [], skipped: { unmapped: 0, unreadable: 0, unit: 1 } });
  });

  it('changes nothing when the file is refused', async () => {
    const before = await stockById();
    await expect(prepareStockImport(new Uint8Array([1, 2, 3]), PRODUCTS, {})).rejects.toBeInstanceOf(StockWorkbookError);
    expect(await stockById()).toEqual(before);
  });
});
