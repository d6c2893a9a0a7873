// The meal-plan reference library in a real browser, served from the content store: the texts load as their own
// chunk, the act is chosen from the address and the cards, the search filters the sections, and printing hands
// the act to the print frame.
import { describe, expect, test } from 'vitest';
import { useAppSession } from './harness';

const app = useAppSession();

describe('reference library', () => {
  test('opens the service order, switches acts, searches and prints', async () => {
    const page = await app.newPage('/raskladka/docs');
    await page.getByText('Юридический статус').waitFor({ timeout: 20_000 });
    expect(await page.locator('[data-testid="mealplan-nav"] [aria-current="page"]').textContent()).toBe('База НПА');
    expect(await page.locator('[data-section-id]').count()).toBe(9);

    await page.locator('[data-act-id="minyust-189"]').click();
    await expect.poll(() => page.url()).toContain('act=minyust-189');
    await page.getByLabel('Поиск по документу').fill('минтай');
    await expect.poll(() => page.getByTestId('docs-found').textContent()).toBe('Найдено разделов: 1 из 7');
    const table = page.locator('[data-section-id="minyust189-substitutions"] table').first();
    expect(await table.locator('tbody tr').count()).toBe(28);

    await page.getByRole('button', { name: 'Печать / PDF' }).click();
    await expect.poll(() => page.evaluate(() => {
      const frame = document.querySelector('iframe') as HTMLIFrameElement | null;
      return frame?.contentDocument?.body?.textContent ?? '';
    })).toContain('Таблица норм замены продуктов питания (Приложение № 6)');
    expect(page.velortErrors).toEqual([]);
    await page.context().close();
  });
});
