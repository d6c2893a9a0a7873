// The daily assignment orders as a clerk gets them in Chromium: two people registered and their March typed into
// the schedule grid, the calendar's daily counts, a day's preview, the whole month downloaded as a ZIP (its file
// list and one day's rows read back through LibreOffice) and printed at once, and one day's file with its own
// signers and date.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { unzipSync } from 'fflate';
import { beforeAll, describe, expect, test } from 'vitest';
import { useAppSession, type AppPage } from './harness';
import { addWorker } from './rosterHelpers';
import { DOWNLOAD_DIR, catchDownload } from './calculatorHelpers';
import { convertToPdf, pdfPages, pdfText, renderPage, sheetRows } from './libreOffice';

const SLOW_TEST_MS = 240_000;
const app = useAppSession();
const COOK = 'Кузнецов Кузьма Кузьмич';
const HELPER = 'Орлов Олег Олегович';


async function typeDays(page: AppPage, id: number, entries: readonly [number, string][]): Promise<void> {
  const row = page.locator(`tr[data-testid="schedule-row"][data-worker="${id}"]`);
  await row.waitFor();
  for (const [day, text] of entries) {
    await row.locator(`td[data-cell$=":${day}"]`).click();
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
}

describe('assignments in the browser', () => {
  let page: AppPage;

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/workers');
    await page.evaluate(() => sessionStorage.setItem('raznoryadka_shared_date', new Date(2025, 2, 15, 12).toISOString()));
    await page.reload();
    const cook = await addWorker(page, COOK, 'ПИЩЕБЛОК', 'Повар');
    const helper = await addWorker(page, HELPER, 'Гараж', 'Разнорабочий');
    await page.locator('#tour-nav-schedule').click();
    // 3 March 2025 is a Monday: both out; on the 4th the cook is sick.
    await typeDays(page, cook, [[3, '1'], [4, 'б']]);
    await typeDays(page, helper, [[3, '1'], [4, '1']]);
    await page.getByTestId('schedule-save').filter({ hasText: '✓ Сохранено' }).waitFor({ timeout: 15_000 });
    await page.locator('#tour-nav-assignments').click();
    await page.getByTestId('assignments-calendar').waitFor();
  }, SLOW_TEST_MS);

  test('the calendar counts the people out and the preview shows the day\'s order', async () => {
    const count = (day: number) => page.getByTestId(`assignment-day-${day}`).getByTestId('day-count').textContent();
    await expect.poll(() => count(3), { timeout: 15_000 }).toBe('2 чел.');
    expect([await count(4), await count(5)]).toEqual(['1 чел.', '0 чел.']);

    await page.getByTestId('assignment-day-3').click();
    const preview = page.getByTestId('assignment-preview');
    await expect.poll(() => preview.getByTestId('preview-count').textContent()).toBe('2 чел.');
    const sheet = preview.frameLocator('iframe[title="Бланк разнарядки"]');
    await sheet.getByText('Кузнецов К.К.').waitFor();
    await sheet.getByText('ПОДСОБНЫЕ РАБОЧИЕ').waitFor();
    await sheet.getByText('Р А З Н А Р Я Д К А № 62').waitFor();
    await page.keyboard.press('Escape');
    await preview.waitFor({ state: 'detached' });
  }, SLOW_TEST_MS);

  test('the month downloads as a ZIP of the days with people out, each day readable in LibreOffice', async () => {
    await page.getByRole('button', { name: 'Скачать все разнарядки за месяц (ZIP-архив Excel)' }).click();
    const dialog = page.getByTestId('assignment-signers');
    await dialog.getByText('Пакетный вывод за март 2025').waitFor();
    await dialog.getByTestId('signer-oper').getByLabel('ФИО').fill('Оперов О.О.');
    const zip = await catchDownload(page, () => dialog.getByRole('button', { name: 'Скачать Excel' }).click(), 'as-');
    expect(zip.name).toBe('Разнарядки_3_2025.zip');
    const { readFileSync } = await import('node:fs');
    const files = unzipSync(readFileSync(zip.file));
    expect(Object.keys(files)).toEqual(['Разнарядка_03_03_2025.xls', 'Разнарядка_04_03_2025.xls']);

    const day3 = path.join(DOWNLOAD_DIR, 'as-Разнарядка_03_03_2025.xls');
    writeFileSync(day3, files['Разнарядка_03_03_2025.xls']!);
    const rows = sheetRows(day3);
    const first = rows.map((r) => r.find(Boolean) ?? '');
    expect(first).toContain('Р А З Н А Р Я Д К А   № 62');
    expect(first).toContain('на "3" марта 2025 года');
    const cook = rows.find((r) => r[3] === 'Кузнецов К.К.')!;
    expect([cook[0], cook[2], cook[10]]).toEqual(['1', 'Повар', '']);
    expect(first.indexOf('ПИЩЕБЛОК')).toBeLessThan(first.indexOf('ПОДСОБНЫЕ РАБОЧИЕ'));
    expect(rows.findIndex((r) => r[3] === 'Орлов О.О.')).toBeGreaterThan(first.indexOf('ПОДСОБНЫЕ РАБОЧИЕ'));
    // A Monday's order is drawn up on the Friday before; the month's signers went into every day.
    expect(first).toContain('"28" февраля 2025 г.');
    expect(rows.some((r) => r.includes('Оперов О.О.'))).toBe(true);

    // The month's print: one page with the same two days, each on its own sheet of paper.
    await page.getByRole('button', { name: 'Печать всех разнарядок за месяц (PDF / Принтер)' }).click();
    await dialog.getByRole('button', { name: 'Напечатать / PDF' }).click();
    await dialog.waitFor({ state: 'detached' });
    const frame = page.locator('#zarn-global-print-iframe');
    await expect.poll(() => frame.evaluate((f: HTMLIFrameElement) => f.contentDocument?.title ?? '')).toBe('Печать Разнарядок Месяц');
    const printed = await frame.evaluate((f: HTMLIFrameElement) => ({
      sheets: f.contentDocument!.querySelectorAll('table').length,
      breaks: f.contentDocument!.querySelectorAll('.break').length,
      numbers: [...f.contentDocument!.querySelectorAll('td')].map((td) => td.textContent ?? '').filter((t) => t.startsWith('Р А З Н А Р Я Д К А')),
    }));
    expect(printed).toEqual({ sheets: 2, breaks: 1, numbers: ['Р А З Н А Р Я Д К А   № 62', 'Р А З Н А Р Я Д К А   № 63'] });
  }, SLOW_TEST_MS);

  test('one day downloads with its own signers and date, and prints on one portrait page', async () => {
    await page.getByTestId('assignment-day-4').getByRole('button', { name: 'Скачать разнарядку в Excel' }).click();
    const dialog = page.getByTestId('assignment-signers');
    await dialog.getByText('Разнарядка на 4 марта 2025').waitFor();
    const date = dialog.getByLabel('Дата на бланке (гриф утверждения и подписи)');
    await date.fill('');
    await date.pressSequentially('01032025');
    await dialog.getByTestId('signer-ovr').getByLabel('ФИО').fill('Воспитов В.В.');
    const file = await catchDownload(page, () => dialog.getByRole('button', { name: 'Скачать Excel' }).click(), 'as-');
    expect(file.name).toBe('Разнарядка_День_63_(4_3_2025).xls');
    const pdf = convertToPdf(file.file);
    const pages = pdfPages(pdf);
    expect(pages).toHaveLength(1);
    expect(pages[0]!.height).toBeGreaterThan(pages[0]!.width);
    const text = pdfText(pdf);
    for (const part of ['Орлов О.О.', '"01" марта 2025 г.', 'Воспитов В.В.', 'на "4" марта 2025 года']) expect(text).toContain(part);
    expect(text).not.toContain('Кузнецов');
    renderPage(pdf);

    // The day keeps its set and date; the "Авто по ЗАРН" button brings back the rule's date.
    await page.getByTestId('assignment-day-4').getByRole('button', { name: 'Напечатать разнарядку' }).click();
    await expect.poll(() => date.inputValue()).toBe('01.03.2025');
    expect(await dialog.getByTestId('signer-ovr').getByLabel('ФИО').inputValue()).toBe('Воспитов В.В.');
    await dialog.getByRole('button', { name: 'Авто по ЗАРН' }).click();
    await expect.poll(() => date.inputValue()).toBe('03.03.2025');
    await dialog.getByRole('button', { name: 'Отмена' }).click();
    expect(page.velortErrors.join('\n')).toBe('');
  }, SLOW_TEST_MS);

  test('a month with nobody out says so and saves no archive', async () => {
    await page.getByLabel('Месяц', { exact: true }).first().selectOption('4');
    let downloads = 0;
    page.on('download', () => { downloads++; });
    await page.getByRole('button', { name: 'Скачать все разнарядки за месяц (ZIP-архив Excel)' }).click();
    await page.getByTestId('assignment-signers').getByRole('button', { name: 'Скачать Excel' }).click();
    const alert = page.getByTestId('zarn-dialog');
    await alert.getByText('В этом месяце нет ни одного дня, в который кто-либо выводится на работу', { exact: false }).waitFor();
    await alert.getByRole('button', { name: 'ОК' }).click();
    await page.waitForTimeout(500);
    expect(downloads).toBe(0);
    await page.getByLabel('Месяц', { exact: true }).first().selectOption('3');
  }, SLOW_TEST_MS);
});
