// The weekly menu generator in a real browser, in desktop mode (a stand-in host bridge records the saved files):
// stock in the database, a planned delivery of a piece product, generation, the approval of substitutions with
// one rule rejected, saving, reopening from the archive and saving again, export of the workbook and deletion.
import { describe, expect, test } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { unzipSync, strFromU8 } from 'fflate';
import { useAppSession } from './harness';
import { answerDialog } from './calculatorHelpers';

const app = useAppSession();
const SLOW_TEST_MS = 240_000;

interface HostCall { command: string; args: { filename?: string; bytes?: number[] } }

async function desktopContext(): Promise<BrowserContext> {
  const context = await app.browser.newContext();
  await context.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    w.hostCalls = [] as unknown[];
    w.velortHost = {
      invoke: async (command: string, args: unknown) => {
        (w.hostCalls as unknown[]).push({ command, args });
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

/** Plenty of everything on stock, but no herring: the herring of the fish dishes has to come from pollock. */
const stockEverythingButHerring = (page: Page) =>
  page.evaluate(() => new Promise<void>((resolve, reject) => {
    const open = indexedDB.open('ZidevidadirUD');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('products', 'readwrite');
      const store = tx.objectStore('products');
      store.openCursor().onsuccess = (e) => {
        const cursor = (e.target as IDBRequest<IDBCursorWithValue | null>).result;
        if (!cursor) return;
        const p = cursor.value as { name: string; unit: string; stock_grams?: number };
        cursor.update({ ...p, stock_grams: /сельдь/i.test(p.name) ? 0 : p.unit === 'шт' ? 5_000 : 5_000_000 });
        cursor.continue();
      };
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));

describe('weekly menu generator', () => {
  test('generates, approves with a rejected rule, saves, reopens, re-saves keeping deliveries, exports and deletes', async () => {
    const context = await desktopContext();
    const page = await context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (err) => errors.push(String(err)));
    await page.goto(app.url('/raskladka/menu/generator'));
    const stockCard = page.getByTestId('mealplan-stock-overview');
    await expect.poll(() => stockCard.textContent(), { timeout: 30_000 }).toContain('В наличии: 0 / 61');
    await stockEverythingButHerring(page);
    await page.reload();
    await expect.poll(() => stockCard.textContent(), { timeout: 30_000 }).toContain('В наличии: 60 / 61');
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
    const files = unzipSync(Uint8Array.from(saved.args.bytes!));
    expect(strFromU8(files['xl/workbook.xml']!)).toContain('<sheet');

    await entry.getByRole('button', { name: 'Удалить из архива' }).click();
    expect(await answerDialog(page, 'Удалить')).toMatch(/^.*Удалить раскладку «Неделя \d+ \(\d\d\.\d\d — \d\d\.\d\d\)» из архива\?/);
    await expect.poll(() => archive.textContent()).toContain('Архив пуст');
    expect(await readStore(page, 'savedWeeklyMenus')).toHaveLength(0);
    expect(errors).toEqual([]);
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
