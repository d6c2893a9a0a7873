// The roster as a clerk works with it in Chromium: three people registered through the card form, one
// transferred and one dismissed, a month filled in the grid by typing, by keyboard moves and by pasting a block
// copied from a spreadsheet, the automatic save, a reload that finds every cell, and two frozen versions whose
// view cannot be changed (cells, holidays, pasting).
import { beforeAll, describe, expect, test } from 'vitest';
import type { Locator } from 'playwright-core';
import { useAppSession, type AppPage } from './harness';
import { addWorker } from './rosterHelpers';

const SLOW_TEST_MS = 180_000;
const app = useAppSession();

// March 2025: 31 days, the 1st a Saturday. The month is chosen through the shared month of the roster pages.
const YEAR = 2025;
const MONTH = 3;
const COOK = 'Иванов Иван Иванович';
const STOKER = 'Петров Пётр Петрович';
const HELPER = 'Сидоров Семён Семёнович';

async function acceptAlert(page: AppPage, text: string | RegExp): Promise<void> {
  const dialog = page.getByTestId('zarn-dialog');
  await expect.poll(async () => (await dialog.count()) > 0 ? dialog.textContent() : '').toMatch(text);
  await dialog.getByRole('button', { name: /^(ОК|Удалить|Очистить)$/ }).click();
  await dialog.waitFor({ state: 'detached' });
}


/** The grid row of a person in a section, found by the person's key as the page shows it. */
async function workerId(page: AppPage, name: string, active = true): Promise<number> {
  const table = page.getByTestId(active ? 'workers-table' : 'workers-archive-table');
  const row = table.getByTestId('worker-row').filter({ hasText: name });
  return Number(await row.first().getAttribute('data-worker'));
}

const gridRow = (page: AppPage, id: number, section: string): Locator =>
  page.locator(`tr[data-testid="schedule-row"][data-worker="${id}"][data-section="${section}"]`);
const cell = (page: AppPage, id: number, section: string, day: number): Locator =>
  gridRow(page, id, section).locator(`td[data-cell$=":${day}"]`);

/** The shown texts of days 1..n of a grid row. */
async function rowTexts(page: AppPage, id: number, section: string, n = 31): Promise<string[]> {
  return gridRow(page, id, section).locator('td[data-cell]').evaluateAll(
    (tds, count) => tds.slice(0, count).map((td) => (td.textContent ?? '').trim()),
    n,
  );
}

async function pasteIntoGrid(page: AppPage, text: string): Promise<void> {
  await page.getByTestId('schedule-grid').evaluate((grid, data) => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', data);
    grid.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, text);
}

