// The production calendar: a year's non-working weekdays in the `holidays` store, taken from the calendar
// service, or from the fixed federal list when the service fails. The service's answer is fetched and checked
// before the store is touched, and the year is replaced in one transaction, so a failed load or a failed write
// leaves the year as it was. Days the user marked by hand in the schedule grid (`manual`) survive a reload.

import { db, sbHolidays } from '../db';
import type { Holiday } from '../records';
import { CALENDAR_SERVICE_TIMEOUT_MS, calendarServiceBaseUrl } from './calendarService';
import { userAction } from './userAction';

/** 1–8 January, 23 February, 8 March, 1 May, 9 May, 12 June, 4 November as [month, day]. */
export const FEDERAL_HOLIDAYS: readonly (readonly [number, number])[] = [
  [1, 1], [1, 2], [1, 3], [1, 4], [1, 5], [1, 6], [1, 7], [1, 8],
  [2, 23], [3, 8], [5, 1], [5, 9], [6, 12], [11, 4],
];

export function isFederalHoliday(month: number, day: number): boolean {
  return FEDERAL_HOLIDAYS.some(([m, d]) => m === month && d === day);
}

const daysInYear = (year: number) => (new Date(year, 1, 29).getMonth() === 1 ? 366 : 365);

/** Thrown when the service's answer is not a calendar of the asked year. */
export class CalendarAnswerError extends Error {}

/**
 * The non-working days of `year` in a service answer: "1" on a weekday or on a federal holiday. The answer must
 * hold exactly one mark per day of the year, each a digit of the service's alphabet (0 working, 1 non-working,
 * 2 shortened, 4 the service's special working day); anything else is refused whole, so a proxy's error page or
 * a truncated answer never replaces a year.
 */
export function parseCalendarAnswer(year: number, text: string): { month: number; day: number }[] {
  const marks = text.trim();
  const expected = daysInYear(year);
  if (marks.length !== expected) {
    throw new CalendarAnswerError(`ответ сервиса содержит ${marks.length} отметок вместо ${expected}`);
  }
  if (!/^[0124]+$/.test(marks)) throw new CalendarAnswerError('ответ сервиса содержит недопустимые символы');
  const days: { month: number; day: number }[] = [];
  for (let i = 0; i < expected; i++) {
    if (marks[i] !== '1') continue;
    const date = new Date(year, 0, 1 + i);
    const month = date.getMonth() + 1;
    const day = date.getDate();
    const weekday = date.getDay();
    if ((weekday >= 1 && weekday <= 5) || isFederalHoliday(month, day)) days.push({ month, day });
  }
  return days;
}

export interface CalendarFetchOptions {
  baseUrl?: string;
  timeoutMs?: number;
}

/** The service's text for `year`; throws on a network failure, a time-out or an unsuccessful answer. */
export async function fetchCalendarYear(year: number, options: CalendarFetchOptions = {}): Promise<string> {
  const base = (options.baseUrl ?? calendarServiceBaseUrl()).replace(/\/+$/, '');
  const timeoutMs = options.timeoutMs ?? CALENDAR_SERVICE_TIMEOUT_MS;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const response = await fetch(`${base}/api/getdata?year=${String(year).padStart(4, '0')}`, { signal: controller.signal });
    if (!response.ok) throw new Error(`сервис ответил кодом ${response.status}`);
    return await response.text();
  } catch (err) {
    if (controller.signal.aborted) throw new Error(`сервис не ответил за ${Math.round(timeoutMs / 1000)} с`, { cause: err });
    if (err instanceof Error && err.message.startsWith('сервис')) throw err;
    throw new Error('сервис недоступен', { cause: err });
  } finally {
    clearTimeout(timer);
  }
}

export interface YearLoadResult {
  /** Holiday records of the year after the load (hand-marked days included). */
  count: number;
  /**
   * "service": the calendar came from the service; "fallback": the service failed and the year, empty before,
   * got the fixed federal list; "kept": the service failed and the year's earlier records were left as they were
   * (a poorer list never replaces a loaded calendar with its transferred days off).
   */
  source: 'service' | 'fallback' | 'kept';
  /** Why the service's calendar was not used (only for "fallback"). */
  failure?: string;
  /** Days marked by hand in the grid that were kept. */
  keptManual: number;
}

/**
 * Loads `year` into the `holidays` store. The old records of the year, except those marked by hand, are deleted
 * and the new ones added in one transaction (both recorded for the server sync); each day gets one record.
 */
export async function loadHolidayYear(year: number, options: CalendarFetchOptions = {}): Promise<YearLoadResult> {
  if (!Number.isInteger(year) || year < 1 || year > 9999) throw new Error('Введите корректный год (от 2000 до 2100)');
  let days: { month: number; day: number }[] | undefined;
  let source: YearLoadResult['source'] = 'service';
  let failure: string | undefined;
  try {
    days = parseCalendarAnswer(year, await fetchCalendarYear(year, options));
  } catch (err) {
    console.warn('API failed, using fallback', err);
    source = 'fallback';
    failure = err instanceof Error ? err.message : String(err);
  }
  return userAction([db.holidays], async () => {
    const old = await sbHolidays.where({ year });
    const manual = old.filter((h) => h.manual === true);
    if (!days) {
      if (old.length > manual.length) return { count: old.length, source: 'kept', failure, keptManual: manual.length };
      days = FEDERAL_HOLIDAYS.map(([month, day]) => ({ month, day }));
    }
    const manualDays = new Set(manual.map((h) => `${h.month}-${h.day}`));
    const stale = old.filter((h) => h.manual !== true).map((h) => h.id!);
    await sbHolidays.bulkDelete(stale);
    const fresh: Holiday[] = days
      .filter((d) => !manualDays.has(`${d.month}-${d.day}`))
      .map((d) => ({ year, month: d.month, day: d.day, isHoliday: true }));
    await sbHolidays.bulkAdd(fresh);
    return { count: fresh.length + manual.length, source, failure, keptManual: manual.length };
  });
}

/** Holiday records per year, for the years asked. */
export async function countHolidayYears(years: readonly number[]): Promise<Map<number, number>> {
  const counts = await Promise.all(years.map((y) => sbHolidays.where({ year: y }).then((r) => r.length)));
  return new Map(years.map((y, i) => [y, counts[i]]));
}
