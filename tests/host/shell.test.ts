// The application frame in the real window: the exit confirmation on the window's close request, and a document
// saved from a page reaching the download folder with its notice.
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterEach, describe, expect, test } from 'vitest';
import {
  eventually, launchVelort, makeUser, startFakeFileManager, type TestUser, type VelortSession,
} from './host-harness';

let user: TestUser | undefined;
let app: VelortSession | undefined;

afterEach(async () => {
  await app?.quit();
  user?.cleanup();
  app = undefined;
  user = undefined;
});

// Screenshots for a person to look at, only when asked for.
async function keepScreenshot(session: VelortSession, name: string) {
  const dir = process.env.VELORT_SCREENSHOT_DIR;
  if (!dir) return;
  mkdirSync(dir, { recursive: true });
  writeFileSync(path.join(dir, name), await session.screenshot());
}

async function goTo(session: VelortSession, navId: string) {
  await session.click(`[data-testid="zarn-tabs"] [data-nav-id="${navId}"]`);
  await session.waitFor(`return document.querySelector('[data-testid="zarn-tabs"] [aria-current="page"]')?.dataset.navId === ${JSON.stringify(navId)}`);
}

const dialogCount = 'return document.querySelectorAll(\'[role="alertdialog"]\').length';

describe('exit confirmation', () => {
  test('repeated close requests open one dialog; "Отмена" keeps the input; "Выйти" ends with code 0', async () => {
    user = makeUser();
    app = await launchVelort(user);
    await app.waitFor(`return document.querySelector('[data-testid="zarn-landing"] img[src$="landing_documents.svg"]')?.complete`);
    await keepScreenshot(app, 'host-landing.png');
    await goTo(app, 'calc');
    await app.waitFor(`return document.querySelector('#root input[type="text"], #root input:not([type])')`, 20_000);

    // Unsaved input, typed the way React sees typing.
    const typed = await app.execute<string>(`
      const input = document.querySelector('#root input[type="text"], #root input:not([type])');
      input.id = input.id || 'probe-input';
      const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      set.call(input, 'Петров Пётр Петрович');
      input.dispatchEvent(new Event('input', { bubbles: true }));
      return input.id;`);

    await app.requestClose();
    await app.waitFor(dialogCount);
    await app.requestClose();
    await app.requestClose();
    await new Promise((r) => setTimeout(r, 500));
    expect(await app.execute(dialogCount)).toBe(1);
    expect(await app.execute('return document.getElementById("zarn-exit-title").textContent')).toBe('Завершить работу?');
    await keepScreenshot(app, 'host-exit-dialog.png');

    await app.click('#zarn-exit-cancel');
    await app.waitFor(`return document.querySelectorAll('[role="alertdialog"]').length === 0`);
    expect(await app.windowInfo()).not.toBeNull();
    expect(await app.execute(`return document.getElementById(${JSON.stringify(typed)}).value`)).toBe('Петров Пётр Петрович');
    expect(await app.execute('return location.pathname')).toBe('/calc');

    await app.requestClose();
    await app.waitFor(dialogCount);
    // The program may end before the driver hears back about the click; the exit code tells.
    await app.click('#zarn-exit-confirm').catch(() => undefined);
    expect(await app.exited).toBe(0);
    expect(await app.windowInfo()).toBeNull();
  });
});

describe('a document saved from a page', () => {
  test('lands in the download folder; the notice shows its name and path and a click shows it in the folder', async () => {
    user = makeUser({ downloadDir: 'Загрузки' });
    app = await launchVelort(user);
    mkdirSync(user.downloads, { recursive: true });
    await goTo(app, 'home');
    await app.click('[data-testid="zarn-module-calc"] a[href="/calc?sample=true"]');
    await app.waitFor(`return location.pathname === '/calc' && document.querySelector('[data-testid="summary-cards"] button')`, 30_000);
    // The sample fills the form over a few seconds; the export needs a result.
    await app.waitFor(`return ![...document.querySelectorAll('[data-testid="summary-cards"]')].some((c) => c.textContent.includes('Ожидает расчета'))`, 30_000);

    const exportButton = `[...document.querySelectorAll('[data-testid="summary-cards"] button')].find((b) => b.textContent.trim() === 'Excel')`;
    await app.execute(`(${exportButton}).id = 'probe-export'; return true`);
    await app.click('#probe-export');
    await app.waitFor(`return document.getElementById('zarn-download-toast')`, 20_000);

    const files = readdirSync(user.downloads);
    expect(files).toHaveLength(1);
    const saved = path.join(user.downloads, files[0]);
    expect(readFileSync(saved).length).toBeGreaterThan(1000);
    const notice = await app.execute<{ text: string; title: string }>(
      `const t = document.getElementById('zarn-download-toast'); return { text: t.textContent, title: t.title };`);
    expect(notice.text).toContain('Файл сохранен');
    expect(notice.text).toContain(files[0]);
    expect(notice.text).toContain('📁 ' + saved);
    expect(notice.title).toBe('Нажмите, чтобы показать в папке');
    await keepScreenshot(app, 'host-download-notice.png');

    // Saving the same document again: a second notice replaces the first and shows the numbered file.
    await app.click('#probe-export');
    await eventually(() => readdirSync(user!.downloads).length === 2);
    const second = readdirSync(user.downloads).find((f) => f !== files[0])!;
    expect(second).toMatch(/ \(1\)\.[a-z]+$/);
    await app.waitFor(`return document.getElementById('zarn-download-toast')?.textContent.includes(${JSON.stringify(second)})`);
    expect(await app.execute(`return document.querySelectorAll('#zarn-download-toast').length`)).toBe(1);

    const log = path.join(user.root, 'file-manager.log');
    const fm = await startFakeFileManager(log);
    try {
      await app.click('#zarn-download-toast');
      await app.waitFor(`return !document.getElementById('zarn-download-toast')`);
      const uri = 'file://' + path.join(user.downloads, second).split('/').map(encodeURIComponent).join('/');
      await eventually(() => existsSync(log) && readFileSync(log, 'utf8').includes('ShowItems'));
      expect(readFileSync(log, 'utf8').trim()).toBe(`ShowItems ${uri}`);
    } finally {
      fm.kill();
    }
  });
});

