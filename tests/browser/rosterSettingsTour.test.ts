// The roster's home, settings and tour as a clerk meets them in Chromium: a backup taken, the data changed, a
// damaged file refused, the backup restored; the guided tour walked to its end on demo data while the clerk's
// own record stays; leaving the schedule with unsaved edits raises the guard.
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { beforeAll, describe, expect, test } from 'vitest';
import { useAppSession, type AppPage } from './harness';

const SLOW_TEST_MS = 240_000;
const app = useAppSession();
const OWN = 'Собственнов Илья Петрович';

async function answerDialog(page: AppPage, text: string | RegExp, button: RegExp = /^ОК$/): Promise<void> {
  const dialog = page.getByTestId('zarn-dialog');
  await expect.poll(async () => ((await dialog.count()) > 0 ? dialog.textContent() : ''), { timeout: 20_000 }).toMatch(text);
  const shown = dialog.filter({ hasText: text });
  await shown.getByRole('button', { name: button }).click();
  // The next dialog (the answer to a confirmation) may open at once, so only this one is awaited to go.
  await shown.waitFor({ state: 'detached' });
}

/** Waits until the dashboard's "Всего в базе" shows `n`. */
async function expectTotal(page: AppPage, n: number): Promise<void> {
  await page.locator('#tour-nav-dashboard').click();
  const total = page.getByTestId('dashboard-counts').locator('p').nth(1);
  await expect.poll(() => total.textContent(), { timeout: 20_000 }).toBe(String(n));
}

async function addOwnWorker(page: AppPage): Promise<void> {
  await page.locator('#tour-nav-workers').click();
  await page.getByRole('button', { name: 'Добавить осужденного' }).click();
  const form = page.getByTestId('worker-form');
  await form.getByLabel('ФИО (полностью)').fill(OWN);
  await form.getByLabel('Место работы (объект)').fill('КОТЕЛЬНАЯ');
  await form.getByLabel('Должность').fill('Машинист кочегар');
  await form.getByRole('button', { name: 'Сохранить' }).click();
  await form.waitFor({ state: 'detached' });
  await page.getByTestId('workers-table').getByText(OWN, { exact: true }).waitFor();
}

describe('backup and restore', () => {
  let page: AppPage;
  const dir = mkdtempSync(path.join(tmpdir(), 'velort-backup-'));

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka');
    await page.getByTestId('roster-dashboard').waitFor();
  });

  test('a backup comes back whole; a damaged file changes nothing', async () => {
    await page.getByRole('button', { name: 'Экспресс-образец за 3 секунды' }).click();
    await page.getByText('Демонстрационный месяц успешно загружен').waitFor();
    await addOwnWorker(page);
    // The register numbers its rows straight through the work objects' groups.
    const numbers = page.getByTestId('workers-table').getByTestId('worker-row').locator('td:first-child');
    await expect.poll(() => numbers.allTextContents()).toEqual(Array.from({ length: 11 }, (_, i) => String(i + 1)));
    await expectTotal(page, 11);

    await page.locator('#tour-nav-settings').click();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Создать резервную копию' }).click(),
    ]);
    expect(download.suggestedFilename()).toMatch(/^backup_raznoryadka_\d{4}-\d{2}-\d{2}\.json$/);
    const backupPath = path.join(dir, download.suggestedFilename());
    await download.saveAs(backupPath);
    const backup = JSON.parse(readFileSync(backupPath, 'utf8'));
    expect(backup.version).toBe(1);
    expect(backup.workers).toHaveLength(11);

    // The data changes after the backup: the demo squad goes.
    await page.locator('#tour-nav-dashboard').click();
    await page.getByRole('button', { name: 'Очистить образец' }).click();
    await answerDialog(page, /Ваши собственные записи затронуты не будут/, /^Очистить$/);
    await page.getByText('Демонстрационные данные успешно удалены').waitFor();
    await expectTotal(page, 1);

    // A truncated copy is refused and the one remaining record stays.
    const truncated = path.join(dir, 'truncated.json');
    writeFileSync(truncated, readFileSync(backupPath, 'utf8').slice(0, 2000));
    await page.locator('#tour-nav-settings').click();
    await page.getByTestId('backup-file').setInputFiles(truncated);
    await answerDialog(page, /полностью сотрет текущую базу/, /^Восстановить$/);
    await answerDialog(page, /Ошибка при восстановлении базы данных: Файл повреждён или обрезан.*Текущие данные не изменены/);
    await expectTotal(page, 1);

    await page.locator('#tour-nav-settings').click();
    await page.getByTestId('backup-file').setInputFiles(backupPath);
    await answerDialog(page, /полностью сотрет текущую базу/, /^Восстановить$/);
    await answerDialog(page, 'База данных успешно восстановлена!');
    await expectTotal(page, 11);
    await page.locator('#tour-nav-workers').click();
    await page.getByTestId('workers-table').getByText('Абрамцев Пётр Ильич', { exact: true }).waitFor();
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);
});

