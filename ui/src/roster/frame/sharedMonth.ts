// The one month every roster page works on. It is kept in session storage as an ISO instant and announced with
// "raznoryadka-date-changed", so a month chosen on one page is the month of the next page opened.
//
//   const [period, setPeriod] = useSharedMonth();   // { year, month } (month 1..12)
import { useCallback, useEffect, useState } from 'react';
import { monthNames } from '../../shell/calendarNames';
import { readSessionKey, SESSION_KEYS, writeSessionKey } from '../../shell/storage/webStorage';

const KEY = SESSION_KEYS.sharedMonth;
export const SHARED_DATE_EVENT = 'raznoryadka-date-changed';

export interface MonthPeriod { year: number; month: number }

function fromIso(text: string | null | undefined): MonthPeriod | null {
  if (!text) return null;
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return null;
  return { year: date.getFullYear(), month: date.getMonth() + 1 };
}

export function readSharedMonth(): MonthPeriod {
  // Unavailable storage reads as nothing stored: today's month.
  const stored = readSessionKey(KEY);
  const now = new Date();
  return fromIso(stored) ?? { year: now.getFullYear(), month: now.getMonth() + 1 };
}

export function writeSharedMonth(period: MonthPeriod): void {
  // Mid-month at noon, so no time zone moves the instant into a neighbouring month.
  const iso = new Date(period.year, period.month - 1, 15, 12).toISOString();
  try { writeSessionKey(KEY, iso); } catch { /* the event still tells the open pages */ }
  window.dispatchEvent(new CustomEvent(SHARED_DATE_EVENT, { detail: iso }));
}

export function useSharedMonth(): [MonthPeriod, (next: MonthPeriod) => void] {
  const [period, setPeriod] = useState(readSharedMonth);
  useEffect(() => {
    const onChange = (e: Event) => {
      const next = fromIso((e as CustomEvent<string>).detail) ?? readSharedMonth();
      setPeriod((p) => (p.year === next.year && p.month === next.month ? p : next));
    };
    window.addEventListener(SHARED_DATE_EVENT, onChange);
    return () => window.removeEventListener(SHARED_DATE_EVENT, onChange);
  }, []);
  const change = useCallback((next: MonthPeriod) => {
    setPeriod(next);
    writeSharedMonth(next);
  }, []);
  return [period, change];
}

export function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

export const MONTH_NAMES = monthNames('nominative', 'capital');
