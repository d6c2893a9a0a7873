// The timesheet as a clerk gets it in Chromium: the production calendar loaded without its service (the
// fallback is said), one person's month typed into the schedule grid, the timesheet computed from it, the
// form 0504421 downloaded and read back through LibreOffice, a frozen version whose form carries its number, and
// one overtime figure for a frozen month with holiday hours in the grid, the form and the archive's file.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { beforeAll, describe, expect, test } from 'vitest';
import { useAppSession, type AppPage } from './harness';
import { DOWNLOAD_DIR, answerDialog, catchDownload } from './calculatorHelpers';

const SLOW_TEST_MS = 240_000;
const app = useAppSession();
const NAME = 'Кузнецов Кузьма Кузьмич';

/** The spreadsheet's cells as LibreOffice reads them (CSV, UTF-8), row by row. */
function sheetRows(file: string): string[][] {
  const profile = mkdtempSync(path.join(tmpdir(), 'velort-lo-'));
  const outDir = path.join(DOWNLOAD_DIR, 'csv');
  try {
    execFileSync('soffice', [`-env:UserInstallation=file://${profile}`, '--headless', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', outDir, file], { stdio: 'pipe', timeout: 240_000 });
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  const text = readFileSync(path.join(outDir, `${path.basename(file).replace(/\.[^.]+$/, '')}.csv`), 'utf8');
  return text.split(/\r?\n/).map((line) => [...line.matchAll(/("([^"]|"")*"|[^,]*)(,|$)/g)].map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"'))).filter((r) => r.length > 1);
}

describe('timesheet in the browser', () => {
  let page: AppPage;

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/settings');
    await page.evaluate(() => sessionStorage.setItem('raznoryadka_shared_date', new Date(2025, 2, 15, 12).toISOString()));
  });

  test('without the calendar service the federal holidays are loaded and the user is told what is missing', async () => {
    const year = page.getByTestId('calendar-year-2025');
    await year.getByRole('button', { name: 'Обновить' }).click();
    const message = page.getByTestId('calendar-message');
    await expect.poll(() => message.textContent(), { timeout: 20_000 }).toContain('Перенесённые выходные дни в нём отсутствуют');
    expect(await message.textContent()).not.toContain('Успешно');
    await expect.poll(() => year.textContent()).toContain('14 праздников');
  }, SLOW_TEST_MS);

  test('a typed month becomes the timesheet and the downloaded form holds its hours', async () => {
    await page.goto(page.url().replace(/\/raznoryadka\/.*/, '/raznoryadka/workers'));
    await page.getByRole('button', { name: 'Добавить осужденного' }).click();
    const form = page.getByTestId('worker-form');
    await form.getByLabel('ФИО (полностью)').fill(NAME);
    await form.getByLabel('Место работы (объект)').fill('ПИЩЕБЛОК');
    await form.getByLabel('Должность').fill('Повар');
    const hire = form.getByLabel('Дата приема на работу');
    await hire.fill('');
    await hire.pressSequentially('01012025');
    await form.getByRole('button', { name: 'Сохранить' }).click();
    await form.waitFor({ state: 'detached' });
    const id = Number(await page.getByTestId('workers-table').getByTestId('worker-row').filter({ hasText: NAME }).first().getAttribute('data-worker'));

    // March 2025: a day shift on the 3rd, a night shift on the 4th (its tail on the 5th), sick on the 10th. The first
    // click goes straight to day 3, which also checks that it is the clicked cell that takes the typing.
    await page.locator('#tour-nav-schedule').click();
    const row = page.locator(`tr[data-testid="schedule-row"][data-worker="${id}"]`);
    await row.waitFor();
    await row.locator('td[data-cell$=":3"]').click();
    for (const key of ['1', 'Tab', '2', 'Tab']) await (key === 'Tab' ? page.keyboard.press(key) : page.keyboard.type(key));
    await row.locator('td[data-cell$=":10"]').click();
    await page.keyboard.type('б');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.getByTestId('schedule-save').textContent(), { timeout: 15_000 }).toBe('✓ Сохранено');

    await page.locator('#tour-nav-timesheet').click();
    await page.getByTestId('timesheet-dashboard').waitFor();
    await page.getByTestId('dashboard-year').getByText('2025').waitFor({ timeout: 2000 }).catch(async () => {
      // The dashboard opens on the current year; step back to 2025.
      while ((await page.getByTestId('dashboard-year').textContent()) !== '2025') await page.getByRole('button', { name: 'Предыдущий год' }).click();
    });
    await page.getByTestId('month-card-3').getByRole('button', { name: 'Открыть табель' }).click();
    const gridRow = page.getByTestId('timesheet-grid').locator('tr').filter({ hasText: NAME });
    await gridRow.waitFor();
    const col = (c: string) => gridRow.locator(`td[data-col="${c}"]`).textContent();
    // 11 + 4 + 7 hours; the norm: 21 weekdays of 8 hours, less the sick day, less 1 on 7 March (before 8 March).
    expect([await col('total'), await col('norm'), await col('night'), await col('overtime')]).toEqual(['22', '159', '7', '-137']);
    const day = (d: number) => gridRow.locator(`td[data-day="${d}"]`).textContent();
    expect([await day(3), await day(4), await day(5), await day(10), await day(11)]).toEqual(['11', '4/2', '7/5', 'Б', 'В']);

    const file = await catchDownload(page, () => page.getByRole('button', { name: 'Экспорт в Excel' }).click(), 'ts-');
    expect(file.name).toBe('Табель_3_2025_VLive.xls');
    const rows = sheetRows(file.file);
    const top = rows.findIndex((r) => r[0] === NAME);
    expect(top).toBeGreaterThan(0);
    const [upper, lower] = [rows[top], rows[top + 1]];
    expect([3, 4, 5].map((d) => upper[2 + d])).toEqual(['11', '4/2', '7/5']);
    expect([lower[2 + 10], lower[2 + 11], upper[2 + 10]]).toEqual(['Б', 'В', '']);
    expect(upper.slice(34, 40)).toEqual(['22', '159', '7', '', '', '-137']);
    expect(rows.find((r) => r[0] === 'Вид табеля:')?.[3]).toBe('0');
  }, SLOW_TEST_MS);

  test('freezing needs a title, numbers the versions, and a version\'s form shows its number', async () => {
    await page.getByRole('button', { name: 'Заморозить версию' }).click();
    expect(await answerDialog(page, 'ОК')).toContain('Введите название для снимка табеля!');
    const title = page.getByLabel('Название табеля для заморозки');
    await title.fill('Нулёвка');
    await page.getByRole('button', { name: 'Заморозить версию' }).click();
    await page.getByText('✅ Первичный снимок табеля («нулёвка») сохранен в архив версий!').waitFor();
    await title.fill('Табель за 20 число');
    await page.getByRole('button', { name: 'Заморозить версию' }).click();
    await page.getByText('✅ Корректировочный снимок табеля №1 сохранен в архив версий!').waitFor();

    await page.getByLabel('Версия табеля').selectOption({ label: 'Табель за 20 число (Версия 1) · Версия 1' });
    await page.getByTestId('timesheet-snapshot-banner').waitFor();
    const file = await catchDownload(page, () => page.getByRole('button', { name: 'Экспорт в Excel' }).click(), 'ts-');
    expect(file.name).toBe('Табель_3_2025_VSnapshot_1.xls');
    const rows = sheetRows(file.file);
    expect(rows.find((r) => r[0] === 'Вид табеля:')?.[3]).toBe('1');
    expect(rows.find((r) => r.includes('Номер корректировки'))?.[38]).toBe('1');
    // The calendar service cannot be reached here (no network): the browser reports the failed request itself.
    const expectedRefusal = (e: string) => /^Failed to load resource: net::ERR_/.test(e) || e.includes('https://isdayoff.ru/');
    expect(page.velortErrors.filter((e) => !expectedRefusal(e)).join('\n')).toBe('');
  }, SLOW_TEST_MS);

  test('a frozen month with holiday hours has one overtime: total − norm − holiday hours, in the grid, the form and the archive', async () => {
    // The 3rd (the day shift's 11 hours) becomes a holiday: the norm loses its 8 hours, 11 holiday hours are paid
    // apart. Overtime 22 − 151 − 11 = −140 (not 22 − 151 = −129).
    await page.locator('#tour-nav-schedule').click();
    await page.getByTestId('holiday-toggle-3').click();
    await expect.poll(() => page.getByTestId('holiday-toggle-3').getAttribute('aria-pressed')).toBe('true');
    await page.locator('#tour-nav-timesheet').click();
    await page.getByTestId('timesheet-dashboard').waitFor();
    while ((await page.getByTestId('dashboard-year').textContent()) !== '2025') await page.getByRole('button', { name: 'Предыдущий год' }).click();
    await page.getByTestId('month-card-3').getByRole('button', { name: 'Открыть табель' }).click();
    await page.getByTestId('timesheet-grid').locator('tr').filter({ hasText: NAME }).waitFor();
    await page.getByLabel('Название табеля для заморозки').fill('С праздником');
    await page.getByRole('button', { name: 'Заморозить версию' }).click();
    await page.getByText('✅ Корректировочный снимок табеля №2 сохранен в архив версий!').waitFor();
    await page.getByLabel('Версия табеля').selectOption({ label: 'С праздником (Версия 2) · Версия 2' });
    await page.getByTestId('timesheet-snapshot-banner').waitFor();

    const gridRow = page.getByTestId('timesheet-grid').locator('tr').filter({ hasText: NAME });
    expect(await gridRow.locator('td[data-col="holiday"]').textContent()).toBe('11');
    expect(await gridRow.locator('td[data-col="overtime"]').textContent()).toBe('-140');
    const form = await catchDownload(page, () => page.getByRole('button', { name: 'Экспорт в Excel' }).click(), 'ts-');
    const formRows = sheetRows(form.file);
    expect(formRows[formRows.findIndex((r) => r[0] === NAME)].slice(34, 40)).toEqual(['22', '151', '7', '', '11', '-140']);

    await page.goto(page.url().replace(/\/raznoryadka\/.*/, '/raznoryadka/archive'));
    await page.getByTestId(/^archive-entry-/).filter({ hasText: 'С праздником' }).getByTestId('archive-open').click();
    const view = page.getByTestId('archive-timesheet-view');
    expect(await view.locator('tbody tr').filter({ hasText: NAME }).locator('td').last().textContent()).toBe('-140');
    const archived = await catchDownload(page, () => view.getByRole('button', { name: 'Скачать этот табель' }).click(), 'ts-');
    const archiveRows = sheetRows(archived.file);
    expect(archiveRows[archiveRows.findIndex((r) => r[1] === NAME)][39]).toBe('-140');
  }, SLOW_TEST_MS);
});
