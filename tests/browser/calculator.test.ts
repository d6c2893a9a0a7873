// The calculator as a user works with it in Chromium: a calculation from an empty form, its totals
// against the engine's own tool, the draft and the archive across a reload, editing a record, all four
// documents, and the sample.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { strFromU8, unzipSync } from 'fflate';
import { useAppSession, type AppPage } from './harness';
import { amountOf, answerDialog, catchDownload, cliCalculate, readStorage, shownTotals } from './calculatorHelpers';

// Real Chromium on a shared, busy machine: generous per-test time.
const SLOW_TEST_MS = 180_000;

const app = useAppSession();

const FIO = 'Кузнецов Павел Андреевич';
const periods = [
  { start: '2018-03-01', end: '2021-06-30', norm: 3 },
  { start: '2021-07-01', end: '2024-05-31', norm: 2, withWeapon: true },
];
const issued: Record<string, [string, number]> = {
  m_kitel: ['Китель', 4],
  m_bruki: ['Брюки (в т.ч. летние)', 2],
  m_polubotinki: ['Полуботинки (туфли)', 5],
  m_kurtka_zim: ['Куртка зимняя', 2],
  m_rubashka: ['Рубашка (с длинным или корот. рукавом, белая или серая)', 3],
};
const customPrices = { m_kurtka_zim: 5200 };

function expectedFor(itemTotals: Record<string, number>) {
  return cliCalculate({
    periods, gender: 'M', climateZone: '2', itemTotals, customPrices, dismissalGroup: 'V', dismissalDate: '2024-05-31',
  });
}

async function expectTotals(page: AppPage, itemTotals: Record<string, number>) {
  const expected = expectedFor(itemTotals);
  await expect.poll(async () => (await shownTotals(page)).comp).toBeCloseTo(expected.totalComp, 2);
  const shown = await shownTotals(page);
  expect(shown.ded).toBeCloseTo(expected.totalDed, 2);
  expect(shown.balance).toBeCloseTo(Math.abs(expected.finalBalance), 2);
  return expected;
}

const dateText = (iso: string) => iso.split('-').reverse().join('.');

