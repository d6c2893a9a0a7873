// The calculator's institution panel over the one institution profile of all workspaces, and stored drafts
// and archives of absurd size, as a user meets them in Chromium across reloads.
import { describe, expect, test } from 'vitest';
import { useAppSession } from './harness';
import { readStorage } from './calculatorHelpers';

const SLOW_TEST_MS = 240_000;

const app = useAppSession();

/** Fields the roster's settings keep in the shared profile. */
const ROSTER_FIELDS = { executorTitle: 'Инспектор ОКБИ и ХО', executorName: 'А.В. Кравец' };
const BOSS_NAME = 'Инициалы, фамилия (И.И. Иванов)';

describe('institution panel', () => {
  test('a signer stays editable across reloads; lock and unlock keep what other workspaces wrote', async () => {
    const page = await app.newPage('/calc');
    await page.evaluate((roster) => {
      localStorage.setItem('zarn_instData', JSON.stringify({ institution: 'ФКУ ИК-2', bossName: 'А.А. Старый', ...roster }));
    }, ROSTER_FIELDS);
    await page.reload();
    const panel = page.getByTestId('institution-panel');
    const profile = async () => JSON.parse((await readStorage(page, 'zarn_instData'))!);

    await panel.getByLabel(BOSS_NAME).fill('Б.Б. Первый');
    await expect.poll(async () => (await profile()).bossName).toBe('Б.Б. Первый');
    expect(await profile()).toMatchObject(ROSTER_FIELDS);

    await page.reload();
    expect(await panel.getByLabel(BOSS_NAME).inputValue()).toBe('Б.Б. Первый');
    expect(await panel.getByLabel(BOSS_NAME).isEditable()).toBe(true);
    await panel.getByLabel(BOSS_NAME).fill('В.В. Второй');
    await expect.poll(async () => (await profile()).bossName).toBe('В.В. Второй');

    // Lock: the details are confirmed; the roster's fields stay.
    if ((await readStorage(page, 'zarn_inst_locked')) !== 'true') await panel.getByRole('button', { name: 'Сохранить' }).click();
    expect(await readStorage(page, 'zarn_inst_locked')).toBe('true');
    expect(await profile()).toMatchObject({ institution: 'ФКУ ИК-2', bossName: 'В.В. Второй', ...ROSTER_FIELDS });

    await page.reload();
    await panel.getByLabel(BOSS_NAME).fill('Г.Г. Третий');
    await expect.poll(async () => (await profile()).bossName).toBe('Г.Г. Третий');
    expect(await profile()).toMatchObject(ROSTER_FIELDS);

    // Unlock: marked unconfirmed, nothing removed; an edit afterwards does not confirm them again.
    await panel.getByRole('button', { name: 'Данные учреждения подтверждены. Снять отметку' }).click();
    expect(await readStorage(page, 'zarn_inst_locked')).toBe('false');
    expect(await profile()).toMatchObject({ institution: 'ФКУ ИК-2', bossName: 'Г.Г. Третий', ...ROSTER_FIELDS });
    await panel.getByLabel('Учреждение').fill('ФКУ ИК-3');
    await expect.poll(async () => (await profile()).institution).toBe('ФКУ ИК-3');
    expect(await readStorage(page, 'zarn_inst_locked')).toBe('false');

    await page.reload();
    expect(await panel.getByLabel('Учреждение').inputValue()).toBe('ФКУ ИК-3');
    expect(await panel.getByLabel(BOSS_NAME).inputValue()).toBe('Г.Г. Третий');
    expect(await profile()).toMatchObject(ROSTER_FIELDS);
    expect(page.velortErrors).toEqual([]);
  }, SLOW_TEST_MS);

  test('a corrupt officials record costs nothing else: the next edit keeps the other keys', async () => {
    const page = await app.newPage('/calc');
    await page.evaluate(() => {
      localStorage.setItem('zarn_officials', '{"bossName": broken');
      localStorage.setItem('zarn_instData', JSON.stringify({ institution: 'ФКУ ИК-9', bossName: 'О.О. Орлов' }));
      localStorage.setItem('zarn_chief_supply', 'подполковник Сомов С.С.');
      localStorage.setItem('zarn_chief_canteen', 'старший прапорщик Кузнецова А.А.');
    });
    await page.reload();
    const panel = page.getByTestId('institution-panel');
    expect(await panel.getByLabel('Учреждение').inputValue()).toBe('ФКУ ИК-9');
    await panel.getByLabel('Регион / Управление').fill('УЗАРН по области');
    await expect.poll(() => readStorage(page, 'zarn_officials_unreadable')).toBe('{"bossName": broken');
    expect(JSON.parse((await readStorage(page, 'zarn_instData'))!)).toMatchObject({ institution: 'ФКУ ИК-9', bossName: 'О.О. Орлов' });
    expect(await readStorage(page, 'zarn_chief_supply')).toBe('подполковник Сомов С.С.');
    expect(await readStorage(page, 'zarn_chief_canteen')).toBe('старший прапорщик Кузнецова А.А.');
  }, SLOW_TEST_MS);
});

