// The schedule grid as a new clerk used it for a month, on the demo squad: a typed cell that was never committed
// with Enter is saved or guarded all the same (a navigation, a reload), a value typed with blanks around it
// saves, the first click on a cell moves nothing on the screen, and a group paste leaves a person's days on
// another object alone.
import { beforeAll, describe, expect, test } from 'vitest';
import type { Locator } from 'playwright-core';
import { useAppSession, type AppPage } from './harness';

const SLOW_TEST_MS = 120_000;
const app = useAppSession();

// The shown month: March 2025 (the demo squad is written for the shown month).
const YEAR = 2025;
const MONTH = 3;

const rows = (page: AppPage): Locator => page.locator('tr[data-testid="schedule-row"]');
const cellOf = (row: Locator, day: number): Locator => row.locator(`td[data-cell$=":${day}"]`);
const saveButton = (page: AppPage) => page.getByTestId('schedule-save');

async function openDemoMonth(page: AppPage): Promise<void> {
  await page.evaluate(([y, m]) => sessionStorage.setItem('raznoryadka_shared_date', new Date(y, m - 1, 15, 12).toISOString()), [YEAR, MONTH]);
  await page.goto(page.url().replace(/\/raznoryadka.*$/, '/raznoryadka/schedule'));
  await page.getByTestId('schedule-empty').or(rows(page).first()).waitFor();
  const seed = page.getByRole('button', { name: '✨ Заполнить демо-график (10 чел)' });
  if (await seed.count()) await seed.click();
  await rows(page).first().waitFor();
}

/** The stored text of a person's day, read from the database itself. */
async function storedDay(page: AppPage, workerId: number, day: number): Promise<string | undefined> {
  return page.evaluate(async ([id, y, m, d]) => {
    const open = indexedDB.open('ZidevidadirUD');
    const db: IDBDatabase = await new Promise((resolve, reject) => { open.onsuccess = () => resolve(open.result); open.onerror = () => reject(open.error); });
    const all: Array<{ workerId: number; year: number; month: number; days: Record<string, string> }> = await new Promise((resolve, reject) => {
      const req = db.transaction('schedules').objectStore('schedules').getAll();
      req.onsuccess = () => resolve(req.result); req.onerror = () => reject(req.error);
    });
    db.close();
    return all.find((r) => r.workerId === id && r.year === y && r.month === m)?.days[String(d)];
  }, [workerId, YEAR, MONTH, day] as const);
}

