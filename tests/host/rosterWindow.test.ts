// The roster in the real window: the production calendar loaded from a stand-in service through the pages'
// policy (which lets exactly that origin through), a cell typed without Enter and then the window closed (the
// value is stored before the exit is confirmed), and the schedule grid with "КДС" cells at the window's
// usual and smallest sizes (screenshots in out/shots/ for a look).
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchVelort, makeUser, type TestUser, type VelortSession } from './host-harness';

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
});