describe('stored data of absurd size', () => {
  const periods = (count: number) =>
    Array.from({ length: count }, (_, i) => ({ id: i + 1, start: '2020-01-01', end: '2021-01-01', norm: 2 }));

  test.each([1000, 5000])('a draft of %i identical periods opens with an overlap summary', async (count) => {
    const page = await app.newPage('/calc');
    await page.evaluate((list) => {
      localStorage.setItem('zarn_calc_draft', JSON.stringify({ employeeFio: 'Сидоров', periods: list }));
    }, periods(count));
    // How fast it opens is measured by bench/calc-long-data.mjs.
    await page.reload();
    const warning = page.getByTestId('overlap-warning');
    await warning.waitFor({ timeout: 120_000 });
    expect(await warning.getByRole('listitem').count()).toBe(5);
    expect(await warning.textContent()).toContain('И еще 994 периода пересекаются с другими.');
    // The first periods are drawn at once, the rest on request; never more than a calculation holds.
    expect(await page.getByTestId('periods-hidden').textContent()).toContain('Показаны первые 50 периодов из 1000.');
    await page.getByRole('button', { name: 'Показать все периоды' }).click();
    await page.getByTestId('period-1000').waitFor({ timeout: 120_000 });
    expect(await page.getByTestId('period-1001').count()).toBe(0);
    if (count > 1000) expect(await readStorage(page, 'zarn_calc_draft_unreadable')).toContain('"id":5000');
  }, SLOW_TEST_MS);

  test('typing a name beside an archive of 2,000 records keeps the list whole', async () => {
    const page = await app.newPage('/calc');
    await page.evaluate(() => {
      const records = Array.from({ length: 2000 }, (_, i) => ({
        id: `r${i}`, user_id: 'local-user', employee_fio: `Сотрудник ${i}`, employee_rank: 'прапорщик', dismissal_group: 'V',
        dism_date: '2024-01-01', gender: 'M', periods: [], item_totals: {}, custom_prices: {}, updated_at: '2024-01-01T00:00:00Z',
      }));
      localStorage.setItem('zarn_calc_offline_archive', JSON.stringify(records));
    });
    await page.reload();
    await expect.poll(() => page.getByTestId('archive-record').count(), { timeout: 120_000 }).toBe(2000);
    // The typed name reaches the field and the list stays whole (the time per key: bench/calc-long-data.mjs).
    const name = page.getByLabel('ФИО сотрудника');
    await name.pressSequentially('Кузнецов Павел', { delay: 0 });
    await expect.poll(() => name.inputValue(), { timeout: 120_000 }).toBe('Кузнецов Павел');
    expect(await page.getByTestId('archive-record').count()).toBe(2000);
  }, SLOW_TEST_MS);
});
