// Bad input on the calculator screen: damaged storage, letters in number fields, reversed dates and
// markup in names. The screen keeps working, loses nothing else, and shows text as text everywhere.
import { readFileSync } from 'node:fs';
import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { useAppSession } from './harness';
import { answerDialog, catchDownload, cliCalculate, readStorage, shownTotals } from './calculatorHelpers';

// Real Chromium on a shared, busy machine: generous per-test time.
const SLOW_TEST_MS = 180_000;

const app = useAppSession();

describe('calculator with bad input', () => {
  test('a corrupt draft and archive leave the screen working and every other key untouched', async () => {
    const page = await app.newPage('/');
    const others = {
      zarn_officials: JSON.stringify({ institution: 'ФКУ ИК-1', bossName: 'И.И. Иванов' }),
      raz_sync_state: '{"pending":3}',
      zarn_raskladka_settings: '{"x":1}',
    };
    await page.evaluate((keys) => {
      localStorage.setItem('zarn_calc_draft', '{"employeeFio": "Обрыв');
      localStorage.setItem('zarn_calc_offline_archive', '[{"id":"a1","employee_fio":"Старая запись"');
      for (const [k, v] of Object.entries(keys)) localStorage.setItem(k, v);
    }, others);
    await page.goto(`${app.baseUrl}/calc`);
    await page.getByTestId('calculator-screen').waitFor();
    expect(await page.getByTestId('calc-error-page').count()).toBe(0);
    expect(await page.getByText('Архив пуст. Сделайте свой первый расчет!').isVisible()).toBe(true);
    expect(await page.getByTestId('institution-panel').getByLabel('Учреждение').inputValue()).toBe('ФКУ ИК-1');

    await page.getByLabel('ФИО сотрудника').fill('Новиков Артем Сергеевич');
    await page.getByLabel('Начало периода 1').fill('01.01.2020');
    await page.getByLabel('Конец периода 1').fill('31.12.2023');
    await page.getByRole('button', { name: /Выполнить расчет/ }).click();
    await page.getByTestId('lock-banner').waitFor();
    expect(await page.getByTestId('archive-record').count()).toBe(1);
    // The unreadable archive is set aside, not overwritten; the other keys are as they were.
    expect(await readStorage(page, 'zarn_calc_offline_archive_unreadable')).toBe('[{"id":"a1","employee_fio":"Старая запись"');
    for (const [k, v] of Object.entries(others)) expect(await readStorage(page, k)).toBe(v);
    expect(page.velortErrors.filter((e) => !e.includes('Failed to load'))).toEqual([]);
  }, SLOW_TEST_MS);

  test('letters in number fields are refused, reversed periods are flagged and left out of the totals', async () => {
    const page = await app.newPage('/calc');
    await page.getByTestId('calculator-screen').waitFor();
    await page.getByLabel('Начало периода 1').fill('01.01.2022');
    await page.getByLabel('Конец периода 1').fill('01.01.2020');
    await page.getByText('Дата начала позже даты окончания').waitFor();
    expect(await page.getByTestId('service-length').textContent()).toBe('Выслуга: 0 месяцев');

    await page.getByRole('button', { name: 'Добавить период службы' }).click();
    await page.getByLabel('Начало периода 2').fill('01.03.2020');
    await page.getByLabel('Конец периода 2').fill('28.02.2023');
    expect(await page.getByTestId('service-length').textContent()).toBe('Выслуга: 3 года');

    const issued = page.getByLabel('Всего выдано: Китель', { exact: true });
    await issued.click();
    await page.keyboard.type('abc');
    expect(await issued.inputValue()).toBe('');
    await page.keyboard.type('3x-');
    expect(await issued.inputValue()).toBe('3');
    await expect.poll(async () => JSON.parse((await readStorage(page, 'zarn_calc_draft'))!).itemTotals.m_kitel).toBe(3);

    await page.getByLabel('ФИО сотрудника').fill('Тестов Тест');
    await page.getByRole('button', { name: /Выполнить расчет/ }).click();
    await page.getByTestId('lock-banner').waitFor();
    const expected = cliCalculate({
      periods: [
        { start: '2022-01-01', end: '2020-01-01', norm: 2 },
        { start: '2020-03-01', end: '2023-02-28', norm: 2 },
      ],
      gender: 'M', climateZone: '2', itemTotals: { m_kitel: 3 }, customPrices: {}, dismissalGroup: 'V', dismissalDate: '2023-02-28',
    });
    const shown = await shownTotals(page);
    expect(shown.comp).toBeCloseTo(expected.totalComp, 2);
    expect(shown.ded).toBeCloseTo(expected.totalDed, 2);
    expect(expected.totalComp).toBeGreaterThan(0);
  }, SLOW_TEST_MS);

  test('a name full of markup stays text on the screen and in every document', async () => {
    const page = await app.newPage('/calc');
    await page.getByTestId('calculator-screen').waitFor();
    const name = '<img src=x onerror="window.__pwned=1"><b>Иванов</b> & "Ко" \'</td></tr></table>';
    await page.getByLabel('ФИО сотрудника').fill(name);
    await page.getByTestId('employee-block').getByLabel('Звание').fill('<script>window.__pwned=2</script>майор');
    await page.getByLabel('Начало периода 1').fill('01.01.2019');
    await page.getByLabel('Конец периода 1').fill('31.12.2023');
    await page.getByLabel('Всего выдано: Китель', { exact: true }).fill('5');
    await page.getByRole('button', { name: /Выполнить расчет/ }).click();
    await page.getByTestId('lock-banner').waitFor();
    expect(await page.getByTestId('archive-record').first().textContent()).toContain(name);

    const comp = await catchDownload(page, () => page.getByTestId('summary-cards').getByRole('button', { name: 'Excel' }).first().click(), 'markup-');
    const ded = await catchDownload(page, () => page.getByTestId('summary-cards').getByRole('button', { name: 'Excel' }).nth(1).click(), 'markup-');
    // The forms are workbooks: the name is one text of the string table, exactly as typed (markup in it is
    // only ever characters there).
    for (const file of [comp.file, ded.file]) {
      expect(readFileSync(file).includes(Buffer.from(name, 'utf16le'))).toBe(true);
    }

    await page.getByRole('button', { name: 'Посмотреть бланк' }).click();
    const preview = page.getByTestId('document-preview');
    await preview.waitFor();
    const docx = await catchDownload(page, () => preview.getByRole('button', { name: 'Word (.docx)' }).click(), 'markup-');
    const xml = strFromU8(unzipSync(readFileSync(docx.file))['word/document.xml']!);
    expect(xml).toContain('&lt;img src=x');
    expect(xml).not.toContain('<img');
    // The on-screen page of the form shows the name as text as well.
    const frameText = await page.frameLocator('[data-testid="form-preview-frame"]').locator('body').innerText();
    expect(frameText.replace(/\s+/g, ' ')).toContain('<img src=x onerror="window.__pwned=1"><b>Иванов</b>');
    await preview.getByRole('button', { name: 'Закрыть' }).first().click();

    await page.getByLabel('Основание увольнения / перевода').selectOption('T');
    await page.getByRole('button', { name: /Обновить расчет/ }).click();
    const dialog = page.getByTestId('certificate-dialog');
    await dialog.waitFor();
    await dialog.getByLabel('Должность (в дательном падеже, кому?)').fill('<i>инспектору</i>');
    await dialog.getByRole('button', { name: 'Сгенерировать Аттестат' }).click();
    await preview.waitFor();
    expect(await preview.getByTestId('certificate-preview').textContent()).toContain('<i>инспектору</i>');
    const xlsx = await catchDownload(page, () => preview.getByRole('button', { name: 'Скачать Excel' }).click(), 'markup-');
    const sheets = Object.entries(unzipSync(readFileSync(xlsx.file))).filter(([n]) => n.startsWith('xl/')).map(([, b]) => strFromU8(b)).join('');
    expect(sheets).toContain('&lt;i&gt;инспектору&lt;/i&gt;');

    expect(await page.evaluate(() => (window as unknown as { __pwned?: number }).__pwned)).toBeUndefined();
    expect(await page.getByTestId('calc-error-page').count()).toBe(0);
  }, SLOW_TEST_MS);

  test('deleting the loaded record unlocks the calculation and keeps the other records', async () => {
    const page = await app.newPage('/calc');
    await page.getByTestId('calculator-screen').waitFor();
    for (const name of ['Первый Сотрудник', 'Второй Сотрудник']) {
      await page.getByLabel('ФИО сотрудника').fill(name);
      await page.getByLabel('Начало периода 1').fill('01.01.2020');
      await page.getByLabel('Конец периода 1').fill('31.12.2022');
      await page.getByRole('button', { name: /расчет ⚡/ }).click();
      await page.getByTestId('lock-banner').waitFor();
      if (name.startsWith('Первый')) await page.getByRole('button', { name: '➕ Новый расчет' }).click();
    }
    expect(await page.getByTestId('archive-record').count()).toBe(2);
    await page.getByRole('button', { name: 'Удалить Второй Сотрудник' }).click();
    expect(await answerDialog(page, 'Удалить')).toContain('Удалить расчет из облачного архива?');
    await page.getByRole('button', { name: 'Выполнить расчет ⚡' }).waitFor();
    expect(await page.getByTestId('archive-record').count()).toBe(1);
    expect(await page.getByTestId('archive-record').textContent()).toContain('Первый Сотрудник');
    expect(JSON.parse((await readStorage(page, 'zarn_calc_draft'))!).loadedRecordId).toBeNull();
  }, SLOW_TEST_MS);
});