describe('calculator in the browser', () => {
  let page: AppPage;
  const totals: Record<string, number> = Object.fromEntries(Object.entries(issued).map(([id, [, n]]) => [id, n]));

  test('a calculation entered from an empty form shows the totals the engine computes', async () => {
    page = await app.newPage('/calc');
    await page.getByTestId('calculator-screen').waitFor();
    await expect.poll(() => page.title()).toBe('Калькулятор вещевого имущества ЗАРН — Расчет компенсации и удержания');
    expect(await page.getByTestId('total-comp').textContent()).toMatch(/^0,00/);
    expect(await page.getByText('Ожидает расчета').count()).toBe(3);

    await page.getByLabel('ФИО сотрудника').fill(FIO);
    await page.getByTestId('employee-block').getByLabel('Звание').fill('старший прапорщик внутренней службы');
    await page.getByLabel('Начало периода 1').fill(dateText(periods[0]!.start));
    await page.getByLabel('Конец периода 1').fill(dateText(periods[0]!.end));
    await page.getByLabel('Норма периода 1').selectOption('3');
    await page.getByRole('button', { name: 'Добавить период службы' }).click();
    // The new period starts the day after the last one ended and takes its norm.
    expect(await page.getByLabel('Начало периода 2').inputValue()).toBe('01.07.2021');
    expect(await page.getByLabel('Норма периода 2').inputValue()).toBe('3');
    await page.getByLabel('Конец периода 2').fill(dateText(periods[1]!.end));
    await page.getByLabel('Норма периода 2').selectOption('2');
    await page.getByTestId('period-2').getByText('Служба с оружием / подразделение охраны').click();
    await expect.poll(() => page.getByTestId('service-length').textContent()).toBe('Выслуга: 6 лет 3 месяца');

    for (const [, [name, n]] of Object.entries(issued)) {
      await page.getByLabel(`Всего выдано: ${name}`, { exact: true }).fill(String(n));
    }
    await page.getByLabel('Цена бух.: Куртка зимняя', { exact: true }).fill('5200');

    await page.getByRole('button', { name: /Выполнить расчет/ }).click();
    await page.getByTestId('lock-banner').waitFor();
    const expected = await expectTotals(page, totals);
    expect(expected.totalDed).toBeGreaterThan(0);
    expect(await page.getByTestId('balance-badge').textContent()).toBe(expected.finalBalance >= 0 ? 'К выплате' : 'К удержанию');
    expect(await page.getByTestId('results-section').isVisible()).toBe(true);
    // Quantities are fixed once the calculation is locked.
    expect(await page.getByLabel('Всего выдано: Китель', { exact: true }).isDisabled()).toBe(true);
  }, SLOW_TEST_MS);

  test('after a reload the draft and the archive record are there', async () => {
    await page.reload();
    await page.getByTestId('calculator-screen').waitFor();
    expect(await page.getByLabel('ФИО сотрудника').inputValue()).toBe(FIO);
    expect(await page.getByLabel('Конец периода 2').inputValue()).toBe('31.05.2024');
    await expectTotals(page, totals);
    const records = page.getByTestId('archive-record');
    expect(await records.count()).toBe(1);
    expect(await records.first().textContent()).toContain(FIO);
    const archive = JSON.parse((await readStorage(page, 'zarn_calc_offline_archive'))!);
    expect(archive[0]).toMatchObject({ employee_fio: FIO, dism_date: '2024-05-31', item_totals: totals });
  }, SLOW_TEST_MS);

  test('a record loads into a new form, and its quantities can be edited and saved', async () => {
    await page.getByRole('button', { name: '➕ Новый расчет' }).click();
    expect(await page.getByLabel('ФИО сотрудника').inputValue()).toBe('');
    expect(await readStorage(page, 'zarn_calc_draft')).toBeNull();

    await page.getByTestId('archive-record').getByTitle('Загрузить расчет').click();
    expect(await answerDialog(page, 'Загрузить')).toContain(`Загрузить расчет для ${FIO}?`);
    expect(await page.getByLabel('ФИО сотрудника').inputValue()).toBe(FIO);
    await expectTotals(page, totals);

    await page.getByRole('button', { name: `Редактировать ${FIO}` }).click();
    await page.getByTestId('edit-banner').waitFor();
    await page.getByLabel('Всего выдано: Брюки (в т.ч. летние)', { exact: true }).fill('6');
    totals.m_bruki = 6;
    await expectTotals(page, totals);
    await page.getByRole('button', { name: 'Сохранить 💾' }).click();
    expect(await answerDialog(page, 'ОК')).toContain('Изменения в количестве предметов успешно сохранены локально!');
    await page.getByTestId('lock-banner').waitFor();
    const archive = JSON.parse((await readStorage(page, 'zarn_calc_offline_archive'))!);
    expect(archive).toHaveLength(1);
    expect(archive[0].item_totals.m_bruki).toBe(6);
  }, SLOW_TEST_MS);

  test('the two forms, the request and the certificate download as files with the right figures', async () => {
    const expected = expectedFor(totals);
    const money = (x: number) => (Math.round(x * 100) / 100).toFixed(2).replace('.', ',');

    const comp = await catchDownload(page, () => page.getByTestId('summary-cards').getByRole('button', { name: 'Excel' }).first().click());
    expect(comp.name).toBe('Spravka_Kompensaciya.xls');
    // The forms are Excel 97-2003 workbooks (their pages and figures are checked in LibreOffice in
    // calculatorFormsInLibreOffice.test.ts): a compound file whose string table holds the name.
    const compBytes = readFileSync(comp.file);
    expect(compBytes.subarray(0, 8).toString('hex')).toBe('d0cf11e0a1b11ae1');
    expect(compBytes.includes(Buffer.from(FIO, 'utf16le'))).toBe(true);

    const ded = await catchDownload(page, () => page.getByTestId('summary-cards').getByRole('button', { name: 'Excel' }).nth(1).click());
    expect(ded.name).toBe('Spravka_Uderzhanie.xls');
    expect(readFileSync(ded.file).includes(Buffer.from('Куртка зимняя', 'utf16le'))).toBe(true);

    // Printing twice goes through the one hidden frame.
    await page.evaluate(() => { window.print = () => {}; });
    await page.getByTestId('summary-cards').getByRole('button', { name: 'Печать / PDF' }).first().click();
    await page.getByTestId('summary-cards').getByRole('button', { name: 'Печать / PDF' }).nth(1).click();
    expect(await page.locator('#zarn-global-print-iframe').count()).toBe(1);

    await page.getByRole('button', { name: 'Посмотреть бланк' }).click();
    const preview = page.getByTestId('document-preview');
    await preview.waitFor();
    expect(await preview.getByRole('tab').count()).toBe(2);
    const docx = await catchDownload(page, () => preview.getByRole('button', { name: 'Word (.docx)' }).click());
    expect(docx.name).toBe('Рапорт_на_компенсацию.docx');
    const documentXml = strFromU8(unzipSync(readFileSync(docx.file))['word/document.xml']!);
    expect(documentXml).toContain('РАПОРТ');
    expect(documentXml).toContain(money(expected.finalBalance));
    await preview.getByRole('button', { name: 'Закрыть' }).first().click();

    // A transfer: the calculate button asks for the certificate's data, then the preview offers the workbook.
    await page.getByLabel('Основание увольнения / перевода').selectOption('T');
    await page.getByRole('button', { name: /Обновить расчет/ }).click();
    const dialog = page.getByTestId('certificate-dialog');
    await dialog.waitFor();
    await dialog.getByLabel('Должность (в дательном падеже, кому?)').fill('старшему инспектору ОКБ ИХО');
    await dialog.getByLabel('Зам. начальника подразделения (Инициалы, фамилия)').fill('И.С. Белов');
    await dialog.getByRole('button', { name: 'Сгенерировать Аттестат' }).click();
    await preview.waitFor();
    expect(await preview.textContent()).toContain('📄 Бланк вещевого аттестата готов');
    const xlsx = await catchDownload(page, () => preview.getByRole('button', { name: 'Скачать Excel' }).click());
    expect(xlsx.name).toBe(`Вещевой_Аттестат_${FIO}.xlsx`);
    const sheetXml = Object.entries(unzipSync(readFileSync(xlsx.file)))
      .filter(([name]) => name.startsWith('xl/'))
      .map(([, bytes]) => strFromU8(bytes))
      .join('');
    expect(sheetXml).toContain('АТТЕСТАТ');
    expect(sheetXml).toContain('старшему инспектору ОКБ ИХО');
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);

  test('the sample button and /calc?sample=true give the locked sample', async () => {
    const fresh = await app.newPage('/calc');
    await fresh.getByRole('button', { name: '✨ Образец (3 сек)' }).click();
    await fresh.getByTestId('sample-note').waitFor();
    await fresh.getByTestId('lock-banner').waitFor();
    expect(await fresh.getByLabel('Конец периода 4').inputValue()).toBe('01.09.2026');
    expect(await fresh.getByRole('button', { name: 'Жен' }).getAttribute('aria-pressed')).toBe('true');
    const sampleTotals = await shownTotals(fresh);
    expect(sampleTotals.comp).toBeGreaterThan(0);
    expect(await readStorage(fresh, 'zarn_inst_locked')).toBe('true');
    // The sample is not an archive record.
    expect(await fresh.getByTestId('archive-record').count()).toBe(0);

    const viaLink = await app.newPage('/calc?sample=true');
    await viaLink.getByTestId('sample-note').waitFor();
    await expect.poll(() => viaLink.url()).toBe(`${app.baseUrl}/calc`);
    expect(amountOf(await viaLink.getByTestId('total-comp').textContent())).toBeCloseTo(sampleTotals.comp, 2);
  }, SLOW_TEST_MS);
});