describe('guided tour', () => {
  test('walks all sixteen steps on demo data and leaves the clerk’s own record and details alone', async () => {
    const page = await app.newPage('/raznoryadka');
    await page.getByTestId('roster-dashboard').waitFor();
    await addOwnWorker(page);

    await page.goto(app.url('/raznoryadka/workers?tour=start'));
    const bubble = page.getByTestId('tour-bubble');
    // Steps that move on by what happens on the page rather than by the bubble's button.
    const onPage: Record<number, () => Promise<void>> = {
      2: async () => {
        const form = page.getByTestId('worker-form');
        await expect.poll(() => form.getByLabel('ФИО (полностью)').inputValue()).toBe('Абрамцев Пётр Ильич');
        await form.getByRole('button', { name: 'Сохранить' }).click();
      },
      5: async () => {}, // the page shows the month being filled in, then the tour goes on by itself
      7: () => page.locator('#tour-assignments-day-card').click(),
      8: () => page.locator('#tour-assignments-print-btn').click(),
      9: async () => { // the bubble may sit over the dialog's buttons
        await page.getByTestId('assignment-signers').waitFor();
        await page.keyboard.press('Escape');
      },
      11: () => page.locator('#tour-timesheet-open-btn').click(),
      13: async () => {
        await page.getByLabel('Название табеля для заморозки').fill('0');
        await page.locator('#tour-timesheet-freeze-btn').click();
      },
    };
    for (let step = 1; step <= 16; step++) {
      await expect.poll(() => bubble.getAttribute('aria-label'), { timeout: 30_000, message: `step ${step}` }).toBe(`Шаг ${step} из 16`);
      const next = bubble.getByTestId('tour-next');
      await expect.poll(() => next.isEnabled(), { timeout: 30_000 }).toBe(true);
      if (step === 3) await page.getByTestId('workers-table').getByText('Ночевкин Прохор Устинович').waitFor();
      if (step === 8 || step === 9) {
        // Over an open dialog the whole bubble stays 14 px inside the window and off the dialog's buttons.
        const buttons = step === 8 ? '#tour-assignments-print-btn' : '#tour-signers-modal-submit';
        await page.locator(buttons).waitFor();
        await expect.poll(() => page.evaluate((sel) => {
          const b = document.querySelector('[data-testid="tour-bubble"]')!.getBoundingClientRect();
          const t = document.querySelector(sel)!.getBoundingClientRect();
          const overlaps = b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom;
          return b.top >= 14 && b.bottom <= innerHeight - 14 && !overlaps;
        }, buttons), { message: `bubble of step ${step}` }).toBe(true);
      }
      if (step === 16) {
        // The demo institution is shown but never confirmed.
        expect(await page.evaluate(() => localStorage.getItem('zarn_inst_locked'))).not.toBe('true');
        await expect.poll(() => page.getByTestId('institution-form').getByLabel('Название учреждения').inputValue()).toBe('ФКУ ИК-2');
      }
      await (onPage[step] ?? (() => next.click()))();
    }
    const finished = page.getByTestId('tour-finished');
    await finished.waitFor();
    await finished.getByRole('button', { name: 'Очистить демо и начать вводить свои данные' }).click();
    await finished.waitFor({ state: 'detached' });

    await page.locator('#tour-nav-workers').click();
    const table = page.getByTestId('workers-table');
    await table.getByText(OWN, { exact: true }).waitFor();
    await expect.poll(() => table.getByText('Абрамцев Пётр Ильич').count()).toBe(0);
    const stored = await page.evaluate(() => ({
      profile: localStorage.getItem('zarn_instData'),
      completed: localStorage.getItem('zarn_interactive_tour_completed'),
      tourClass: document.body.classList.contains('zarn-tour-in-progress'),
    }));
    expect(stored).toEqual({ profile: null, completed: 'true', tourClass: false });
    await page.context().close();
  }, SLOW_TEST_MS);

  test('"Закрыть гайд" only ends the tour: the demo squad stays', async () => {
    const page = await app.newPage('/raznoryadka');
    await page.evaluate(() => localStorage.setItem('zarn_raznoryadka_tour_progress', JSON.stringify({ step: 6, date: Date.now() })));
    await page.goto(app.url('/raznoryadka/workers?tour=start'));
    await page.getByTestId('tour-intro').getByRole('button', { name: 'Продолжить с шага 6' }).click();
    await expect.poll(() => page.getByTestId('tour-bubble').getAttribute('aria-label')).toBe('Шаг 6 из 16');
    const count = () => page.evaluate(() => new Promise<number>((resolve) => {
      const open = indexedDB.open('ZidevidadirUD');
      open.onsuccess = () => {
        const req = open.result.transaction('workers').objectStore('workers').count();
        req.onsuccess = () => { open.result.close(); resolve(req.result); };
      };
    }));
    await expect.poll(count, { timeout: 20_000 }).toBeGreaterThanOrEqual(10);
    const before = await count();
    await page.getByTestId('tour-bubble').getByRole('button', { name: 'Закрыть гайд' }).click();
    await page.getByTestId('tour-bubble').waitFor({ state: 'detached' });
    await page.waitForTimeout(1000);
    expect(await count()).toBe(before);
    expect(await page.evaluate(() => localStorage.getItem('zarn_interactive_tour_completed'))).toBe('true');
    await page.context().close();
  }, SLOW_TEST_MS);

  test('a saved step is offered for resuming from the address', async () => {
    const page = await app.newPage('/raznoryadka');
    await page.evaluate(() => localStorage.setItem('zarn_raznoryadka_tour_progress', JSON.stringify({ step: 7, date: Date.now() })));
    await page.goto(app.url('/raznoryadka/workers?tour=start'));
    const intro = page.getByTestId('tour-intro');
    await intro.getByText('Вы остановились на шаге 7 из 16').waitFor();
    await intro.getByRole('button', { name: 'Продолжить с шага 7' }).click();
    await expect.poll(() => page.getByTestId('tour-bubble').getAttribute('aria-label')).toBe('Шаг 7 из 16');
    expect(new URL(page.url()).pathname).toBe('/raznoryadka/assignments');
    await page.context().close();
  }, SLOW_TEST_MS);
});

describe('unsaved schedule edits', () => {
  test('a navigation click with pending edits asks first; "Сохранить и уйти" stores them, then goes', async () => {
    const page = await app.newPage('/raznoryadka');
    await addOwnWorker(page);
    await page.locator('#tour-nav-schedule').click();
    const first = page.locator('#tour-schedule-first-cell');
    await first.click();
    await page.keyboard.type('1');
    await page.keyboard.press('Tab');
    await page.locator('#tour-nav-timesheet').click();
    const guard = page.getByTestId('roster-unsaved-dialog');
    await guard.getByText('У вас есть несохраненные изменения в графике').waitFor();
    expect(new URL(page.url()).pathname).toBe('/raznoryadka/schedule');
    await guard.getByRole('button', { name: 'Сохранить и уйти' }).click();
    await page.waitForURL(/\/raznoryadka\/timesheet$/);
    await page.locator('#tour-nav-schedule').click();
    await expect.poll(async () => ((await first.textContent()) ?? '').trim()).toBe('1');
    await page.context().close();
  }, SLOW_TEST_MS);
});