describe('roster in the browser', () => {
  let page: AppPage;
  const ids: Record<string, number> = {};

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/workers');
    await page.evaluate(([y, m]) => sessionStorage.setItem('raznoryadka_shared_date', new Date(y, m - 1, 15, 12).toISOString()), [YEAR, MONTH]);
  });

  test('three people are registered, one transferred and the register lists them by work object', async () => {
    await page.getByTestId('workers-page').waitFor();
    await expect.poll(() => page.title()).toBe('Справочник осужденных');
    await addWorker(page, COOK, 'ПИЩЕБЛОК', 'Повар');
    await addWorker(page, STOKER, 'КОТЕЛЬНАЯ', 'Машинист кочегар');
    await addWorker(page, HELPER, 'ПИЩЕБЛОК', 'Кухонный рабочий');
    ids.cook = await workerId(page, COOK);
    ids.stoker = await workerId(page, STOKER);
    ids.helper = await workerId(page, HELPER);

    // The stoker moves to the bakery from 16 March: the card becomes "Переведен", a new card holds the new post.
    await page.getByRole('button', { name: `Редактировать ${STOKER}` }).click();
    const form = page.getByTestId('worker-form');
    await form.getByLabel('Статус').selectOption('Переведен');
    await form.getByLabel('Дата перевода').pressSequentially('16032025');
    await form.getByLabel('Новая должность').fill('Пекарь');
    await form.getByLabel('Новое место работы').fill('ХЛЕБОПЕКАРНЯ');
    await form.getByRole('button', { name: 'Сохранить' }).click();
    await form.waitFor({ state: 'detached' });

    await page.getByText('Архив: Уволенные и переведенные (1)').click();
    await page.getByTestId('workers-archive-table').getByText('Переведен с 16.03.2025').waitFor();
    ids.baker = await workerId(page, STOKER);
    expect(ids.baker).not.toBe(ids.stoker);
    const groups = await page.getByTestId('workers-table').locator('tbody tr td[colspan]').allTextContents();
    expect(groups.map((g) => g.replace(/\d+ чел\.$/, ''))).toEqual(['ХЛЕБОПЕКАРНЯ', 'ПИЩЕБЛОК']);
  }, SLOW_TEST_MS);

  test('the month is filled by typing, keyboard moves and a pasted block, one person dismissed, and saved by itself', async () => {
    await page.locator('#tour-nav-schedule').click();
    await page.getByTestId('schedule-page').waitFor();
    await gridRow(page, ids.cook, 'ПИЩЕБЛОК').waitFor();

    // The transferred record works up to the 15th in the boiler house; the new record from the 16th at the bakery.
    expect((await rowTexts(page, ids.stoker, 'КОТЕЛЬНАЯ')).slice(14, 17)).toEqual(['', 'П', 'П']);
    expect((await rowTexts(page, ids.baker, 'ХЛЕБОПЕКАРНЯ')).slice(14, 17)).toEqual(['—', '', '']);

    // Typing: a key replaces the selected cell, Tab commits and moves right, Enter commits and moves down.
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 1).click();
    await page.keyboard.type('1');
    await page.keyboard.press('Tab');
    await page.keyboard.type('2');
    await page.keyboard.press('Tab');
    await page.keyboard.type('в');
    await page.keyboard.press('Tab');
    await page.keyboard.type('кдс');
    await page.keyboard.press('Enter');
    // Enter moved down to the helper's day 4; arrows move without typing.
    await page.keyboard.type('3');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('б');
    await page.keyboard.press('Enter');
    // A text with a character outside the cell alphabet is not taken.
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 10).click();
    await page.keyboard.type('1!');
    await page.keyboard.press('Enter');

    // A block copied from a spreadsheet: two rows of seven days, from the cook's day 5 downwards.
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 5).click();
    await pasteIntoGrid(page, '1\t2\tВ\tВ\t1\t2\tВ\r\n3\t3\t3\t3\t3\tВ\tВ\r\n');
    await expect.poll(async () => page.getByTestId('schedule-notice').textContent()).toContain('Вставлено ячеек: 14');

    // The stoker's last days in the boiler house, typed past his transfer day: only day 15 takes a value.
    await cell(page, ids.stoker, 'КОТЕЛЬНАЯ', 14).click();
    await page.keyboard.type('1');
    await page.keyboard.press('Tab');
    await page.keyboard.type('2');
    await page.keyboard.press('Tab');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');

    // "У" on the helper's 20th opens the dismissal; the 20th stays a working day, the 21st is blocked.
    await cell(page, ids.helper, 'ПИЩЕБЛОК', 20).click();
    await page.keyboard.type('у');
    await page.keyboard.press('Enter');
    const dismiss = page.getByTestId('schedule-dismiss-dialog');
    await dismiss.getByText(`Вы действительно хотите уволить осужденного ${HELPER} начиная с 20.03.2025?`).waitFor();
    await dismiss.getByRole('button', { name: 'Уволить' }).click();
    await acceptAlert(page, `Осужденный ${HELPER} уволен с 2025-03-20`);
    await expect.poll(async () => (await rowTexts(page, ids.helper, 'ПИЩЕБЛОК')).slice(19, 22)).toEqual(['', 'У', 'У']);

    // Nothing is typed for 2.5 s: the grid saves by itself.
    await expect.poll(() => page.getByTestId('schedule-save').textContent(), { timeout: 15_000 }).toBe('✓ Сохранено');
  }, SLOW_TEST_MS);

  test('after a reload every typed and pasted cell is there', async () => {
    await page.reload();
    await gridRow(page, ids.cook, 'ПИЩЕБЛОК').waitFor();
    expect((await rowTexts(page, ids.cook, 'ПИЩЕБЛОК')).slice(0, 12)).toEqual(['1', '2', 'В', 'КДС', '1', '2', 'В', 'В', '1', '2', 'В', '']);
    expect((await rowTexts(page, ids.helper, 'ПИЩЕБЛОК')).slice(0, 12)).toEqual(['', 'Б', '', '3', '3', '3', '3', '3', '3', 'В', 'В', '']);
    expect((await rowTexts(page, ids.stoker, 'КОТЕЛЬНАЯ')).slice(13, 16)).toEqual(['1', '2', 'П']);
    expect((await rowTexts(page, ids.baker, 'ХЛЕБОПЕКАРНЯ')).slice(15, 17)).toEqual(['', '']);
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);

  test('two frozen versions are kept and the frozen view cannot be changed', async () => {
    for (const [n, text] of [[0, '✅ Первичный график («нулёвка») сохранен в архив версий!'], [1, '✅ Корректировочный график №1 сохранен в архив версий!']] as const) {
      await page.getByTestId('schedule-freeze-open').click();
      await page.getByTestId('schedule-freeze-dialog').getByRole('button', { name: 'Заморозить версию' }).click();
      await acceptAlert(page, text);
      await page.getByRole('radio', { name: new RegExp(`Версия ${n}`) }).waitFor();
    }
    await page.getByRole('radio', { name: /0 \(Первичный\)/ }).click();
    await page.getByTestId('snapshot-banner').waitFor();
    const before = await rowTexts(page, ids.cook, 'ПИЩЕБЛОК');

    // Typing, Delete and pasting leave the frozen cells as they are; the day headers are not buttons.
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 1).click();
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Delete');
    await pasteIntoGrid(page, 'В\tВ\tВ');
    expect(await page.getByTestId('schedule-cell-editor').count()).toBe(0);
    expect(await page.getByTestId('holiday-toggle-8').count()).toBe(0);
    await page.getByRole('columnheader', { name: '8', exact: true }).click();
    expect(await rowTexts(page, ids.cook, 'ПИЩЕБЛОК')).toEqual(before);
    expect(await page.getByTestId('schedule-freeze-open').count()).toBe(0);
    expect(await page.getByTestId('schedule-save').count()).toBe(0);

    // Back on the live grid: no holiday was added by the clicks, and a change there does not reach the version.
    await page.getByRole('button', { name: 'Вернуться к текущему' }).click();
    await page.getByTestId('holiday-toggle-8').waitFor();
    expect(await page.getByTestId('holiday-toggle-8').getAttribute('aria-pressed')).toBe('false');
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 12).click();
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await page.getByTestId('schedule-save').click();
    await expect.poll(() => page.getByTestId('schedule-save').textContent()).toBe('✓ Сохранено');
    await page.getByRole('radio', { name: /0 \(Первичный\)/ }).click();
    await page.getByTestId('snapshot-banner').waitFor();
    expect((await rowTexts(page, ids.cook, 'ПИЩЕБЛОК'))[11]).toBe('');
  }, SLOW_TEST_MS);

  test('leaving the schedule with unsaved edits asks first, and "Сохранить и уйти" keeps them', async () => {
    await page.getByRole('button', { name: 'Вернуться к текущему' }).click();
    await cell(page, ids.cook, 'ПИЩЕБЛОК', 13).click();
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await page.locator('#tour-nav-workers').click();
    const guard = page.getByTestId('roster-unsaved-dialog');
    await guard.getByText('У вас есть несохраненные изменения в графике. Хотите сохранить их перед уходом со страницы?').waitFor();
    await guard.getByRole('button', { name: 'Сохранить и уйти' }).click();
    await page.getByTestId('workers-page').waitFor();
    await page.locator('#tour-nav-schedule').click();
    await gridRow(page, ids.cook, 'ПИЩЕБЛОК').waitFor();
    expect((await rowTexts(page, ids.cook, 'ПИЩЕБЛОК'))[12]).toBe('2');
  }, SLOW_TEST_MS);

  test('the automatic save waits while the leave guard asks: staying resumes it, "Уйти без сохранения" writes nothing', async () => {
    const guard = page.getByTestId('roster-unsaved-dialog');
    const saveButton = page.getByTestId('schedule-save');
    // Longer than the automatic save's delay, so a timer left running under the dialog would have written the edit.
    const pastAutoSave = () => page.waitForTimeout(3500);
    const typeInto = async (day: number, text: string) => {
      await cell(page, ids.cook, 'ПИЩЕБЛОК', day).click();
      await page.keyboard.type(text);
      await page.keyboard.press('Enter');
    };

    await typeInto(14, '3');
    await page.locator('#tour-nav-workers').click();
    await guard.waitFor();
    await pastAutoSave();
    expect(await saveButton.textContent()).toBe('Сохранить (1)');
    await page.keyboard.press('Escape');
    await guard.waitFor({ state: 'detached' });
    await expect.poll(() => saveButton.textContent()).toBe('✓ Сохранено');

    await typeInto(15, '4');
    await page.locator('#tour-nav-workers').click();
    await guard.waitFor();
    await pastAutoSave();
    await guard.getByRole('button', { name: 'Уйти без сохранения' }).click();
    await page.getByTestId('workers-page').waitFor();
    await page.reload();
    await page.getByTestId('workers-page').waitFor();
    await page.locator('#tour-nav-schedule').click();
    await gridRow(page, ids.cook, 'ПИЩЕБЛОК').waitFor();
    const stored = await rowTexts(page, ids.cook, 'ПИЩЕБЛОК');
    expect([stored[13], stored[14]]).toEqual(['3', '']);
  }, SLOW_TEST_MS);
});
