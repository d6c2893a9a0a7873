// The meal-plan workspace in a real browser: the side navigation, the norm reference, the product catalogue and
// the dishes with their editor (on the catalogue seeded when the database opens), and the headcount panel kept
// across a reload.
import { describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { useAppSession, type AppPage } from './harness';

const app = useAppSession();

const activeNav = (page: Page) => page.locator('[data-testid="mealplan-nav"] [aria-current="page"]').textContent();

async function close(page: AppPage) {
  expect(page.velortErrors).toEqual([]);
  await page.context().close();
}

describe('norm reference', () => {
  test('opens on Norm 1 for men, and switching norms shows the chosen norm with every row', async () => {
    const page = await app.newPage('/raskladka/norms');
    const card = page.getByTestId('mealplan-norm-card');
    await card.waitFor();
    expect(await activeNav(page)).toBe('Справочник норм');
    expect(await page.getByRole('tab', { selected: true }).getAttribute('data-norm-id')).toBe('norm_205_1_ik');
    await expect.poll(() => card.textContent()).toContain('Позиций в норме: 19');
    expect(await card.textContent()).toContain('3200');

    await page.locator('[data-norm-id="norm_app_5_2b"]').click();
    await expect.poll(() => card.textContent()).toContain('Приложение № 5.2б (Заболевания печени)');
    // A norm row of 0 is listed, not hidden.
    const rye = page.getByTestId('mealplan-norm-table').locator('tr', { hasText: 'Хлеб из смеси муки рж. и 1 сорта' });
    expect((await rye.textContent())?.replace(/\s+/g, ' ')).toContain('0 г');
    const milk = page.getByTestId('mealplan-norm-table').locator('tr', { hasText: 'Молоко коровье' });
    expect(await milk.textContent()).toContain('300 мл');
    await close(page);
  });
});

describe('product catalogue', () => {
  test('is seeded on first open, searches, and adds, edits and deletes a product', async () => {
    const page = await app.newPage('/raskladka/products');
    const shownCount = page.getByTestId('mealplan-products-shown');
    await expect.poll(() => shownCount.textContent(), { timeout: 20_000 }).toBe('Показано: 61 из 61');
    expect(await activeNav(page)).toBe('Справочник продуктов');

    // The canned and marinated vegetables are counted with the dried ones, not with fresh vegetables.
    await page.getByRole('tab', { name: /Сушеные \/ Консервы/ }).click();
    const canned = page.locator('[data-product-row]');
    expect(await canned.evaluateAll((rows) => rows.map((r) => r.getAttribute('data-product-row')))).toContain(
      'Консервы овощные "Морковь гарнирная"',
    );
    await page.getByRole('tab', { name: /Все продукты/ }).click();

    await page.getByLabel('Поиск продукта по наименованию').fill('ПШЕНО');
    await expect.poll(() => shownCount.textContent()).toBe('Показано: 1 из 61');
    await page.getByLabel('Поиск продукта по наименованию').fill('');

    await page.getByRole('button', { name: 'Добавить продукт' }).click();
    const editor = page.getByTestId('mealplan-product-editor');
    await editor.getByLabel('Наименование').fill('Крупа кукурузная');
    await editor.getByLabel('Белки (г)').fill('8,3');
    await editor.getByLabel('Углеводы (г)').fill('75');
    await editor.getByLabel('Вязкая (x)').fill('4,5');
    await editor.getByRole('button', { name: 'Сохранить' }).click();
    await editor.waitFor({ state: 'detached' });
    const row = page.locator('[data-product-row="Крупа кукурузная"]');
    await expect.poll(() => row.textContent()).toContain('Крупы и мука');
    expect((await row.textContent())?.replace(/\s+/g, ' ')).toMatch(/8,3 г.*0 г.*75 г.*4,5x \/ 1x \/ 1x/);
    expect(await shownCount.textContent()).toBe('Показано: 62 из 62');

    await row.getByRole('button', { name: 'Редактировать: Крупа кукурузная' }).click();
    await editor.getByLabel('Наименование').fill('Крупа кукурузная шлифованная');
    await editor.getByLabel('Единица измерения').selectOption('шт');
    await editor.getByRole('button', { name: 'Сохранить' }).click();
    const renamed = page.locator('[data-product-row="Крупа кукурузная шлифованная"]');
    await expect.poll(() => renamed.textContent()).toContain('шт');
    await expect.poll(() => row.count()).toBe(0);

    await renamed.getByRole('button', { name: /^Удалить/ }).click();
    await page.getByTestId('zarn-dialog').getByRole('button', { name: 'Удалить' }).click();
    await expect.poll(() => renamed.count()).toBe(0);
    expect(await shownCount.textContent()).toBe('Показано: 61 из 61');
    await close(page);
  });
});

describe('dishes', () => {
  test('a new dish shows its estimate while it is composed, and keeps it on its card after saving and editing', async () => {
    const page = await app.newPage('/raskladka/dishes');
    const grid = page.getByTestId('mealplan-dish-grid');
    await grid.waitFor({ timeout: 20_000 });
    expect(await activeNav(page)).toBe('Блюда (Техкарты)');
    await expect.poll(() => page.locator('[data-dish-card]').count()).toBe(120);

    await page.getByRole('button', { name: 'Добавить блюдо' }).click();
    const editor = page.getByTestId('mealplan-dish-editor');
    await editor.getByLabel('Наименование блюда').fill('Каша геркулесовая учрежденческая');
    await editor.getByText('Нет ингредиентов. Нажмите "Добавить".').waitFor();
    await editor.getByRole('button', { name: 'Добавить' }).click();
    await editor.getByLabel('Продукт 1').selectOption({ label: 'Крупа геркулес' });
    await editor.getByLabel('Брутто 1').fill('50');
    // 50 g of rolled oats: 5.95 g protein, 3.1 g fat, 30.9 g carbohydrate, 4.3·P + 9.3·F + 4.1·C kcal; five-fold in
    // a viscous porridge.
    const estimate = editor.getByTestId('mealplan-dish-estimate');
    await expect.poll(() => estimate.locator('[data-tile="Выход (г)"]').textContent()).toBe('250');
    expect(await estimate.locator('[data-tile="Белки"]').textContent()).toBe('5,95');
    expect(await estimate.locator('[data-tile="Ккал"]').textContent()).toBe('181,11');

    await editor.getByLabel('Тип блюда (для расчета выхода)').selectOption('second_course');
    await expect.poll(() => estimate.locator('[data-tile="Выход (г)"]').textContent()).toBe('50');
    await editor.getByLabel('Тип блюда (для расчета выхода)').selectOption('viscous_porridge');
    await editor.getByRole('button', { name: 'Сохранить' }).click();
    await editor.waitFor({ state: 'detached' });

    const card = page.locator('[data-dish-card="Каша геркулесовая учрежденческая"]');
    await expect.poll(() => card.textContent()).toContain('Выход: ~250 г');
    expect(await card.textContent()).toContain('Завтрак / Каша');
    expect(await page.locator('[data-dish-card]').count()).toBe(121);

    await card.getByRole('button', { name: /^Редактировать рецептуру/ }).click();
    await editor.getByLabel('Брутто 1').fill('60');
    await editor.getByRole('button', { name: 'Добавить' }).click();
    await editor.getByLabel('Продукт 2').selectOption({ label: 'Молоко коровье' });
    await editor.getByLabel('Брутто 2').fill('100');
    await expect.poll(() => estimate.locator('[data-tile="Выход (г)"]').textContent()).toBe('400');
    await editor.getByRole('button', { name: 'Сохранить' }).click();
    await expect.poll(() => card.textContent()).toContain('Выход: ~400 г');
    expect(await card.textContent()).toContain('Ингредиенты (2)');

    // Its technological card opens for the first norm.
    await card.getByRole('button', { name: 'Бланк ТТК (Приказ № 327)' }).click();
    const sheet = page.getByTestId('mealplan-techcard-sheet');
    await expect.poll(() => sheet.textContent()).toContain('Каша геркулесовая учрежденческая');
    expect(await sheet.textContent()).toContain('Вода питьевая (для варки крупы)');
    await page.getByTestId('mealplan-techcard').getByRole('button', { name: 'Закрыть' }).first().click();

    await page.getByLabel('Поиск техкарты по названию').fill('учрежденческая');
    await expect.poll(() => page.locator('[data-dish-card]').count()).toBe(1);
    await card.getByRole('button', { name: /^Удалить/ }).click();
    await page.getByTestId('zarn-dialog').getByRole('button', { name: 'Удалить' }).click();
    await page.getByText('Блюда в этой категории не найдены.').waitFor();
    await close(page);
  });

  test('the bakery shortcut opens the card of the catalogue bread', async () => {
    const page = await app.newPage('/raskladka/dishes');
    await page.getByTestId('mealplan-dish-grid').waitFor({ timeout: 20_000 });
    await page.getByRole('button', { name: 'ТТК: Хлеб ржано-пшеничный' }).click();
    const sheet = page.getByTestId('mealplan-techcard-sheet');
    await expect.poll(() => sheet.textContent()).toContain('Хлеб из смеси муки ржаной обдирной и пшеничной 1 сорта (серый)');
    expect(await sheet.textContent()).toContain('Мука ржаная обдирная');
    await close(page);
  });
});

describe('technological card print', () => {
  test('prints the figures the viewer shows, down to the bay leaf of the goulash', async () => {
    const page = await app.newPage('/raskladka/dishes');
    await page.getByTestId('mealplan-dish-grid').waitFor({ timeout: 20_000 });
    await page.locator('[data-dish-card="Гуляш из говядины"]').getByRole('button', { name: 'Бланк ТТК (Приказ № 327)' }).click();
    const viewer = page.getByTestId('mealplan-techcard');
    await viewer.getByLabel('Просмотр:').selectOption('norm_app_5_pr2v');
    const sheet = page.getByTestId('mealplan-techcard-sheet');
    await expect.poll(() => sheet.textContent()).toContain('Норма П5.2в');
    const shown = await sheet.evaluate((el) => [...el.querySelectorAll('tbody tr')]
      .map((tr) => [...tr.querySelectorAll('td')].slice(0, 4).map((td) => (td.textContent ?? '').trim()))
      .filter((cells) => cells.length === 4 && /^[\d,]+$/.test(cells[1]!)));
    expect(shown.find((cells) => cells[0] === 'Лавровый лист')).toEqual(['Лавровый лист', '0,03', '0,03', '0,03']);

    await viewer.getByRole('button', { name: 'Печать' }).click();
    await expect.poll(() => page.evaluate(() => (document.getElementById('ttk-print-frame') as HTMLIFrameElement | null)
      ?.contentDocument?.body?.textContent ?? '')).toContain('Гуляш из говядины');
    const printed = await page.evaluate(() => {
      const doc = (document.getElementById('ttk-print-frame') as HTMLIFrameElement).contentDocument!;
      return [...doc.querySelectorAll('tbody tr')]
        .map((tr) => [...tr.querySelectorAll('td')].slice(0, 4).map((td) => (td.textContent ?? '').trim()));
    });
    for (const row of shown) expect(printed).toContainEqual(row);
    expect(page.velortErrors).toEqual([]);
    await page.context().close();
  });
});

describe('headcount panel', () => {
  test('keeps the entered people, hidden norms and added norms across a reload', async () => {
    const page = await app.newPage('/raskladka');
    const panel = page.getByTestId('mealplan-headcount');
    await panel.waitFor();
    expect(await activeNav(page)).toBe('Главная (Дашборд)');
    const total = page.getByTestId('mealplan-headcount-total');
    // The home screen's defaults: 350 + 18 + 25 + 12 + 8.
    expect(await total.textContent()).toBe('413');

    await panel.getByLabel('Питающихся: Норма № 1 (ИК / Лишение свободы - Мужчины)').fill('420');
    await panel.getByRole('button', { name: 'Скрыть: Норма № 4 (Инвалиды I и II групп)' }).click();
    await panel.getByRole('button', { name: '+ Прил. № 1 (Беременные)' }).click();
    await panel.getByLabel('Питающихся: Приложение № 1 (Беременные женщины)').fill('7');
    await expect.poll(() => total.textContent()).toBe(String(420 + 25 + 12 + 8 + 7));

    await page.reload();
    await panel.waitFor();
    expect(await total.textContent()).toBe('472');
    expect(await panel.getByLabel('Питающихся: Норма № 1 (ИК / Лишение свободы - Мужчины)').inputValue()).toBe('420');
    expect(await panel.locator('[data-norm-card="norm_app_4"]').count()).toBe(0);
    expect(await panel.getByLabel('Питающихся: Приложение № 1 (Беременные женщины)').inputValue()).toBe('7');

    // Back to the standard five: the hidden norm returns with 0 people, the added one stays while it has people.
    await panel.getByRole('button', { name: 'Вернуть стандартные 5 норм' }).click();
    expect(await panel.getByLabel('Питающихся: Норма № 4 (Инвалиды I и II групп)').inputValue()).toBe('');
    expect(await panel.locator('[data-norm-card]').evaluateAll((cards) => cards.map((c) => c.getAttribute('data-norm-card')))).toEqual([
      'norm_205_1_ik', 'norm_app_4', 'norm_app_5', 'norm_app_5_2a', 'norm_app_5_pr2v', 'norm_app_1',
    ]);
    await close(page);
  });
});

describe('server recipes', () => {
  test('say inside the program that they live on the web site, and lead to the local dishes', async () => {
    const page = await app.newPage('/raskladka/recipes');
    await page.getByTestId('mealplan-recipes-offline').waitFor();
    await page.getByRole('link', { name: 'Открыть блюда (Техкарты)' }).click();
    await page.waitForURL(app.url('/raskladka/dishes'));
    await close(page);
  });
});
