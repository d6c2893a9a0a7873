// The weekly menu generator in a real browser, in desktop mode (a stand-in host bridge records the saved files):
// a stock report imported on the stock page, a planned delivery of a piece product, generation from that stock,
// the approval of substitutions with one rule rejected, saving, reopening from the archive and saving again, export
// of the workbook (read back), the substitution act (read back and rendered by LibreOffice) and deletion; a week
// short of fats, and the delivery row at the window's size.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import * as XLSX from '@e965/xlsx';
import { useAppSession } from './harness';
import { answerDialog } from './calculatorHelpers';
import { chooseStockReport, reportWorkbook } from './stockReports';
import { convertToPdf, pdfPages, pdfText, renderPage } from './libreOffice';

const OUT_DIR = path.resolve(__dirname, '../../out/mealplan-e2e');

const app = useAppSession();
const SLOW_TEST_MS = 240_000;

interface HostCall { command: string; args: { filename?: string; base64?: string } }

async function desktopContext(): Promise<BrowserContext> {
  const context = await app.browser.newContext({ viewport: { width: 1320, height: 860 } });
  await context.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    w.hostCalls = [] as unknown[];
    w.velortHost = {
      invoke: async (command: string, args: Record<string, unknown>) => {
        // The file's contents come as a Blob, kept here as base64 so that the test can read them out.
        let recorded = args;
        if (args.bytes instanceof Blob) {
          const bytes = new Uint8Array(await args.bytes.arrayBuffer());
          let text = '';
          for (const b of bytes) text += String.fromCharCode(b);
          recorded = { ...args, bytes: undefined, base64: btoa(text) };
        }
        (w.hostCalls as unknown[]).push({ command, args: recorded });
        return command === 'save_file_to_downloads' ? '/home/user/Downloads/file' : null;
      },
      listen: () => () => {},
    };
  });
  return context;
}

/** Reads a whole store of the app's database. */
const readStore = (page: Page, store: string) =>
  page.evaluate((name) => new Promise<unknown[]>((resolve, reject) => {
    const open = indexedDB.open('ZidevidadirUD');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const req = open.result.transaction(name).objectStore(name).getAll();
      req.onsuccess = () => { open.result.close(); resolve(req.result); };
      req.onerror = () => reject(req.error);
    };
  }), store) as Promise<Array<Record<string, unknown>>>;

/**
 * A simple remainder list with plenty of everything the catalogue holds but what `left` matches (kilograms, or
 * pieces for piece products): without herring, the herring of the fish dishes has to come from pollock.
 */
async function stockEverythingBut(page: Page, left: RegExp): Promise<Buffer> {
  const products = await readStore(page, 'products');
  const rows = products.filter((p) => !left.test(String(p.name))).map((p) => [String(p.name), 5_000]);
  return reportWorkbook('Остатки', [['Наименование', 'Остаток'], ...rows]);
}

/** Imports the remainder list on the stock page and goes to the generator. */
async function importStockAndOpenGenerator(page: Page, left: RegExp, rows: number) {
  await page.goto(app.url('/raskladka/stock'));
  await expect.poll(() => page.locator('[data-stock-row]').count(), { timeout: 30_000 }).toBe(61);
  await chooseStockReport(page, 'остатки.xlsx', await stockEverythingBut(page, left));
  const preview = page.getByTestId('stock-import-preview');
  await preview.waitFor();
  // Only the rows in view are drawn; the heading counts them all.
  expect(await preview.textContent()).toContain(`строк: ${rows}, к зачислению: ${rows}`);
  await page.getByTestId('stock-import-apply').click();
  expect(await answerDialog(page, 'ОК')).toContain(`Успешно применено ${rows} остатков продуктов со склада!`);
  await page.getByRole('link', { name: 'Конструктор меню' }).click();
  await expect.poll(() => page.getByTestId('mealplan-stock-overview').textContent(), { timeout: 30_000 }).toContain(`В наличии: ${rows} / 61`);
}

/** The top of an element lies inside the window. */
const topInView = (page: Page, testId: string) => page.getByTestId(testId)
  .evaluate((el) => { const top = el.getBoundingClientRect().top; return top >= 0 && top < window.innerHeight; });

const savedFiles = async (page: Page) => (await page.evaluate(() => (window as unknown as { hostCalls: HostCall[] }).hostCalls))
  .filter((c) => c.command === 'save_file_to_downloads');

