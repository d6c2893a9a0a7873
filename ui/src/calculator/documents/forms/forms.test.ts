import { describe, expect, it } from 'vitest';
import { buildFormHtml, buildFormSheet } from './formExport';
import type { FormInput, FormItemResult } from './formInput';
import { parseForm } from './formTestUtils';
import { expectSheetJsReadsBack } from '../../../shell/documents/xlsReadBackTestUtils';

function item(partial: Partial<FormItemResult> & Pick<FormItemResult, 'name' | 'price'>): FormItemResult {
  return { comp: 0, ded: 0, periodDetails: [], deductionLines: [], ...partial };
}

const base: FormInput = {
  results: [],
  institution: 'ФКУ ИК-6',
  region: 'ГУЗАРН России по СО',
  bossName: 'И.И. Иванов',
  okbiName: 'П.П. Петров',
  employeeFio: 'Сидорова Анна Павловна',
  employeeRank: 'прапорщик вн. сл.',
  dismissalDate: '2024-09-01',
};

describe('compensation form', () => {
  it('prints quantity, months, price per month and totals per item', () => {
    const html = buildFormHtml('comp', {
      ...base,
      results: [
        // comp / price = 1.5 with a first wear of 18 months → 27 months
        item({ name: 'Китель', price: 1000, comp: 1500, periodDetails: [{ wearMonths: 18 }] }),
        // whole quantity 2 with wear 12 → 24 months
        item({ name: 'Ботинки с высокими берцами', price: 1076, comp: 2152, periodDetails: [{ wearMonths: 12 }] }),
        // no details: wear 12 is assumed; comp 0 items stay out
        item({ name: 'Галстук', price: 60, comp: 0, ded: 10 }),
        item({ name: 'Костюм (куртка и брюки) зимний', price: 2787, comp: 2787 / 4 }),
      ],
    });
    const form = parseForm(html);
    expect(form.itemRows).toEqual([
      ['1', 'Китель', 'шт.', '1,50', '27', '1000,00', '55,56', '1500,00'],
      ['2', 'Ботинки с высокими берцами', 'пар.', '2', '24', '1076,00', '89,67', '2152,00'],
      ['3', 'Костюм (куртка и брюки) зимний', 'к-т', '0,25', '3', '2787,00', '232,25', '696,75'],
    ]);
    expect(form.totalRow).toEqual(['Итого:', '3,75', '-', '-', '-', '4348,75']);
    const text = (form.doc.body.textContent ?? '').replace(/\s+/g, ' ');
    expect(text).toContain('Количество предметов: четыре предмета');
    expect(text).toContain('Сумма к выплате: четыре тысячи триста сорок восемь руб. 75 коп.');
    expect(text).toContain('приказ об увольнении от 09.2024');
    expect(text).toContain('ФКУ ИК-6 ГУЗАРН России по СО');
  });

  it('keeps figures as numbers for the spreadsheet and writes them with a decimal comma on paper', () => {
    const input = { ...base, results: [item({ name: 'Китель', price: 1642, comp: 1642 * 13 / 18 })] };
    const sheet = buildFormSheet('comp', input);
    const itemRow = sheet.rows.find((r) => r.cells[1]?.value === 'Китель')!;
    expect(itemRow.cells).toHaveLength(8);
    expect(itemRow.cells[7]).toMatchObject({ value: 1185.89, display: '1185,89', style: { numberFormat: '0.00' } });
    expect(parseForm(buildFormHtml('comp', input)).itemRows[0]![7]).toBe('1185,89');
  });

  it('produces a complete form with zero totals when nothing is owed', () => {
    const form = parseForm(buildFormHtml('comp', { ...base, results: [], institution: '', dismissalDate: '' }));
    expect(form.itemRows).toEqual([]);
    expect(form.totalRow).toEqual(['Итого:', '0', '-', '-', '-', '0,00']);
    const text = (form.doc.body.textContent ?? '').replace(/\s+/g, ' ');
    expect(text).toContain('ноль руб. 00 коп.');
    expect(text).toContain('ноль предметов');
    expect(text).toContain('Основание для выплаты компенсации ____');
    expect(form.rows[1]![0]).toMatch(/^_+$/);
  });
});

