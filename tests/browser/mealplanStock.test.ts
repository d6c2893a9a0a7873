// The warehouse stock and the dashboard's food balance in a real browser: a stock typed by hand, a ТЫЛ-15 report
// imported with a row mapped by hand (remembered as a synonym), an unreadable quantity left out, the products set to
// zero named, a file that is not a workbook refused without a change, a reset, and the balance on the dashboard.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { useAppSession, type AppPage } from './harness';
import { answerDialog, catchDownload, readStorage } from './calculatorHelpers';
import { chooseStockReport, reportWorkbook, tyl15Row } from './stockReports';

const app = useAppSession();

function tyl15(): Buffer {
  return reportWorkbook('ТЫЛ-15', [
    ['Отчет об остатках продовольствия (форма ТЫЛ-15)'],
    tyl15Row('Капуста белокочанная свежая (поздняя)', 'тонн', 2.5),
    tyl15Row('Капуста белокочанная свежая (ранняя)', 'тонн', '0,5'),
    tyl15Row('Рыбы мороженые: минтай', 'тонн', 0.12),
    tyl15Row('Яйца куриные столовые', 'тыс. шт', 1.2),
    tyl15Row('Молоко пастеризованное', 'тонн', '1,234.5'),
    tyl15Row('Итого', 'тонн', 3.12),
  ]);
}

const stockInput = (page: AppPage, name: string) => page.getByLabel(`Остаток: ${name}`, { exact: true });

describe('warehouse stock', () => {
  test('manual entry, report import with a hand mapping, refusal of a non-workbook, reset, and the dashboard balance', async () => {
    const page = await app.newPage('/raskladka/stock');
    await expect.poll(() => page.locator('[data-stock-row]').count(), { timeout: 20_000 }).toBe(61);

    // Typed by hand with a decimal comma: 12,5 kg of sugar.
    await stockInput(page, 'Сахар').fill('12,5');
    await page.getByLabel('Сохранить остаток: Сахар').click();
    await expect.poll(() => stockInput(page, 'Сахар').inputValue()).toBe('12,5');
    await expect.poll(() => page.getByRole('tab', { name: /В наличии/ }).textContent()).toBe('В наличии (1)');

    // A file that is not a workbook is refused and changes nothing.
    await chooseStockReport(page, 'остатки.xlsx', Buffer.from('Сахар;100\n'), 'application/octet-stream');
    expect(await answerDialog(page, 'ОК')).toContain('Ошибка при чтении Excel файла.');
    expect(await stockInput(page, 'Сахар').inputValue()).toBe('12,5');

    await chooseStockReport(page, 'ТЫЛ-15.xlsx', tyl15());
    const preview = page.getByTestId('stock-import-preview');
    await preview.waitFor();
    expect(await preview.locator('[data-import-row]').count()).toBe(5);
    const row = (name: string) => preview.locator(`[data-import-row="${name}"]`);
    expect(await row('Рыбы мороженые: минтай').locator('select').inputValue()).not.toBe('');
    expect(await row('Рыбы мороженые: минтай').locator('select option:checked').textContent()).toBe('Рыба минтай с/м (г)');
    expect(await row('Молоко пастеризованное').textContent()).toContain('не читается: «1,234.5»');
    expect(await row('Яйца куриные столовые').textContent()).toContain('1,200');
    await row('Яйца куриные столовые').locator('select').selectOption({ label: 'Яйцо куриное (шт)' });
    expect(JSON.parse((await readStorage(page, 'zarn_product_synonyms')) ?? '{}')['Яйца куриные столовые']).toBeGreaterThan(0);

    await page.getByTestId('stock-import-apply').click();
    const told = await answerDialog(page, 'ОК');
    expect(told).toContain('Успешно применено 4 остатков продуктов со склада!');
    expect(told).toContain('Обнулены остатки, которых нет в отчете (1): Сахар.');
    expect(told).toContain('с нечитаемым количеством — 1');
    await expect.poll(() => stockInput(page, 'Капуста свежая').inputValue()).toBe('3000');
    expect(await stockInput(page, 'Яйцо куриное').inputValue()).toBe('1200');
    expect(await stockInput(page, 'Рыба минтай с/м').inputValue()).toBe('120');
    expect(await stockInput(page, 'Сахар').inputValue()).toBe('0');
    expect(await stockInput(page, 'Молоко коровье').inputValue()).toBe('0');

    // The dashboard: 350 people on Norm 1 by default need 35 kg of fish a day; 120 kg of pollock last 2.9 days...
    await page.getByRole('link', { name: 'Главная (Дашборд)' }).click();
    const fish = page.locator('[data-balance-row="fish"]');
    await fish.waitFor();
    await expect.poll(async () => (await fish.textContent())?.replace(/\s+/g, ' ')).toContain('Всего: 120 кг');
    expect((await fish.textContent())?.replace(/\s+/g, ' ')).toMatch(/Запас: \d+,\d дн\./);
    const cabbage = (await page.locator('[data-balance-row="cabbage"]').textContent())?.replace(/\s+/g, ' ');
    expect(cabbage).toContain('Всего: 3 000 кг');
    expect(cabbage).toContain('Сезонный отход: 20%');

    const certificate = await catchDownload(page, () => page.getByRole('button', { name: 'Справка по Прил. 5 (Excel)' }).click(), 'stock-');
    expect(certificate.name).toMatch(/\.xlsx$/);
    expect(readFileSync(certificate.file).subarray(0, 2).toString()).toBe('PK');

    // A reset stays reset: the stock page opened again shows nothing on stock.
    await page.getByRole('link', { name: 'Склад (Остатки)' }).click();
    await page.getByRole('button', { name: 'СБРОСИТЬ СКЛАД' }).click();
    await answerDialog(page, 'Сбросить');
    expect(await answerDialog(page, 'ОК')).toContain('Остатки на складе успешно сброшены в ноль.');
    await page.reload();
    await expect.poll(() => page.getByRole('tab', { name: /В наличии/ }).textContent(), { timeout: 20_000 }).toBe('В наличии (0)');

    // The usage event of the certificate goes to the web site's backend, which velort-serve does not answer.
    expect(page.velortErrors.filter((e) => !e.includes('Failed to load resource'))).toEqual([]);
    await page.context().close();
  });
});
