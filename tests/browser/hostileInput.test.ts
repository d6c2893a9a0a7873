// Files and records that once closed whole pages, in Chromium: a 2 MB workbook unpacking to 2.2 GB, a stock
// report of 19,990 rows, one damaged record in each store a page reads, and a backup of 2,000 people over two
// years with frozen versions, larger than the restore once took.
import { readFileSync, writeFileSync, mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { REPO_ROOT, useAppSession, waitForAppStart, type AppPage } from './harness';
import { answerDialog, catchDownload } from './calculatorHelpers';
import { chooseStockReport, reportWorkbook, tyl15Row } from './stockReports';
import { zipBomb } from './zipBomb';

const SLOW_TEST_MS = 280_000;
const app = useAppSession();
const WORK_DIR = path.join(REPO_ROOT, 'out', 'hostile-input-e2e');

/** Long main-thread tasks from now on, in milliseconds, as the page's own observer sees them. */
const watchLongTasks = (page: AppPage) => page.evaluate(() => {
  const w = window as unknown as { longTasks: number[] };
  w.longTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) w.longTasks.push(Math.round(e.duration)); }).observe({ type: 'longtask' });
});
const longTasks = (page: AppPage) => page.evaluate(() => (window as unknown as { longTasks: number[] }).longTasks);

/** Writes records into a store as another program would, past the program's own checks. */
const putRaw = (page: AppPage, store: string, records: unknown[]) => page.evaluate(({ store, records }) => new Promise<void>((resolve, reject) => {
  const open = indexedDB.open('ZidevidadirUD');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const tx = open.result.transaction(store, 'readwrite');
    for (const r of records) tx.objectStore(store).put(r);
    tx.oncomplete = () => { open.result.close(); resolve(); };
    tx.onerror = () => reject(tx.error);
  };
}), { store, records });

const countRaw = (page: AppPage, store: string) => page.evaluate((store) => new Promise<number>((resolve) => {
  const open = indexedDB.open('ZidevidadirUD');
  open.onsuccess = () => {
    const count = open.result.transaction(store).objectStore(store).count();
    count.onsuccess = () => { resolve(count.result); open.result.close(); };
  };
}), store);