describe('weekly menu generator', () => {
  test('generates, approves with a rejected rule, saves, reopens, re-saves keeping deliveries, exports and deletes', async () => {
    const context = await desktopContext();
    const page = await context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (err) => errors.push(String(err)));
    await importStockAndOpenGenerator(page, /сельдь/i, 60);
    const [dd, mm, yyyy] = (await page.getByLabel('Дата начала (Понедельник)').inputValue()).split('.');
    const startDate = `${yyyy}-${mm}-${dd}`;

    // The forced milk-for-eggs switch persists at once.
    await page.getByTestId('mealplan-forced').getByText('Молоко вместо яиц (1 яйцо = 150 мл)').click();
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('zarn_forced_substitutions')))!)).toMatchObject({ milkForEggs: true });

    // Two eggs delivered are two eggs.
    const deliveries = page.getByTestId('mealplan-deliveries');
    await deliveries.getByRole('button', { name: 'Добавить поставку' }).click();
    await deliveries.getByLabel('Продукт').selectOption({ label: 'Яйцо куриное' });
    const quantity = deliveries.getByLabel('Количество (шт)');
    await quantity.fill('2');
    await quantity.blur();

    await page.getByRole('button', { name: 'Сгенерировать раскладки на неделю' }).click();
    const approval = page.getByTestId('mealplan-substitution-approval');
    await approval.waitFor({ timeout: 60_000 });
    const eggGroup = approval.locator('[data-rule-id="egg_to_milk"]');
    const fishGroup = approval.locator('[data-rule-id="fish_to_alt_fish"]');
    expect(await eggGroup.textContent()).toContain('🎯 Расход излишков / сроков');
    expect(await fishGroup.textContent()).toContain('⚠️ Дефицит на складе');
    expect(await fishGroup.textContent()).toContain('Рыба минтай с/м');
    await eggGroup.click();
    expect(await eggGroup.getAttribute('aria-checked')).toBe('false');
    await approval.getByRole('button', { name: 'Подтвердить и показать меню' }).click();

    // The week came back without the rejected rule, and without a second dialog.
    const week = page.getByTestId('mealplan-week');
    await week.waitFor({ timeout: 60_000 });
    expect(await approval.count()).toBe(0);
    const applied = page.getByTestId('mealplan-applied-substitutions');
    await applied.getByRole('button', { name: /Все замены/ }).click().catch(() => undefined);
    const appliedText = (await applied.textContent()) ?? '';
    expect(appliedText).toContain('100 г сельди = 100 г минтай с/м (1:1)');
    expect(appliedText).not.toContain('1 яйцо = 150 мл молока');
    expect(await week.locator('[data-day]').count()).toBe(7);
    // The generate button sat at the foot of the setup: the results open at their top.
    await expect.poll(() => topInView(page, 'mealplan-applied-substitutions')).toBe(true);
    expect(await week.locator('[data-day="1"]').textContent()).toMatch(/Показатель ОКГ: [\d\s ]+ г \((Норма выполнена|Дефицит, норма)/);
    const firstDay = (await week.locator('[data-day="1"]').textContent()) ?? '';
    expect(firstDay).toContain('Завтрак');
    expect(firstDay).toContain('Калорийность по приемам:');

    await page.getByRole('button', { name: 'Сохранить все раскладки' }).click();
    expect(await answerDialog(page, 'ОК')).toContain('Все сгенерированные меню-раскладки на неделю успешно сохранены в архив!');
    const eggs = (await readStore(page, 'products')).find((p) => p.name === 'Яйцо куриное')!;
    expect(await readStore(page, 'deliveries')).toEqual([expect.objectContaining({ date: startDate, productId: eggs.id, quantity_grams: 2 })]);
    expect(await readStore(page, 'menuLayouts')).toHaveLength(7);

    // A fresh opening starts with no planned deliveries; reopening the saved week brings its own back, so
    // saving it again keeps them.
    await page.reload();
    const archive = page.getByTestId('mealplan-menu-archive');
    await expect.poll(() => archive.getByTestId('mealplan-archive-count').textContent(), { timeout: 30_000 }).toBe('1 нед.');
    const entry = archive.locator(`[data-archive-week="${startDate}"]`);
    await entry.getByRole('button', { name: /^Открыть Неделя/ }).click();
    await week.waitFor();
    expect(await page.getByTestId('mealplan-applied-substitutions').textContent()).toContain('минтай');
    await expect.poll(() => topInView(page, 'mealplan-applied-substitutions')).toBe(true);
    await page.getByRole('button', { name: 'Сохранить все раскладки' }).click();
    await answerDialog(page, 'ОК');
    expect(await readStore(page, 'deliveries')).toEqual([expect.objectContaining({ productId: eggs.id, quantity_grams: 2 })]);
    expect(await readStore(page, 'savedWeeklyMenus')).toHaveLength(1);

    // Export of the archived week through the host.
    await page.getByRole('button', { name: 'Назад к настройкам' }).click();
    await entry.getByRole('button', { name: 'Скачать меню-раскладку в Excel' }).click();
    await expect.poll(async () => (await page.evaluate(() => (window as unknown as { hostCalls: HostCall[] }).hostCalls))
      .filter((c) => c.command === 'save_file_to_downloads').length, { timeout: 60_000 }).toBe(1);
    const saved = (await page.evaluate(() => (window as unknown as { hostCalls: HostCall[] }).hostCalls))
      .find((c) => c.command === 'save_file_to_downloads')!;
    expect(saved.args.filename).toBe(`Menu_Raskladka_${startDate}.xlsx`);
    // The workbook read back: the men's sheet with its head, a product column and the week's first day.
    const book = XLSX.read(Buffer.from(saved.args.base64!, 'base64'), { type: 'buffer' });
    const cell = (sheet: XLSX.WorkSheet, ref: string) => sheet[ref]?.v as unknown;
    const men = book.SheetNames.map((n) => book.Sheets[n]!)
      .find((sheet) => cell(sheet, 'E3') === 'Норма № 1 (ИК / Лишение свободы - Мужчины) (ПП РФ № 205)');
    expect(men).toBeDefined();
    expect(cell(men!, 'I2')).toBe('РАСКЛАДКА ПРОДУКТОВ');
    expect(cell(men!, 'Q9')).toBe('мясо кур');
    expect(cell(men!, 'A10')).toBe(`${dd}.${mm}`);
    expect(cell(men!, 'B10')).toBe('Понедельник');
    const last = XLSX.utils.decode_range(men!['!ref']!).e;
    const at = (r: number, c: number) => cell(men!, XLSX.utils.encode_cell({ r: r - 1, c: c - 1 }));
    const columns = Array.from({ length: last.c + 1 }, (_, i) => i + 1);
    const dayTotals = Array.from({ length: last.r + 1 }, (_, i) => i + 1).filter((r) => at(r, 3) === 'Всего за день');
    expect(dayTotals).toHaveLength(7);
    // Every day's output (the head's last column) is a positive mass.
    const output = columns.find((c) => at(8, c) === 'общая масса готового блюда')!;
    expect(output).toBeGreaterThan(4);
    expect(dayTotals.every((r) => Number(at(r, output)) > 0)).toBe(true);

    // The substitution act of the archived week: herring given as pollock, read back and opened in LibreOffice.
    await entry.getByRole('button', { name: 'Акт замены продуктов (Excel)' }).click();
    await expect.poll(async () => (await savedFiles(page)).length, { timeout: 60_000 }).toBe(2);
    const act = (await savedFiles(page))[1]!;
    expect(act.args.filename).toBe(`Акт_замены_${startDate}.xlsx`);
    const actSheet = XLSX.read(Buffer.from(act.args.base64!, 'base64'), { type: 'buffer' }).Sheets['Акт замены']!;
    const actRows = XLSX.utils.sheet_to_json<unknown[]>(actSheet, { header: 1, blankrows: false });
    const herring = actRows.filter((r) => r[2] === 'Рыба сельдь с/м' && r[5] === 'Рыба минтай с/м');
    expect(herring.length).toBeGreaterThan(0);
    expect(herring[0]![8]).toBe('100 г сельди = 100 г минтай с/м (1:1)');
    expect(actRows.some((r) => r[0] === 'Итого по парам продуктов за неделю')).toBe(true);
    mkdirSync(OUT_DIR, { recursive: true });
    const actFile = path.join(OUT_DIR, act.args.filename!);
    writeFileSync(actFile, Buffer.from(act.args.base64!, 'base64'));
    const pdf = convertToPdf(actFile, path.join(OUT_DIR, 'pdf'));
    const pages = pdfPages(pdf);
    expect(pages[0]!.width).toBeGreaterThan(pages[0]!.height); // A4 landscape
    expect(pdfText(pdf, 1)).toMatch(/АКТ ЗАМЕНЫ ПРОДУКТОВ ПИТАНИЯ[\s\S]*Рыба минтай с\/м/);
    expect(pdfText(pdf)).toContain('Кладовщик');
    renderPage(pdf, 1);

    await entry.getByRole('button', { name: 'Удалить из архива' }).click();
    expect(await answerDialog(page, 'Удалить')).toMatch(/^.*Удалить раскладку «Неделя \d+ \(\d\d\.\d\d — \d\d\.\d\d\)» из архива\?/);
    await expect.poll(() => archive.textContent()).toContain('Архив пуст');
    expect(await readStore(page, 'savedWeeklyMenus')).toHaveLength(0);
    expect(errors).toEqual([]);
    await context.close();
  }, SLOW_TEST_MS);

  test('a week without fats names them once per meal, and the delivery row is readable at the window\'s size', async () => {
    const context = await desktopContext();
    const page = await context.newPage();
    await importStockAndOpenGenerator(page, /маргарин|масло коровье/i, 59);

    const deliveries = page.getByTestId('mealplan-deliveries');
    await deliveries.getByRole('button', { name: 'Добавить поставку' }).click();
    const select = deliveries.getByLabel('Продукт');
    await select.selectOption({ label: 'Мука пшеничная 2 сорта' });
    expect((await select.boundingBox())!.width).toBeGreaterThan(250);
    mkdirSync(OUT_DIR, { recursive: true });
    await deliveries.screenshot({ path: path.join(OUT_DIR, 'deliveries-1320x860.png') });
    await deliveries.getByRole('button', { name: 'Удалить поставку' }).click();

    await page.getByRole('button', { name: 'Сгенерировать раскладки на неделю' }).click();
    const approval = page.getByTestId('mealplan-substitution-approval');
    const week = page.getByTestId('mealplan-week');
    await expect.poll(async () => (await approval.count()) + (await week.count()), { timeout: 60_000 }).toBeGreaterThan(0);
    if (await approval.count()) await approval.getByRole('button', { name: 'Подтвердить и показать меню' }).click();
    await week.waitFor({ timeout: 60_000 });
    const warnings = page.getByTestId('mealplan-warnings');
    const expand = warnings.getByRole('button', { name: /Развернуть все/ });
    if (await expand.count()) await expand.click();
    const text = (await warnings.textContent()) ?? '';
    expect(text).not.toContain('дефицит круп');
    // One warning per fat the porridges lacked, with the days and the norm, instead of one per day.
    const fats = [...text.matchAll(/Не удалось подобрать кашу на завтрак из остатков склада: нет продукта "(Маргарин|Масло коровье \(сливочное\))" \(дни 1–7; Норма № 1/g)]
      .map((m) => m[1]);
    expect(fats.length).toBeGreaterThan(0);
    expect(new Set(fats).size).toBe(fats.length);
    expect(text.match(/кашу на завтрак/g)).toHaveLength(fats.length);
    // Every breakfast still has its porridge.
    for (let d = 1; d <= 7; d++) expect(await week.locator(`[data-day="${d}"]`).textContent()).toMatch(/Каша/);
    await context.close();
  }, SLOW_TEST_MS);

  test('asks for people before generating when no norm has any', async () => {
    const context = await desktopContext();
    const page = await context.newPage();
    await page.addInitScript(() => localStorage.setItem('zarn_headcount_by_norms', JSON.stringify({ norm_205_1_ik: 0 })));
    await page.goto(app.url('/raskladka/menu'));
    await page.getByTestId('mealplan-period').waitFor({ timeout: 30_000 });
    await page.getByRole('button', { name: 'Сгенерировать раскладки на неделю' }).click();
    expect(await answerDialog(page, 'ОК')).toContain('Пожалуйста, укажите численность питающихся хотя бы для одной нормы.');
    expect(await page.getByTestId('mealplan-generator').getAttribute('data-step')).toBe('setup');
    await context.close();
  });
});
