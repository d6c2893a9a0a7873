// Loading a year of the production calendar against the real database layer (fake IndexedDB) and a real HTTP
// service on 127.0.0.1: the fallback when the service is unreachable, a year with transferred days off, and
// answers that are not a calendar, which must change nothing.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { db, sbHolidays } from '../db';
import { rosterRulesReady } from './rules';
import { loadHolidayYear, parseCalendarAnswer } from './productionCalendar';
import { toggleHoliday } from './schedules';

let answer: { status: number; body: string } = { status: 200, body: '' };
let server: Server;
let baseUrl = '';
let unreachableUrl = '';

beforeAll(async () => {
  await rosterRulesReady;
  await db.open();
  server = createServer((req, res) => {
    res.writeHead(req.url?.startsWith('/api/getdata?year=') ? answer.status : 404, { 'Content-Type': 'text/plain' });
    res.end(answer.body);
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  baseUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  // A port that was just free: nothing listens there.
  const probe = createServer();
  await new Promise<void>((r) => probe.listen(0, '127.0.0.1', r));
  unreachableUrl = `http://127.0.0.1:${(probe.address() as AddressInfo).port}`;
  await new Promise((r) => probe.close(r));
});
afterAll(() => new Promise((r) => server.close(r)));
beforeEach(async () => {
  await Promise.all(['holidays', 'syncQueue'].map((t) => db.table(t).clear()));
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

/** A year's service text: "1" on weekends, federal holidays and `extra` ("M-D"), "0" elsewhere. */
function yearText(year: number, extra: string[] = []): string {
  let text = '';
  for (let d = new Date(year, 0, 1); d.getFullYear() === year; d.setDate(d.getDate() + 1)) {
    const key = `${d.getMonth() + 1}-${d.getDate()}`;
    const federal = ['1-1', '1-2', '1-3', '1-4', '1-5', '1-6', '1-7', '1-8', '2-23', '3-8', '5-1', '5-9', '6-12', '11-4'];
    text += d.getDay() === 0 || d.getDay() === 6 || federal.includes(key) || extra.includes(key) ? '1' : '0';
  }
  return text;
}
const stored = async (year: number) =>
  (await sbHolidays.where({ year })).map((h) => `${h.month}-${h.day}`).sort((a, b) => a.localeCompare(b, 'en', { numeric: true }));
const FEDERAL_2027 = ['1-1', '1-2', '1-3', '1-4', '1-5', '1-6', '1-7', '1-8', '2-23', '3-8', '5-1', '5-9', '6-12', '11-4'];

describe('loading a year', () => {
  it('falls back to the federal list when the service is unreachable, and says why', async () => {
    const result = await loadHolidayYear(2027, { baseUrl: unreachableUrl });
    expect(result).toMatchObject({ count: 14, source: 'fallback', failure: 'сервис недоступен' });
    expect(await stored(2027)).toEqual(FEDERAL_2027);
  });

  it('stores the transferred days off of a served year, once per day, keeping hand-marked days', async () => {
    // 2026: 9 January (Friday) and 31 December (Thursday) transferred; 4 July is an ordinary Saturday.
    answer = { status: 200, body: yearText(2026, ['1-9', '12-31']) + '\n' };
    await toggleHoliday(2026, 7, 15);
    await loadHolidayYear(2026, { baseUrl });
    const result = await loadHolidayYear(2026, { baseUrl });
    expect(result).toMatchObject({ source: 'service', keptManual: 1, count: 17 });
    expect(await stored(2026)).toEqual([...FEDERAL_2027.slice(0, 8), '1-9', '2-23', '3-8', '5-1', '5-9', '6-12', '7-15', '11-4', '12-31']);
    expect(await db.syncQueue.count()).toBeGreaterThan(0);
  });

  it.each([
    ['an error page', 200, '<html><body>Service Unavailable</body></html>'],
    ['a truncated year', 200, '0'.repeat(200)],
    ['a year too long', 200, '0'.repeat(366)],
    ['unexpected marks', 200, 'x'.repeat(365)],
    ['a server error', 500, '0'.repeat(365)],
  ])('changes nothing on %s', async (_label, status, body) => {
    answer = { status: 200, body: yearText(2026, ['1-9']) };
    await loadHolidayYear(2026, { baseUrl });
    const before = await stored(2026);
    answer = { status, body };
    const result = await loadHolidayYear(2026, { baseUrl });
    expect(result.source).toBe('kept');
    expect(result.failure).toBeTruthy();
    expect(await stored(2026)).toEqual(before);
  });

  it('gives up after the time-out', async () => {
    const slow = createServer(() => {});
    await new Promise<void>((r) => slow.listen(0, '127.0.0.1', r));
    try {
      const result = await loadHolidayYear(2028, { baseUrl: `http://127.0.0.1:${(slow.address() as AddressInfo).port}`, timeoutMs: 150 });
      expect(result).toMatchObject({ source: 'fallback', count: 14 });
      expect(result.failure).toContain('не ответил');
    } finally {
      slow.closeAllConnections();
      await new Promise((r) => slow.close(r));
    }
  });
});

describe('reading the service answer', () => {
  it('keeps weekdays and federal holidays marked "1", drops ordinary weekends', () => {
    // 2026-11-04 is a Wednesday; 2028-11-04 is a Saturday (federal: kept); 2028-11-11 an ordinary Saturday.
    const days = parseCalendarAnswer(2028, yearText(2028, ['11-6']));
    const keys = days.map((d) => `${d.month}-${d.day}`);
    expect(keys).toContain('11-4');
    expect(keys).toContain('11-6');
    expect(keys).not.toContain('11-11');
  });
});
