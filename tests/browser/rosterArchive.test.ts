// The archive and the server sync as a clerk meets them in Chromium: frozen versions listed by year and month,
// shown, downloaded and read back through LibreOffice, deleted; the frame's automatic sync against a stub backend
// on 127.0.0.1 (one item per record, orphans dropped), and no request at all inside the desktop program.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { startStubBackend, type StubBackend } from '../../ui/src/data/roster/sync/stubBackend';
import { DOWNLOAD_DIR, answerDialog, catchDownload } from './calculatorHelpers';
import { useAppSession, type AppPage } from './harness';

const SLOW_TEST_MS = 240_000;
const app = useAppSession();

/** The spreadsheet's cells as LibreOffice reads them (CSV, UTF-8), one text per row. */
function sheetText(file: string): string {
  const profile = mkdtempSync(path.join(tmpdir(), 'velort-lo-'));
  const outDir = path.join(DOWNLOAD_DIR, 'archive-csv');
  try {
    execFileSync('soffice', [`-env:UserInstallation=file://${profile}`, '--headless', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', outDir, file], { stdio: 'pipe', timeout: 240_000 });
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  return readFileSync(path.join(outDir, `${path.basename(file).replace(/\.[^.]+$/, '')}.csv`), 'utf8');
}

/** Writes records straight into the page's database (the app has opened it already). */
async function putRecords(page: Page, records: Record<string, unknown[]>): Promise<void> {
  await page.evaluate(async (byStore) => {
    const db = await new Promise<IDBDatabase>((resolve, reject) => {
      const req = indexedDB.open('ZidevidadirUD');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const tx = db.transaction(Object.keys(byStore), 'readwrite');
    for (const [store, list] of Object.entries(byStore)) for (const r of list) tx.objectStore(store).put(r);
    await new Promise<void>((resolve, reject) => { tx.oncomplete = () => resolve(); tx.onerror = () => reject(tx.error); });
    db.close();
  }, records);
}

const TIMESHEET_ROW = {
  workerId: 1, name: 'Иванов Иван Иванович', position: 'Повар', group: 'ПИЩЕБЛОК', status: 'Активен',
  dailyHours: { 1: '11/7', 2: 'В', 3: 'Б' }, totalHours: 27, nightHours: 7, normHours: 151.2, holidayHours: 0, overtimeHours: -124.2,
};

describe('archive of frozen versions', () => {
  let page: AppPage;

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/archive');
    await page.getByTestId('archive-page').waitFor();
    await putRecords(page, {
      timesheetSnapshots: [{ id: 1, year: 2026, month: 5, version: 0, name: 'Май (Версия 0)', createdAt: '2026-05-31T09:30:00.000Z', data: [TIMESHEET_ROW] }],
      scheduleSnapshots: [{
        id: 1, year: 2026, month: 5, version: 1, name: '1 (Корректировочный №1)', createdAt: '2026-04-28T08:00:00.000Z',
        data: {
          workers: [{ id: 1, name: 'Иванов Иван Иванович', workplace: 'ПИЩЕБЛОК', position: 'повар' }],
          schedules: { 1: { 1: '1', 2: '2', 3: 'В', 4: '11/7=11/7' } },
          holidays: [{ year: 2026, month: 5, day: 1, isHoliday: true }],
          instData: { institution: 'ФКУ ИК-7', okbiTitle: 'Начальник ОКБИ', okbiName: 'П.П. Петров' },
          compositionDate: '2026-04-28',
        },
      }],
    });
    await page.reload();
  });

  afterAll(() => page.context().close());

  test('is reached from the roster navigation and lists versions under year and month', async () => {
    await page.goto(app.url('/raznoryadka/workers'));
    await page.locator('#tour-nav-archive').click();
    await page.getByTestId('archive-page').waitFor();
    expect(page.url()).toMatch(/\/raznoryadka\/archive$/);
    await page.getByRole('tab', { name: 'Табели (1)' }).waitFor();
    await page.getByRole('tab', { name: 'Графики сменности (1)' }).waitFor();
    const list = page.getByTestId('archive-list');
    expect(await list.textContent()).toMatch(/2026 год.*МАЙ.*Май.*v0/s);
    await page.getByText('Выберите архивный табель слева').waitFor();
  });

  test('a frozen timesheet is shown and downloaded from its own rows', async () => {
    await page.getByTestId('archive-entry-1').getByTestId('archive-open').click();
    const view = page.getByTestId('archive-timesheet-view');
    await view.getByText('Снимок создан: 31 мая 2026 в', { exact: false }).waitFor();
    expect(await view.locator('tbody tr').first().textContent()).toContain('151,2');

    const { name, file } = await catchDownload(page, () => view.getByRole('button', { name: 'Скачать этот табель' }).click());
    expect(name).toBe('Табель_5_2026_Версия_0.xls');
    const text = sheetText(file);
    expect(text).toMatch(/1,Иванов Иван Иванович,Повар,11\/7/);
    expect(text).toContain('151.2');
    expect(text).toContain('Исполнитель бухгалтер:');
    expect(text).toContain('31.05.2026');
  }, SLOW_TEST_MS);

  test('a frozen schedule is shown and downloaded with its own profile, title and cells as text', async () => {
    await page.getByRole('tab', { name: /Графики сменности/ }).click();
    await page.getByTestId('archive-entry-1').getByTestId('archive-open').click();
    const view = page.getByTestId('archive-schedule-view');
    await view.getByText('КОРРЕКТИРОВКА №1').waitFor();
    await view.getByText('• Дата составления: 28.04.2026').waitFor();
    const cells = await view.locator('tbody tr').first().locator('td').allTextContents();
    expect(cells.slice(2, 7)).toEqual(['1', '2', 'В', '11/7', '—']);

    const { name, file } = await catchDownload(page, () => view.getByRole('button', { name: 'Скачать Excel' }).click());
    expect(name).toBe('График_сменности_5_2026_Версия_1.xls');
    const text = sheetText(file);
    expect(text).toContain('КОРРЕКТИРОВОЧНЫЙ ГРАФИК СМЕННОСТИ №1 НА МАЙ 2026 ГОДА');
    expect(text).toContain('П.П. Петров');
    expect(text).toContain('11/7');
  }, SLOW_TEST_MS);

  test('deleting asks first, then the list follows the store', async () => {
    await page.getByTestId('archive-entry-1').getByRole('button', { name: 'Удалить архив' }).click();
    expect(await answerDialog(page, 'Удалить')).toContain('Вы уверены, что хотите удалить этот архивный график?');
    await page.getByRole('tab', { name: 'Графики сменности (0)' }).waitFor();
    await page.getByText('У вас пока нет сохраненных графиков.', { exact: false }).waitFor();
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);
});

describe('server sync of the roster frame', () => {
  let stub: StubBackend;
  let context: BrowserContext;

  beforeAll(async () => { stub = await startStubBackend(); });
  afterAll(async () => { await context?.close(); await stub.close(); });

  /** A page whose backend calls reach the stub, as a site's calls reach its own backend. */
  async function pageWithBackend(desktop: boolean): Promise<Page> {
    context = await app.browser.newContext();
    if (desktop) await context.addInitScript(() => { (window as unknown as { velortHost: unknown }).velortHost = { invoke: async () => null, listen: () => () => {} }; });
    await context.route('**/api/raznoryadka/sync**', async (route) => {
      const url = new URL(route.request().url());
      await route.fulfill({ response: await route.fetch({ url: `${stub.origin}${url.pathname}${url.search}` }) });
    });
    const page = await context.newPage();
    await page.goto(app.url('/raznoryadka/archive'));
    await page.getByTestId('archive-page').waitFor();
    return page;
  }

  const queue = (createdAt: string, table: string, recordId: number, data: Record<string, unknown>) =>
    ({ table, operation: 'upsert', recordId, data: { ...data, id: recordId }, createdAt });

  test('pending changes go out once per record, without the rows of a missing worker', async () => {
    stub.requests.length = 0;
    const page = await pageWithBackend(false);
    await putRecords(page, {
      workers: [{ id: 5, name: 'Сидоров С. С.', position: 'пекарь' }],
      syncQueue: [
        queue('2026-05-01T10:00:00.000Z', 'workers', 5, { name: 'Сидоров С. С.', position: 'повар' }),
        queue('2026-05-01T10:01:00.000Z', 'workers', 5, { name: 'Сидоров С. С.', position: 'мойщик' }),
        queue('2026-05-01T10:02:00.000Z', 'workers', 5, { name: 'Сидоров С. С.', position: 'пекарь' }),
        queue('2026-05-01T10:03:00.000Z', 'schedules', 9, { workerId: 77, year: 2026, month: 5, days: { 1: '1' } }),
      ],
    });
    await expect.poll(() => stub.requests.filter((r) => r.method === 'POST').length, { timeout: 20_000 }).toBe(1);
    const items = (stub.requests.find((r) => r.method === 'POST')!.body as { items: unknown[] }).items;
    expect(items).toEqual([{ table: 'workers', cloudTable: 'raz_workers', operation: 'upsert', recordId: 5, cloudData: { id: 5, user_id: '', name: 'Сидоров С. С.', position: 'пекарь' } }]);
    await page.getByTestId('roster-sync-button').getByText('Синхронизировано').waitFor({ timeout: 10_000 });
    await context.close();
  }, SLOW_TEST_MS);

  test('inside the desktop program no request is ever made and the sync button is absent', async () => {
    stub.requests.length = 0;
    const page = await pageWithBackend(true);
    await putRecords(page, { syncQueue: [queue('2026-05-01T10:00:00.000Z', 'workers', 6, { name: 'Новиков Н. Н.' })] });
    await page.reload();
    await page.getByTestId('archive-page').waitFor();
    await page.waitForTimeout(4000);
    expect(stub.requests).toEqual([]);
    expect(await page.getByTestId('roster-sync-button').count()).toBe(0);
    await context.close();
  }, SLOW_TEST_MS);
});