describe('typing into the schedule grid', () => {
  let page: AppPage;
  let first: Locator;
  let firstId: number;

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/workers');
    await openDemoMonth(page);
    first = rows(page).first();
    firstId = Number(await first.getAttribute('data-worker'));
  }, SLOW_TEST_MS);

  test('the first click on a cell moves nothing: a double click on the same point edits that cell', async () => {
    const target = cellOf(rows(page).nth(3), 10);
    const before = await target.boundingBox();
    const gridBefore = await page.getByTestId('schedule-grid').boundingBox();
    await target.click();
    expect(await target.boundingBox()).toEqual(before);
    expect(await page.getByTestId('schedule-grid').boundingBox()).toEqual(gridBefore);
    await page.mouse.dblclick(before!.x + before!.width / 2, before!.y + before!.height / 2);
    const editor = page.getByTestId('schedule-cell-editor');
    await editor.waitFor();
    expect(await rows(page).nth(3).getByTestId('schedule-cell-editor').count()).toBe(1);
    await page.keyboard.press('Escape');
    await editor.waitFor({ state: 'detached' });
  }, SLOW_TEST_MS);

  test('keys that move the selection out of the box scroll it back into view, below the sticky header', async () => {
    await page.setViewportSize({ width: 1000, height: 520 });
    try {
      const grid = page.getByTestId('schedule-grid');
      await expect.poll(() => grid.evaluate((g) => g.scrollHeight > g.clientHeight)).toBe(true);
      await cellOf(rows(page).first(), 3).click();
      /** Where the selected cell stands in the box's visible part, under the two header rows. */
      const selectedInView = () => grid.evaluate((g) => {
        const cell = g.querySelector('td[aria-selected="true"]')!.getBoundingClientRect();
        const box = g.getBoundingClientRect();
        // The header cells are sticky: their box is where the header shows.
        const head = g.querySelector('thead tr:last-child th')!.getBoundingClientRect();
        const bottom = box.top + g.clientTop + g.clientHeight;
        return { scrolled: g.scrollTop > 0, inView: cell.top >= head.bottom - 1.5 && cell.bottom <= bottom + 1.5 };
      });
      // Every step, not only the ends: at the first and last rows the browser's own clamping would show the cell.
      const count = await rows(page).count();
      for (const key of ['ArrowDown', 'ArrowUp']) {
        for (let i = 1; i < count; i++) {
          await page.keyboard.press(key);
          await expect.poll(async () => (await selectedInView()).inView).toBe(true);
        }
        if (key === 'ArrowDown') expect((await selectedInView()).scrolled).toBe(true);
      }
    } finally {
      await page.setViewportSize({ width: 1320, height: 860 });
    }
  }, SLOW_TEST_MS);

  test('a typed value left in the editor is guarded by a navigation and saved by itself', async () => {
    await cellOf(first, 11).click();
    await page.keyboard.type('Б');
    // No Enter, Tab or arrow: the sidebar link is the next thing clicked.
    await page.locator('#tour-nav-assignments').click();
    const guard = page.getByTestId('roster-unsaved-dialog');
    await guard.waitFor();
    await guard.getByRole('button', { name: 'Сохранить и уйти' }).click();
    await page.getByTestId('assignments-page').waitFor();
    expect(await storedDay(page, firstId, 11)).toBe('Б');

    await page.locator('#tour-nav-schedule').click();
    await cellOf(rows(page).first(), 12).click();
    await page.keyboard.type('О');
    // The automatic save runs 2.5 s after the last keystroke although the editor is still open.
    await expect.poll(() => storedDay(page, firstId, 12), { timeout: 8000 }).toBe('О');
    await page.reload();
    await rows(page).first().waitFor();
    expect(await cellOf(rows(page).first(), 12).textContent()).toBe('О');
  }, SLOW_TEST_MS);

  test('a reload right after typing raises the leave prompt', async () => {
    await cellOf(rows(page).first(), 13).click();
    await page.keyboard.type('2');
    // The typed text is pending as soon as the page has drawn the keystroke (no Enter was pressed).
    await expect.poll(() => saveButton(page).textContent(), { timeout: 2000 }).toBe('Сохранить (1)');
    let prompted = false;
    page.once('dialog', (d) => { prompted = d.type() === 'beforeunload'; void d.dismiss(); });
    await page.reload({ timeout: 3000 }).catch(() => {});
    expect(prompted).toBe(true);
    await page.keyboard.press('Escape');
  }, SLOW_TEST_MS);

  test('a group paste writes only the days the section owns: a day on another object stays there', async () => {
    await page.keyboard.press('Escape');
    const kitchen = page.locator('tr[data-testid="schedule-row"][data-section="ПИЩЕБЛОК"]');
    const cook = kitchen.first();
    const cookId = Number(await cook.getAttribute('data-worker'));
    await cellOf(cook, 20).click();
    await page.keyboard.type('1 = КОТЕЛЬНАЯ');
    await page.keyboard.press('Enter');
    const attached = page.locator(`tr[data-testid="schedule-row"][data-worker="${cookId}"][data-section="КОТЕЛЬНАЯ"]`);
    await attached.waitFor();

    const dialog = page.getByTestId('zarn-dialog');
    const answer = async (button: string) => {
      await dialog.getByRole('button', { name: button }).click();
      await expect.poll(() => dialog.getByRole('button', { name: button }).count()).toBe(0);
    };
    const other = kitchen.nth(1);
    await other.getByRole('button', { name: /^Действия:/ }).click();
    await page.getByRole('menuitem', { name: 'Копировать график' }).click();
    await answer('ОК');
    await page.getByRole('button', { name: 'Вставить график группе ПИЩЕБЛОК' }).click();
    await answer('Вставить');
    await answer('ОК');

    expect((await cellOf(cook, 20).textContent())?.trim()).toBe('—');
    expect((await cellOf(attached, 20).textContent())?.trim()).toBe('1');
    expect((await cellOf(cook, 21).textContent())?.trim()).toBe((await cellOf(other, 21).textContent())?.trim());
    await expect.poll(() => saveButton(page).textContent(), { timeout: 8000 }).toBe('✓ Сохранено');
    expect(await storedDay(page, cookId, 20)).toBe('1 = КОТЕЛЬНАЯ');
  }, SLOW_TEST_MS);

  test.each([['  3  ', '3'], ['1 ', '1']])('"%s" with Enter saves as "%s" and leaves nothing pending', async (typed, stored) => {
    await page.keyboard.press('Escape');
    await cellOf(rows(page).first(), 14).click();
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
    await expect.poll(() => saveButton(page).textContent(), { timeout: 8000 }).toBe('✓ Сохранено');
    expect(await storedDay(page, firstId, 14)).toBe(stored);
  }, SLOW_TEST_MS);
});
