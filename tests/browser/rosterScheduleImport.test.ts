// A month schedule imported from a workbook in Chromium: a hostile file is refused and changes nothing, a real
// one is previewed (the people matched, the row matched to nobody, the record it re-activates, the values it
// leaves out), cancelling writes nothing, confirming fills the grid of the month named in the file, and the
// schedule document downloaded afterwards carries the imported codes as text (read back through LibreOffice).
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import * as XLSX from '@e965/xlsx';
import { beforeAll, describe, expect, test } from 'vitest';
import { REPO_ROOT, useAppSession, type AppPage } from './harness';
import { addWorker } from './rosterHelpers';
import { answerDialog, catchDownload } from './calculatorHelpers';
import { convertToPdf, pdfPages, sheetRows } from './libreOffice';

const SLOW_TEST_MS = 240_000;
const app = useAppSession();
const WORK_DIR = path.join(REPO_ROOT, 'out', 'schedule-import-e2e');
const COOK = 'Иванов Иван Иванович';
const STOKER = 'Петров Пётр Петрович';

/** A workbook as institutions keep their schedules: a title naming the month, a header of days, people, totals. */
function scheduleWorkbook(file: string, rows: (string | number)[][]): string {
  const wb = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet(rows), 'Июнь');
  mkdirSync(WORK_DIR, { recursive: true });
  const out = path.join(WORK_DIR, file);
  writeFileSync(out, XLSX.write(wb, { bookType: 'xlsx', type: 'buffer' }) as Buffer);
  return out;
}
const days = (n: number, f: (d: number) => string | number) => Array.from({ length: n }, (_, i) => f(i + 1));


const storedSchedules = (page: AppPage) => page.evaluate(() => new Promise<number>((resolve, reject) => {
  const open = indexedDB.open('ZidevidadirUD');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const count = open.result.transaction('schedules').objectStore('schedules').count();
    count.onsuccess = () => { resolve(count.result); open.result.close(); };
  };
}));