describe('deduction form', () => {
  const lines = [
    { name: 'Жакет', qty: 1, wearMonths: 36, issueDateStr: '2023-03-01', monthsLeft: 18, price: 1269, pricePerMonth: 1269 / 36, residualValue: 18 * 1269 / 36 },
    { name: 'Жакет', qty: 1, wearMonths: 36, issueDateStr: '2020-03-01', monthsLeft: 36, price: 1269, pricePerMonth: 1269 / 36, residualValue: 1269 },
  ];
  it('prints every deduction line with its issue month and the total in words', () => {
    const form = parseForm(buildFormHtml('ded', {
      ...base,
      results: [item({ name: 'Жакет', price: 1269, ded: 1903.5, deductionLines: lines }), item({ name: 'Китель', price: 1, comp: 5 })],
    }));
    expect(form.itemRows).toEqual([
      ['1', 'Жакет', '1', '36', '03.2023', '18', '1269,00', '35,25', '634,50'],
      ['2', 'Жакет', '1', '36', '03.2020', '36', '1269,00', '35,25', '1269,00'],
    ]);
    expect(form.totalRow).toEqual(['Итого:', 'x', 'x', 'x', 'x', 'x', 'x', 'x', '1903,50']);
    const text = (form.doc.body.textContent ?? '').replace(/\s+/g, ' ');
    expect(text).toContain('одна тысяча девятьсот три руб. 50 коп.');
    expect(text).toContain('стоимости вещевого имущества на удержание с прапорщик вн. сл. Сидорова Анна Павловна');
    expect(text).toContain('уволенного приказом от «___» _____________ 20__ г. № 09.2024');
    const sheet = buildFormSheet('ded', { ...base, results: [item({ name: 'Жакет', price: 1269, ded: 1903.5, deductionLines: lines })] });
    const issue = sheet.rows.flatMap((r) => r.cells).find((c) => c.value === '03.2023');
    expect(issue?.style?.numberFormat).toBe('@');
  });
});

describe('user text in forms', () => {
  const hostile = '<img src=x onerror="alert(1)">&amp; "Кавычки" <script>x</script>';
  it.each([
    ['comp'],
    ['ded'],
  ] as const)('%s shows markup characters as text and adds no elements', (key) => {
    const html = buildFormHtml(key, {
      ...base,
      employeeFio: hostile,
      employeeRank: hostile,
      institution: hostile,
      region: hostile,
      bossName: hostile,
      okbiName: hostile,
      results: [item({ name: hostile, price: 10, comp: 10, ded: 5, deductionLines: [{ ...{ name: hostile, qty: 1, wearMonths: 12, issueDateStr: '2024-01-01', monthsLeft: 6, price: 10, pricePerMonth: 10 / 12, residualValue: 5 } }] })],
    });
    const doc = parseForm(html).doc;
    expect(doc.querySelector('img')).toBeNull();
    expect(doc.querySelector('script')).toBeNull();
    expect(doc.body.textContent!.replace(/\s+/g, ' ')).toContain(hostile);
  });
});

describe('the forms as .xls files', () => {
  const results = [
    item({ name: 'Китель', price: 1000, comp: 1500, ded: 250, periodDetails: [{ wearMonths: 18 }] }),
    item({ name: 'Костюм (куртка и брюки) зимний', price: 2787, comp: 2787 / 4 }),
  ];
  it.each(['comp', 'ded'] as const)('%s: a second reader (SheetJS) finds the cells the sheet holds', (key) => {
    expectSheetJsReadsBack(buildFormSheet(key, { ...base, results, employeeFio: '=1+1' }));
  });
});
