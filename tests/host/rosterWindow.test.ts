// The roster in the real window: the production calendar loaded from a stand-in service through the pages'
// policy (which lets exactly that origin through), a cell typed without Enter and then the window closed (the
// value is stored before the exit is confirmed), and the schedule grid with "КДС" cells at the window's
// usual and smallest sizes (screenshots in out/shots/ for a look).
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchVelort, makeUser, REPO_ROOT, type TestUser, type VelortSession } from './host-harness';

const SLOW_TEST_MS = 120_000;

/** A calendar service of one year: 2027 with "1" on 5 and 6 January only (both weekdays); counts its requests. */
function calendarStub(): Promise<{ server: Server; origin: string; requests: string[] }> {
  const requests: string[] = [];
  const server = createServer((req, res) => {
    requests.push(req.url ?? '');
    const days = Array.from({ length: 365 }, (_, i) => (i === 4 || i === 5 ? '1' : '0')).join('');
    res.writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
    res.end(days);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, origin: `http://127.0.0.1:${(server.address() as AddressInfo).port}`, requests });
  }));
}

const SHOTS = path.join(REPO_ROOT, 'out', 'shots');

/** Selects a grid cell with a real click and types `text` into it as a keyboard does, without Enter. */
async function typeIntoCell(app: VelortSession, row: number, day: number, text: string): Promise<void> {
  await app.click(`td[data-cell="${row}:${day}"]`);
  await app.execute(`const sink = document.querySelector('[data-testid="schedule-grid-input"]');
    sink.focus(); sink.value = arguments[0];
    sink.dispatchEvent(new InputEvent('input', { bubbles: true, data: arguments[0], inputType: 'insertText' }));
    return true`, text);
  await app.waitFor(`return document.querySelector('[data-testid="schedule-cell-editor"]')`);
}

/** The stored text of day `day` of the person in grid row `row`, read from the database. */
async function storedDay(app: VelortSession, workerId: number, day: number): Promise<string | undefined> {
  return app.executeAsync<string | undefined>(`const [id, day, done] = arguments;
    const open = indexedDB.open('ZidevidadirUD');
    open.onsuccess = () => {
      const req = open.result.transaction('schedules').objectStore('schedules').getAll();
      req.onsuccess = () => { const now = new Date();
        const row = req.result.find((r) => r.workerId === id && r.year === now.getFullYear() && r.month === now.getMonth() + 1);
        open.result.close(); done(row ? row.days[String(day)] : undefined); };
    };`, workerId, day);
}

async function openSchedule(app: VelortSession): Promise<void> {
  await app.click('#tour-nav-schedule');
  await app.waitFor(`return document.querySelector('[data-testid="schedule-empty"], tr[data-testid="schedule-row"]')`, 30_000);
  const empty = await app.execute<boolean>(`return !!document.querySelector('[data-testid="schedule-empty"]')`);
  if (empty) {
    await app.execute(`[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Заполнить демо-график')).id = 'probe-seed'; return true`);
    await app.click('#probe-seed');
  }
  await app.waitFor(`return document.querySelector('tr[data-testid="schedule-row"]')`, 30_000);
}

