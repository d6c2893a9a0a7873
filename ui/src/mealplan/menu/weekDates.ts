// Calendar arithmetic of the generator on "YYYY-MM-DD" texts (UTC, so no time zone shifts a day).
import { monthNames } from '../../shell/calendarNames';

const toDate = (iso: string): Date => {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d));
};

export function addDays(iso: string, days: number): string {
  const d = toDate(iso);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
}

/** The seven dates of the week that starts on `start`. */
export const weekDates = (start: string): string[] => Array.from({ length: 7 }, (_, i) => addDays(start, i));

/** The Monday after `today` (a week later when today is Monday). */
export function nextMonday(today: string): string {
  const weekday = toDate(today).getUTCDay();
  const ahead = (8 - weekday) % 7;
  return addDays(today, ahead === 0 ? 7 : ahead);
}

export const ddmm = (iso: string): string => `${iso.slice(8, 10)}.${iso.slice(5, 7)}`;
export const ddmmyyyy = (iso: string): string => `${iso.slice(8, 10)}.${iso.slice(5, 7)}.${iso.slice(0, 4)}`;

export const MONTH_NAMES = monthNames('nominative', 'capital');

/** "норма" for 1, "нормы" for 2–4, "норм" for 5 and more (and for 11–14). */
export function normsWord(n: number): string {
  const tens = n % 100;
  const units = n % 10;
  if (tens >= 11 && tens <= 14) return 'норм';
  if (units === 1) return 'норма';
  if (units >= 2 && units <= 4) return 'нормы';
  return 'норм';
}