describe('schedule import in the browser', () => {
  let page: AppPage;
  const ids: Record<string, number> = {};

  beforeAll(async () => {
    page = await app.newPage('/raznoryadka/workers');
    // The page shows March 2026; the file names June 2026.
    await page.evaluate(() => sessionStorage.setItem('raznoryadka_shared_date', new Date(2026, 2, 15, 12).toISOString()));
    await page.reload();
    await page.getByTestId('workers-page').waitFor();
    ids.cook = await addWorker(page, COOK, 'ПИЩЕБЛОК', 'Повар', '01012026');
    ids.stoker = await addWorker(page, STOKER, 'КОТЕЛЬНАЯ', 'Машинист кочегар', '01012026');
  }, SLOW_TEST_MS);

  test('a workbook without a schedule and a file that is no workbook are refused; nothing is written', async () => {
    await page.locator('#tour-nav-schedule').click();
    await page.getByTestId('schedule-page').waitFor();
    const before = await storedSchedules(page);
    const dialog = page.getByTestId('schedule-import-dialog');
    await page.getByTestId('schedule-import').click();
    await dialog.getByText('Как работает импорт графиков из Excel?').waitFor();

    const fewDays = scheduleWorkbook('few-days.xlsx', [['ФИО', ...days(14, (d) => d)], [COOK, ...days(14, () => '1')]]);
    await page.getByTestId('schedule-import-input').setInputFiles(fewDays);
    const refusal = await answerDialog(page, 'ОК');
    expect(refusal).toContain('Ошибка импорта: не найден лист с графиком смен.');
    expect(refusal).toContain('- "Июнь": макс. колонок дней в строке = 14');

    const notAWorkbook = path.join(WORK_DIR, 'not-a-workbook.xlsx');
    writeFileSync(notAWorkbook, 'PK\u0003\u0004 <script>alert(1)</script>');
    await page.getByTestId('schedule-import-input').setInputFiles(notAWorkbook);
    expect(await answerDialog(page, 'ОК')).toContain('Ошибка импорта графика из Excel!');
    expect(await storedSchedules(page)).toBe(before);
    await dialog.getByRole('button', { name: 'Отмена' }).click();
  }, SLOW_TEST_MS);

  test('the preview shows what the import would do; cancelling writes nothing, confirming fills June', async () => {
    const file = scheduleWorkbook('june.xlsx', [
      ['ГРАФИК ИЮНЬ 2026'],
      [],
      ['№', 'Ф.И.О.', ...days(30, (d) => `${String(d).padStart(2, '0')}.06`)],
      [1, 'Иванов И.И.', '1', '11/7', '-', 'П', 'Х', '2', '=HYPERLINK("x")', ...days(23, () => '1')],
      [2, 'Петров', 'В', '3', '3'],
      [3, 'Ким К.К.', '1', '1'],
      ['', 'ИТОГО: 3 чел.'],
    ]);
    const before = await storedSchedules(page);
    await page.getByTestId('schedule-import').click();
    await page.getByTestId('schedule-import-input').setInputFiles(file);
    const preview = page.getByTestId('schedule-import-preview');
    await preview.waitFor();
    expect(await preview.textContent()).toContain('Месяц: Июнь 2026 (указан в файле)');
    const matched = await page.getByTestId('schedule-import-matched').locator('tbody tr').allTextContents();
    expect(matched).toEqual([`4Иванов И.И.${COOK}27`]);
    // A surname alone waits for the clerk's pick.
    const choices = page.getByTestId('schedule-import-choices');
    expect(await choices.getByTestId('schedule-import-choice-row').allTextContents()).toEqual([expect.stringMatching(/^5Петровнайден только по фамилии/)]);
    expect(await page.getByTestId('schedule-import-unmatched').textContent()).toContain('строка 6: «Ким К.К.»');
    expect(await page.getByTestId('schedule-import-rejected').textContent()).toContain('строка 4, 7 число: «=HYPERLINK("X")»');

    await page.getByTestId('schedule-import-dialog').getByRole('button', { name: 'Отмена' }).click();
    expect(await storedSchedules(page)).toBe(before);

    await page.getByTestId('schedule-import').click();
    await page.getByTestId('schedule-import-input').setInputFiles(file);
    await page.getByLabel('Строка 5: к кому записать').selectOption({ label: STOKER });
    await page.getByTestId('schedule-import-confirm').click();
    expect(await answerDialog(page, 'ОК')).toContain('Импортирован график для 2 осужденных за 6.2026.');
    expect(await page.evaluate(() => sessionStorage.getItem('raznoryadka_shared_date'))).toMatch(/^2026-06-/);

    const row = page.locator(`tr[data-testid="schedule-row"][data-worker="${ids.cook}"]`);
    await expect.poll(() => row.locator('td[data-cell]').evaluateAll((tds) => tds.slice(0, 8).map((td) => (td.textContent ?? '').trim()))).toEqual(['1', '11/7', 'В', '', '', '2', '', '1']);
    const stoker = page.locator(`tr[data-testid="schedule-row"][data-worker="${ids.stoker}"]`);
    expect(await stoker.locator('td[data-cell]').evaluateAll((tds) => tds.slice(0, 3).map((td) => (td.textContent ?? '').trim()))).toEqual(['В', '3', '3']);
  }, SLOW_TEST_MS);

  test('the schedule document of the imported month keeps its codes as text', async () => {
    await page.getByTestId('schedule-excel').click();
    const dialog = page.getByTestId('schedule-document-dialog');
    await dialog.getByText('Экспорт графика в Excel').waitFor();
    const download = await catchDownload(page, () => dialog.getByRole('button', { name: 'Скачать Excel' }).click(), 'sched-');
    expect(download.name).toBe('График_6_2026.xls');
    const rows = sheetRows(download.file);
    expect(rows.some((r) => r[0] === 'ГРАФИК СМЕННОСТИ ДЛЯ ОСУЖДЕННЫХ НА ИЮНЬ 2026 ГОДА')).toBe(true);
    const cook = rows.find((r) => r[0] === COOK)!;
    expect(cook.slice(1, 9)).toEqual(['ПИЩЕБЛОК', 'Повар', '1', '11/7', 'В', '', '', '2']);
    expect(rows.find((r) => r[0] === 'ФИО')?.slice(3, 5)).toEqual(['ПН 1', 'ВТ 2']);
    // It prints as one landscape page.
    const pages = pdfPages(convertToPdf(download.file, path.join(WORK_DIR, 'pdf')));
    expect(pages).toHaveLength(1);
    expect(pages[0]!.width).toBeGreaterThan(pages[0]!.height);
    // The refused file of the first test is logged with its reason; nothing else may be.
    expect(page.velortErrors.filter((e) => !e.startsWith('[schedule] Файл графика не прочитан:')).join('\n')).toBe('');
  }, SLOW_TEST_MS);

  test('rows that could belong to a namesake wait for the clerk and write nothing by default', async () => {
    const sidorov = 'Сидоров Сидор Сидорович';
    await page.locator('#tour-nav-workers').click();
    await page.getByTestId('workers-page').waitFor();
    ids.sidorov = await addWorker(page, sidorov, 'ПИЩЕБЛОК', 'Повар', '01012026');
    await page.locator('#tour-nav-schedule').click();
    await page.getByTestId('schedule-page').waitFor();
    const file = scheduleWorkbook('namesakes.xlsx', [
      ['ГРАФИК ИЮЛЬ 2026'],
      ['ФИО', ...days(31, (d) => d)],
      [COOK, ...days(31, () => '1')],
      ['Иванов Петр Сергеевич', ...days(31, () => 'Б')],
      ['Сидоров С. С.', ...days(31, () => '2')],
      ['Сидоров', ...days(31, () => 'О')],
    ]);
    const before = await storedSchedules(page);
    await page.getByTestId('schedule-import').click();
    await page.getByTestId('schedule-import-input').setInputFiles(file);
    await page.getByTestId('schedule-import-preview').waitFor();
    const rows = await page.getByTestId('schedule-import-choice-row').allTextContents();
    expect(rows).toEqual([
      expect.stringMatching(/^3Иванов Иван Ивановична этого человека приходится несколько строк файла.*Пропустить строку.*0$/),
      expect.stringMatching(/^4Иванов Петр Сергеевичимя или инициалы не совпадают с записью справочника/),
      expect.stringMatching(/^5Сидоров С\. С\.на этого человека приходится несколько строк файла/),
      expect.stringMatching(/^6Сидоровнайден только по фамилии/),
    ]);
    expect(await page.getByTestId('schedule-import-preview').textContent()).toContain('Найдены в справочнике: 0');
    // By default every one of them is skipped: there is nothing to import.
    expect(await page.getByTestId('schedule-import-confirm').isDisabled()).toBe(true);

    // The clerk gives the full name's row to Ivanov and the initials' row to Sidorov; the other two stay skipped.
    await page.getByLabel('Строка 3: к кому записать').selectOption({ label: COOK });
    await page.getByLabel('Строка 5: к кому записать').selectOption({ label: sidorov });
    await page.getByTestId('schedule-import-confirm').click();
    expect(await answerDialog(page, 'ОК')).toContain('Импортирован график для 2 осужденных за 7.2026.');
    expect(await storedSchedules(page)).toBe(before + 2);
    const cells = (id: number) => page.locator(`tr[data-testid="schedule-row"][data-worker="${id}"] td[data-cell]`)
      .evaluateAll((tds) => [...new Set(tds.map((td) => (td.textContent ?? '').trim()))]);
    await expect.poll(() => cells(ids.cook!)).toEqual(['1']);
    expect(await cells(ids.sidorov!)).toEqual(['2']);
  }, SLOW_TEST_MS);
});