describe('hostile input', () => {
  test('a 2 MB workbook unpacking to 2.2 GB is refused unread in the register, the stock import and a drop', async () => {
    const bomb = zipBomb();
    const bytes = readFileSync(bomb);
    expect(bytes.length).toBeLessThan(3 * 1024 * 1024);
    const page = await app.newPage('/raznoryadka/workers');
    await page.getByTestId('workers-page').waitFor();
    await page.getByTestId('workers-import-input').setInputFiles(bomb);
    expect(await answerDialog(page, 'ОК')).toMatch(/Сбой импорта! Файл слишком большой: в распакованном виде он занимает 2\s240 МБ\. Список осужденных занимает меньше 30 МБ\./);

    await page.goto(app.url('/raskladka/stock'));
    await waitForAppStart(page);
    await page.getByTestId('stock-import-zone').waitFor();
    await chooseStockReport(page, 'bomb.xlsx', bytes);
    const refusal = /Ошибка при чтении Excel файла\. В распакованном виде файл занимает 2\s240 МБ — это не отчет об остатках\./;
    expect(await answerDialog(page, 'ОК')).toMatch(refusal);

    // Dropped on the page's zone, as the window hands a dropped file to it.
    await page.evaluate((b64) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], 'bomb.xlsx'));
      document.querySelector('[data-testid="stock-import-zone"]')!.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes.toString('base64'));
    expect(await answerDialog(page, 'ОК')).toMatch(refusal);
    // One whose directory says its sheet is 1 MB: found out in the worker, before the parser unpacks it.
    await chooseStockReport(page, 'bomb-lying.xlsx', readFileSync(zipBomb(35, 1_048_576)));
    expect(await answerDialog(page, 'ОК')).toMatch(/Ошибка при чтении Excel файла\. Файл не является таблицей Excel или поврежден\./);
    // The page lives on and still answers.
    expect(await page.getByTestId('stock-import-zone').isVisible()).toBe(true);
    expect(await page.evaluate(() => 6 * 7)).toBe(42);
  }, SLOW_TEST_MS);

  test('a stock report of 19,990 rows previews with no task over 200 ms', async () => {
    const names = ['Сахар', 'Капуста белокочанная свежая (поздняя)', 'Рыбы мороженые: минтай', 'Неизвестный продукт'];
    const rows = [['Отчет об остатках продовольствия (форма ТЫЛ-15)'], ...Array.from({ length: 19_990 }, (_, i) => tyl15Row(`${names[i % 4]} ${i}`, 'тонн', (i % 50) / 10 + 0.1))];
    mkdirSync(WORK_DIR, { recursive: true });
    const file = path.join(WORK_DIR, 'ТЫЛ-15 19990.xlsx');
    writeFileSync(file, reportWorkbook('ТЫЛ-15', rows));
    const page = await app.newPage('/raskladka/stock');
    await page.getByTestId('stock-import-zone').waitFor();
    await expect.poll(() => page.locator('[data-stock-row]').count(), { timeout: 20_000 }).toBeGreaterThan(0);
    await watchLongTasks(page);
    // Chosen by its path, as the file dialog gives it (a buffer would be decoded on the page's thread by the driver).
    await page.getByTestId('stock-file-input').setInputFiles(file);
    const preview = page.getByTestId('stock-import-preview');
    await preview.waitFor({ timeout: 120_000 });
    expect(await preview.textContent()).toContain('строк: 19990');
    // Scrolled to the end and a product chosen by hand on the last row.
    const box = page.getByTestId('stock-import-rows');
    await box.evaluate((el) => { el.scrollTop = el.scrollHeight; });
    const last = preview.locator('[data-import-row="Неизвестный продукт 19987"]');
    await last.waitFor();
    await last.locator('select').selectOption({ label: 'Сахар (г)' });
    expect(await preview.locator('[data-import-row]').count()).toBeLessThan(100);
    await page.waitForTimeout(300);
    const tasks = await longTasks(page);
    expect(Math.max(0, ...tasks), `long tasks: ${tasks.join(', ')}`).toBeLessThanOrEqual(200);
  }, SLOW_TEST_MS);

  test('a register of 9,998 people imports with no task over 200 ms', async () => {
    mkdirSync(WORK_DIR, { recursive: true });
    const file = path.join(WORK_DIR, 'register 9998.xlsx');
    const people = Array.from({ length: 9_998 }, (_, i) => [i + 1, `Осужденный${i} Иван Петрович`, 'ХО', '158 ч.2', '3 г.', '01.01.2024', '01.01.2027', 'не состоит', 'Рабочий', 'хо', 1970 + (i % 40)]);
    writeFileSync(file, reportWorkbook('Список', [['№', 'Ф.И.О.', 'Место работы', 'Статья УК РФ', 'Срок', 'Начало срока', 'Конец срока', 'Профучет', 'Должность', '№ камеры', 'Год рождения'], ...people]));
    const page = await app.newPage('/raznoryadka/workers');
    await page.getByTestId('workers-page').waitFor();
    await watchLongTasks(page);
    await page.getByTestId('workers-import-input').setInputFiles(file);
    expect(await page.getByTestId('zarn-dialog').textContent({ timeout: 120_000 })).toContain('Успешно импортировано: 9998 чел.');
    await answerDialog(page, 'ОК');
    await page.waitForTimeout(500);
    const tasks = await longTasks(page);
    expect(Math.max(0, ...tasks), `long tasks: ${tasks.join(', ')}`).toBeLessThanOrEqual(200);
  }, SLOW_TEST_MS);

  test('one damaged record per store leaves every page open with one notice, and the notice removes them', async () => {
    const page = await app.newPage('/raznoryadka');
    await page.waitForLoadState('networkidle');
    await putRaw(page, 'workers', [
      { id: 1, name: 'Целый Ц. Ц.', position: 'Повар', workplace: 'ПИЩЕБЛОК', hireDate: '2026-01-10', isActive: true, status: 'Активен' },
      { id: 2, name: 'Битый Б. Б.', hireDate: { year: 2026 }, isActive: true, status: 'Активен' },
      { id: 'abc', name: 'Ключев К. К.', isActive: true },
    ]);
    const now = new Date();
    await putRaw(page, 'schedules', [
      { id: 1, workerId: 1, year: now.getFullYear(), month: now.getMonth() + 1, days: { 1: '1' } },
      { id: 2, workerId: 1, year: now.getFullYear(), month: now.getMonth() + 1, days: 'текст' },
      { id: 3, workerId: '1', year: now.getFullYear(), month: now.getMonth() + 1, days: { 2: null } },
    ]);
    await putRaw(page, 'timesheetSnapshots', [{ id: 90_001, year: 2026, month: 5, version: 1, name: 'Битый табель', createdAt: '2026-06-01T00:00:00.000Z', data: null }]);
    await putRaw(page, 'dishes', [{ id: 90_001, name: 'Каша битая', type: 'garnish', ingredients: [null] }]);
    await putRaw(page, 'savedWeeklyMenus', [{ id: 90_001, weekStartDate: '2026-06-01', weekEndDate: '2026-06-07', title: 'Битая неделя', menus: null }]);

    // Each page with what shows that it opened with the sound records.
    const pages: [string, string][] = [
      ['/raznoryadka', 'text=Разнарядка на сегодня'],
      ['/raznoryadka/workers', 'text=Целый Ц. Ц.'],
      ['/raznoryadka/schedule', 'text=Целый Ц. Ц.'],
      ['/raznoryadka/assignments', '[data-testid="assignments-page"]'],
      ['/raznoryadka/archive', '[data-testid="archive-list"]'],
      ['/raskladka/dishes', '[data-testid="mealplan-dish-grid"]'],
      ['/raskladka/menu/generator', '[data-testid="mealplan-menu-archive"]'],
    ];
    mkdirSync(WORK_DIR, { recursive: true });
    for (const [route, shown] of pages) {
      await page.goto(app.url(route));
      await waitForAppStart(page);
      const notice = page.getByTestId('set-aside-notice');
      await notice.waitFor({ timeout: 30_000 });
      await page.locator(shown).first().waitFor({ timeout: 30_000 });
      expect(await page.getByText('Не удалось открыть раздел').count(), route).toBe(0);
      expect(await notice.textContent(), route).toContain('Некоторые записи повреждены и не показаны');
      await page.screenshot({ path: path.join(WORK_DIR, `set-aside${route.replace(/\//g, '_')}.png`) });
    }
    const notice = page.getByTestId('set-aside-notice');
    expect(await notice.textContent()).toContain('«Сохраненные недели меню», запись 90001: поле «menus» должно быть объектом «норма → дни»');
    // Nothing was deleted by reading; the notice's button removes what it named.
    expect(await countRaw(page, 'workers')).toBe(3);
    await page.getByTestId('set-aside-remove').click();
    await answerDialog(page, 'Удалить');
    await notice.waitFor({ state: 'detached' });
    expect(await countRaw(page, 'savedWeeklyMenus')).toBe(0);
  }, SLOW_TEST_MS);

  test('a backup of 2,000 people over 24 months with 12 frozen versions restores, and the program writes it compactly', async () => {
    const workers = Array.from({ length: 2000 }, (_, i) => ({
      id: i + 1, name: `Осужденный ${i + 1} Тестович`, position: 'Рабочий', workplace: 'ХО', hireDate: '2024-01-01',
      isActive: true, status: 'Активен', birthYear: 1980 + (i % 30), weeklyHours: 40, crimeArticle: '158 ч.2', term: '3 г.',
      termStart: '01.01.2023', termEnd: '01.01.2027', category: 'не состоит', cellNumber: 'хо', notes: 'без замечаний',
    }));
    const monthDays = Object.fromEntries(Array.from({ length: 31 }, (_, d) => [String(d + 1), d % 4 === 3 ? 'В' : '1']));
    const schedules = [];
    for (let m = 0; m < 24; m++) for (const w of workers) schedules.push({ id: schedules.length + 1, workerId: w.id, year: 2024 + Math.floor(m / 12), month: (m % 12) + 1, days: monthDays });
    const scheduleSnapshots = Array.from({ length: 12 }, (_, v) => ({
      id: v + 1, year: 2025, month: v + 1, version: 1, name: `Версия ${v + 1}`, createdAt: '2025-12-31T10:00:00.000Z',
      data: { schedules: Object.fromEntries(workers.map((w) => [String(w.id), monthDays])), workers, holidays: [], instData: {} },
    }));
    const backup = { workers, shiftRules: [{ id: 1, code: '1', totalHours: 11, nightHours: 0, weekendHours: 11 }], schedules, holidays: [], timesheetSnapshots: [], scheduleSnapshots, version: 1, exportedAt: '2026-01-01T00:00:00.000Z' };
    mkdirSync(WORK_DIR, { recursive: true });
    // Indented, as earlier versions wrote it: larger than the 64 MB the restore used to take.
    const file = path.join(WORK_DIR, 'backup_2000.json');
    writeFileSync(file, JSON.stringify(backup, null, 2));
    expect(statSync(file).size).toBeGreaterThan(64 * 1024 * 1024);

    const page = await app.newPage('/raznoryadka/settings');
    await page.getByTestId('backup-section').waitFor();
    await page.getByTestId('backup-file').setInputFiles(file);
    await answerDialog(page, 'Восстановить');
    await expect.poll(() => page.getByTestId('zarn-dialog').textContent(), { timeout: 240_000 }).toContain('База данных успешно восстановлена!');
    await answerDialog(page, 'ОК');
    expect(await countRaw(page, 'workers')).toBe(2000);
    expect(await countRaw(page, 'schedules')).toBe(48_000);
    expect(await countRaw(page, 'scheduleSnapshots')).toBe(12);

    // The program's own backup of the same data: no indentation, and it restores too.
    const written = await catchDownload(page, () => page.getByRole('button', { name: 'Создать резервную копию' }).click(), 'backup-');
    const text = readFileSync(written.file, 'utf8');
    expect(text.includes('\n')).toBe(false);
    expect(text.length).toBeLessThan(statSync(file).size * 0.7);
    await page.getByTestId('backup-file').setInputFiles(written.file);
    await answerDialog(page, 'Восстановить');
    await expect.poll(() => page.getByTestId('zarn-dialog').textContent(), { timeout: 240_000 }).toContain('База данных успешно восстановлена!');
    await answerDialog(page, 'ОК');
    expect(await countRaw(page, 'schedules')).toBe(48_000);
  }, SLOW_TEST_MS);
});
