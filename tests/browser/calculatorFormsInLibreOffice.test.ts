// The two spreadsheet forms as the screen writes them, opened where the user opens them: LibreOffice Calc
// converts each to PDF; the pages must be landscape A4 with every column on the first page (the sample's
// compensation form on at most two pages, its deduction form on one), and names that look like formulas
// must print as typed.
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { useAppSession, type AppPage } from './harness';
import { DOWNLOAD_DIR, catchDownload, shownTotals } from './calculatorHelpers';
import { convertToPdf, pdfPages, pdfText, renderPage } from './libreOffice';

const SLOW_TEST_MS = 420_000;
const A4_LANDSCAPE = { width: 841.9, height: 595.3 };

const app = useAppSession();

/** Saves one form through its summary card's "Excel" button and converts it to PDF. */
async function downloadForm(page: AppPage, key: 'comp' | 'ded', prefix: string) {
  const button = page.getByTestId('summary-cards').getByRole('button', { name: 'Excel' }).nth(key === 'comp' ? 0 : 1);
  const file = await catchDownload(page, () => button.click(), prefix);
  expect(file.name).toBe(key === 'comp' ? 'Spravka_Kompensaciya.xls' : 'Spravka_Uderzhanie.xls');
  return convertToPdf(file.file, path.join(DOWNLOAD_DIR, 'pdf'));
}

/** Figures as LibreOffice prints them: a decimal point or comma, depending on its locale. */
const figure = (x: number) => new RegExp((Math.round(x * 100) / 100).toFixed(2).replace('.', '[.,]'));
const flat = (text: string) => text.replace(/\s+/g, ' ');

describe('calculator forms in LibreOffice', () => {
  let page: AppPage;

  test('the sample forms print landscape with every column across the page', async () => {
    page = await app.newPage('/calc');
    await page.getByRole('button', { name: '✨ Образец (3 сек)' }).click();
    await page.getByTestId('sample-note').waitFor();
    const totals = await shownTotals(page);
    expect(totals.comp).toBeGreaterThan(0);
    const comp = await downloadForm(page, 'comp', 'sample-');
    // Dismissal on negative grounds: the whole wear of the sample's issued items is deducted.
    await page.getByLabel('Основание увольнения / перевода').selectOption('B');
    const ded = await downloadForm(page, 'ded', 'sample-');

    for (const [pdf, maxPages, columns] of [[comp, 2, 8], [ded, 1, 9]] as const) {
      const pages = pdfPages(pdf);
      expect(pages.length).toBeGreaterThanOrEqual(1);
      expect(pages.length).toBeLessThanOrEqual(maxPages);
      for (const size of pages) {
        expect(size.width).toBeCloseTo(A4_LANDSCAPE.width, 0);
        expect(size.height).toBeCloseTo(A4_LANDSCAPE.height, 0);
      }
      // The column-number row, every "Графа" on the first page.
      const numbers = Array.from({ length: columns }, (_, i) => i + 1).join('\\s+');
      expect(pdfText(pdf, 1)).toMatch(new RegExp(`^\\s*${numbers}\\s*$`, 'm'));
      renderPage(pdf, 1);
    }
    const compText = flat(pdfText(comp));
    expect(compText).toContain('на выплату денежной компенсации вместо положенных предметов');
    expect(compText).toMatch(/Итого:/);
    expect(compText).toMatch(/Сумма к выплате: [а-я ]+ руб\. \d\d коп\./);
    expect(flat(pdfText(ded))).toMatch(figure(4800));
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);

  test('names that look like formulas stay text in both forms', async () => {
    await page.getByLabel('ФИО сотрудника').fill('=1+1');
    await page.getByTestId('employee-block').getByLabel('Звание').fill('=HYPERLINK("http://example.org","Открыть")');
    for (const pdf of [await downloadForm(page, 'ded', 'formulas-'), await downloadForm(page, 'comp', 'formulas-')]) {
      const text = flat(pdfText(pdf));
      expect(text).toContain('=1+1');
      expect(text).toContain('=HYPERLINK("http://example.org","Открыть")');
    }
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);
});
