// The application frame in a real browser: routes loaded directly and by in-page navigation, the active tab and
// page background, the narrow-window menu, the start page's cards, and the pages the program does not carry.
import { describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { useAppSession } from './harness';

const app = useAppSession();


async function frameState(page: Page) {
  await page.waitForSelector('[data-testid="zarn-header"]');
  return page.evaluate(() => {
    const active = document.querySelector('[data-testid="zarn-tabs"] [aria-current="page"]');
    return {
      activeTab: active?.getAttribute('data-nav-id') ?? null,
      activeLabel: active?.textContent ?? null,
      background: document.querySelector('[data-testid="zarn-page-background"]')?.getAttribute('data-active'),
      line: getComputedStyle(document.querySelector('[data-testid="zarn-header-line"]')!).backgroundColor,
    };
  });
}

// Opaque layer of the active background, read after its 700 ms fade.
async function visibleBackground(page: Page) {
  await page.waitForTimeout(800);
  return page.evaluate(() => {
    const layers = [...document.querySelectorAll('[data-testid="zarn-page-background"] > div')] as HTMLElement[];
    const shown = layers.filter((l) => getComputedStyle(l).opacity === '1');
    return shown.map((l) => getComputedStyle(l).backgroundImage + ' ' + getComputedStyle(l).backgroundColor);
  });
}

describe('frame per route', () => {
  test.each([
    ['/', 'home', 'landing', 'rgb(6, 9, 19)'],
    ['/calc', 'calc', 'calc', 'rgb(15, 18, 38)'],
    ['/calc/', 'calc', 'calc', 'rgb(15, 18, 38)'],
    ['/raznoryadka/timesheet', 'raznoryadka', 'raznoryadka', 'rgb(4, 47, 46)'],
    ['/raskladka/menu/generator', 'raskladka', 'raskladka', 'rgb(36, 24, 4)'],
    ['/privacy', null, 'home', 'rgb(0, 0, 0)'],
  ])('loading %s directly shows tab %s and its background', async (path, tab, background, colour) => {
    const page = await app.newPage(path);
    const state = await frameState(page);
    expect(state.activeTab).toBe(tab);
    expect(state.background).toBe(background);
    const shown = await visibleBackground(page);
    expect(shown).toHaveLength(1);
    expect(shown[0]).toContain(colour);
    expect(page.velortErrors).toEqual([]);
    await page.context().close();
  });

  test('the header line takes the section colour, and tabs navigate inside the page', async () => {
    const page = await app.newPage('/');
    await page.waitForSelector('[data-testid="zarn-landing"]');
    await page.evaluate(() => { (window as unknown as { marker: number }).marker = 42; });
    expect((await frameState(page)).activeLabel).toBe('Главная');

    await page.click('[data-testid="zarn-tabs"] [data-nav-id="raznoryadka"]');
    await page.waitForURL(app.url('/raznoryadka'));
    await page.waitForSelector('[data-testid="roster-frame"]');
    const state = await frameState(page);
    expect(state.activeLabel).toContain('Учёт рабочего времени');
    await expect.poll(async () => (await frameState(page)).line).toBe('rgb(20, 184, 166)');

    await page.click('[data-testid="zarn-tabs"] [data-nav-id="raskladka"]');
    await page.waitForURL(app.url('/raskladka'));
    await expect.poll(async () => (await frameState(page)).activeTab).toBe('raskladka');
    await page.goBack();
    await page.waitForURL(app.url('/raznoryadka'));
    await expect.poll(async () => (await frameState(page)).activeTab).toBe('raznoryadka');
    // Same document all along: no full reload happened.
    expect(await page.evaluate(() => (window as unknown as { marker?: number }).marker)).toBe(42);
    await page.context().close();
  });
});

describe('narrow window', () => {
  test('under 1024 px the tabs give way to a menu that lists every section and closes on choice', async () => {
    const context = await app.browser.newContext({ viewport: { width: 1000, height: 650 } });
    const page = await context.newPage();
    await page.goto(app.url('/calc'));
    await page.waitForSelector('[data-testid="zarn-header"]');
    expect(await page.isVisible('[data-testid="zarn-tabs"]')).toBe(false);
    const button = page.locator('[data-testid="zarn-menu-button"]');
    expect(await button.isVisible()).toBe(true);
    expect(await button.getAttribute('aria-label')).toBe('Открыть меню');

    await button.click();
    const items = page.locator('#zarn-mobile-menu a');
    expect(await items.allTextContents()).toEqual(['—Главная', '01Калькулятор', '02Учёт рабочего времени', '03Питание (Beta)']);
    expect(await page.locator('#zarn-mobile-menu a[aria-current="page"]').textContent()).toBe('01Калькулятор');
    expect(await button.getAttribute('aria-label')).toBe('Закрыть меню');

    await items.filter({ hasText: 'Питание (Beta)' }).click();
    await page.waitForURL(app.url('/raskladka'));
    expect(await page.isVisible('#zarn-mobile-menu')).toBe(false);

    await page.setViewportSize({ width: 1100, height: 650 });
    expect(await page.isVisible('[data-testid="zarn-tabs"]')).toBe(true);
    expect(await button.isVisible()).toBe(false);
    await context.close();
  });
});

describe('start page', () => {
  test.each([
    ['zarn-module-calc', 'Открыть калькулятор', '/calc'],
    ['zarn-module-calc', 'Образец', '/calc?sample=true'],
    ['zarn-module-calc', 'Полный гайд 🚀', '/calc?tour=start'],
    ['zarn-module-raznoryadka', 'Открыть разнарядку', '/raznoryadka'],
    ['zarn-module-raskladka', 'Открыть питание', '/raskladka'],
  ])('card %s: "%s" leads to %s', async (card, label, target) => {
    const page = await app.newPage('/');
    // Every address the page goes through: the calculator drops "?sample=true" as soon as it has filled
    // the sample, which can be before a wait for the address would start.
    const visited: string[] = [];
    page.on('framenavigated', (frame) => {
      if (frame === page.mainFrame()) visited.push(frame.url());
    });
    // By the link's accessible name: the start page draws its emoji as images whose text alternative is
    // the character.
    await page.locator(`[data-testid="${card}"]`).getByRole('link', { name: label, exact: true }).click();
    await expect.poll(() => visited).toContain(app.url(target));
    // The address changes before React re-renders the tabs.
    await expect.poll(async () => (await frameState(page)).activeTab).toBe(target.slice(1).split('?')[0]);
    await page.context().close();
  });

  test('"Бета-тест" announces the meal-plan dialog and opens the meal plan; "Образцы" scrolls to the samples', async () => {
    const page = await app.newPage('/');
    await page.evaluate(() => {
      const w = window as unknown as { betaEvents: number };
      w.betaEvents = 0;
      window.addEventListener('zarn-open-raskladka-beta-modal', () => { w.betaEvents++; });
    });
    await page.locator('[data-testid="zarn-module-raznoryadka"]').getByText('Образцы', { exact: true }).click();
    await expect.poll(() => page.evaluate(() => {
      const r = document.getElementById('zarn-samples')!.getBoundingClientRect();
      return r.top >= 0 && r.top < 120;
    })).toBe(true);
    expect(page.url()).toBe(app.url('/'));

    await page.locator('[data-testid="zarn-module-raskladka"]').getByText('Бета-тест', { exact: true }).click();
    await page.waitForURL(app.url('/raskladka'));
    expect(await page.evaluate(() => (window as unknown as { betaEvents: number }).betaEvents)).toBe(1);
    await page.context().close();
  });

  // The calculator consumes its query: the sample fills the form, the tour starts (or is still to start).
  async function filledInputs(path: string) {
    const context = await app.browser.newContext();
    await context.addInitScript(() => {
      const w = window as unknown as { tourEvents: unknown[] };
      w.tourEvents = [];
      window.addEventListener('zarn-tour-status', (e) => w.tourEvents.push((e as CustomEvent).detail));
    });
    const page = await context.newPage();
    await page.goto(app.url(path));
    expect((await frameState(page)).activeTab).toBe('calc');
    await page.waitForFunction(() => document.querySelectorAll('#root input').length > 0);
    await page.waitForTimeout(500);
    const state = await page.evaluate(() => ({
      filled: [...document.querySelectorAll('#root input')].filter((i) => (i as HTMLInputElement).value.trim() !== '').length,
      search: location.search,
      tourEvents: (window as unknown as { tourEvents: unknown[] }).tourEvents.length,
      notFound: document.querySelector('[data-testid="zarn-not-found-page"]') !== null,
    }));
    await context.close();
    return state;
  }

  test('/calc?sample=true and /calc?tour=start loaded directly reach the calculator with their query', async () => {
    const plain = await filledInputs('/calc');
    const sample = await filledInputs('/calc?sample=true');
    expect(sample.notFound).toBe(false);
    expect(sample.filled).toBeGreaterThan(plain.filled);

    const tour = await filledInputs('/calc?tour=start');
    expect(tour.notFound).toBe(false);
    expect(tour.search === '?tour=start' || tour.tourEvents > 0).toBe(true);
  });
});

describe('pages the program does not carry', () => {
  test.each([
    ['/auth?redirect=/calc', 'zarn-offsite-page', 'Раздел доступен только на сайте'],
    ['/admin', 'zarn-offsite-page', 'Раздел доступен только на сайте'],
    ['/update', 'zarn-offsite-page', 'Раздел доступен только на сайте'],
    ['/no/such/page', 'zarn-not-found-page', 'Страница не найдена'],
  ])('%s explains itself inside the frame and leads home', async (path, testId, title) => {
    const page = await app.newPage(path);
    const notice = page.locator(`[data-testid="${testId}"]`);
    expect(await notice.locator('h1').textContent()).toBe(title);
    await notice.getByRole('link', { name: 'На главную' }).click();
    await page.waitForURL(app.url('/'));
    await page.waitForSelector('[data-testid="zarn-landing"]');
    await page.context().close();
  });
});

describe('desktop mode', () => {
  test('with the host bridge the account area shows the local user and a close request opens one exit dialog', async () => {
    const context = await app.browser.newContext();
    await context.addInitScript(() => {
      const handlers: Record<string, Array<(p: unknown) => void>> = {};
      const w = window as unknown as Record<string, unknown>;
      w.hostCalls = [] as string[];
      w.velortHost = {
        invoke: async (command: string) => { (w.hostCalls as string[]).push(command); return null; },
        listen: (event: string, handler: (p: unknown) => void) => {
          (handlers[event] ??= []).push(handler);
          return () => { handlers[event] = handlers[event].filter((h) => h !== handler); };
        },
      };
      w.emitHost = (event: string) => (handlers[event] ?? []).forEach((h) => h(null));
    });
    const page = await context.newPage();
    await page.goto(app.url('/calc'));
    await page.waitForSelector('[data-testid="zarn-account"]');
    expect(await page.locator('[data-testid="zarn-account"]').getAttribute('title')).toBe('Локальный пользователь');
    expect(await page.getByText('Войти').count()).toBe(0);

    // In-page navigation keeps one listener.
    await page.click('[data-testid="zarn-tabs"] [data-nav-id="home"]');
    await page.waitForURL(app.url('/'));
    await page.evaluate(() => { (window as unknown as { emitHost(e: string): void }).emitHost('request-exit-confirm'); });
    await page.evaluate(() => { (window as unknown as { emitHost(e: string): void }).emitHost('request-exit-confirm'); });
    await page.waitForSelector('[role="alertdialog"]');
    await page.evaluate(() => { (window as unknown as { emitHost(e: string): void }).emitHost('request-exit-confirm'); });
    await page.waitForTimeout(200);
    expect(await page.locator('[role="alertdialog"]').count()).toBe(1);
    await page.getByRole('button', { name: 'Выйти' }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { hostCalls: string[] }).hostCalls)).toEqual(['exit_app']);
    await context.close();
  });
});