describe('the roster in the window', () => {
  let user: TestUser;
  let app: VelortSession;
  let stub: Awaited<ReturnType<typeof calendarStub>>;
  let other: Awaited<ReturnType<typeof calendarStub>>;

  beforeAll(async () => {
    stub = await calendarStub();
    other = await calendarStub();
    user = makeUser();
    app = await launchVelort(user, { env: { VELORT_TEST_CALENDAR_ORIGIN: stub.origin } });
    await app.execute(`localStorage.setItem('zarn_calendar_service_url', arguments[0]); return true`, stub.origin);
  }, SLOW_TEST_MS);

  afterAll(async () => {
    await app?.quit();
    user?.cleanup();
    stub?.server.close();
    other?.server.close();
  });

  test('the production calendar comes from the service the policy allows, and from no other origin', async () => {
    await app.click('[data-testid="zarn-tabs"] [data-nav-id="raznoryadka"]');
    await app.waitFor(`return document.getElementById('tour-nav-settings')`, 30_000);
    await app.click('#tour-nav-settings');
    await app.waitFor(`return [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Загрузить год')`, 30_000);
    await app.execute(`const input = [...document.querySelectorAll('input')].find((i) => i.type === 'number' && Number(i.max) === 2100);
      const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      set.call(input, '2027'); input.dispatchEvent(new Event('input', { bubbles: true }));
      [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Загрузить год').id = 'probe-load-year';
      return true`);
    await app.click('#probe-load-year');
    // The stub's two days, not the 14 of the fixed fallback list.
    const text = await app.waitFor<string>(`const m = document.querySelector('[data-testid="calendar-message"]'); return m && m.textContent`, 20_000);
    expect(text).toContain('Успешно загружено для 2027 года! Найдено праздников: 2');
    expect(stub.requests).toEqual(['/api/getdata?year=2027']);

    // Any other origin stays closed to the page.
    const refused = await app.executeAsync<string>(`const done = arguments[1];
      fetch(arguments[0] + '/api/getdata?year=2027').then(() => done('reached'), () => done('refused'))`, other.origin);
    expect(refused).toBe('refused');
    expect(other.requests).toEqual([]);
  }, SLOW_TEST_MS);

  test('"КДС" fits its cell, and at the smallest size the grid fills the window with one scroll and every day', async () => {
    await openSchedule(app);
    for (const day of [5, 6, 7, 8]) {
      await typeIntoCell(app, 1, day, 'КДС');
      await app.execute(`document.querySelector('[data-testid="schedule-cell-editor"]').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })); return true`);
    }
    mkdirSync(SHOTS, { recursive: true });
    const measure = `const grid = document.querySelector('[data-testid="schedule-grid"]');
      const span = document.querySelector('td[data-cell="1:5"] span');
      return { page: document.scrollingElement.scrollHeight - innerHeight, sideways: grid.scrollWidth - grid.clientWidth,
        bottom: Math.round(grid.getBoundingClientRect().bottom), height: innerHeight, code: span.textContent,
        overflow: span.scrollWidth - span.clientWidth };`;
    for (const [width, height] of [[1320, 860], [1000, 650]] as const) {
      await app.resize(width, height);
      await app.waitFor(`return innerWidth === ${width} && innerHeight === ${height}`, 10_000).catch(() => undefined);
      await new Promise((r) => setTimeout(r, 600));
      writeFileSync(path.join(SHOTS, `window-schedule-${width}x${height}.png`), await app.screenshot());
      const m = await app.execute<{ page: number; sideways: number; bottom: number; height: number; code: string; overflow: number }>(measure);
      expect(m.code).toBe('КДС');
      expect(m.overflow, `КДС at ${width}`).toBeLessThanOrEqual(0);
      expect(m.page, `page scroll at ${width}`).toBeLessThanOrEqual(0);
      expect(m.sideways, `sideways scroll at ${width}`).toBeLessThanOrEqual(0);
      expect(m.bottom).toBeGreaterThan(m.height - 40);
    }
    await app.resize(1320, 860);
  }, SLOW_TEST_MS);

  test('a value typed without Enter is stored when the window is closed', async () => {
    const workerId = await app.execute<number>(`return Number(document.querySelectorAll('tr[data-testid="schedule-row"]')[2].dataset.worker)`);
    await typeIntoCell(app, 2, 20, 'Б');
    await app.requestClose();
    await app.waitFor(`return document.getElementById('zarn-exit-confirm')`);
    // Well before the automatic save's 2.5 s: the close request itself stores what is pending.
    await new Promise((r) => setTimeout(r, 300));
    await app.click('#zarn-exit-confirm').catch(() => undefined);
    expect(await app.exited).toBe(0);

    app = await launchVelort(user);
    expect(await storedDay(app, workerId, 20)).toBe('Б');
  }, SLOW_TEST_MS);
});
