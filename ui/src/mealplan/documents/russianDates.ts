// Dates as the meal-plan documents print them. Put together from the month names rather than through Intl,
// whose Russian long format already ends in " г." in some runtimes and not in others.
import { monthNames, weekdayNames } from '../../shell/calendarNames';

const MONTHS_GENITIVE = monthNames('genitive');
export const WEEKDAYS = weekdayNames('full', 'capital');

function parts(iso: string): [number, number, number] {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(iso);
  if (!m) throw new Error(`Неверная дата: «${iso}»`);
  return [Number(m[1]), Number(m[2]), Number(m[3])];
}

/** "YYYY-MM-DD" plus n days. */
export function addDaysIso(iso: string, days: number): string {
  const [y, m, d] = parts(iso);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

/** "01 декабря 2026 г." */
export function longRussianDate(iso: string): string {
  const [y, m, d] = parts(iso);
  return `${String(d).padStart(2, '0')} ${MONTHS_GENITIVE[m - 1]} ${y} г.`;
}

/** "dd.mm" */
export function ddmm(iso: string): string {
  const [, m, d] = parts(iso);
  return `${String(d).padStart(2, '0')}.${String(m).padStart(2, '0')}`;
}

/** "Понедельник" … "Воскресенье" for the date. */
export function weekdayName(iso: string): string {
  const [y, m, d] = parts(iso);
  return WEEKDAYS[(new Date(Date.UTC(y, m - 1, d)).getUTCDay() + 6) % 7]!;
}

/** Today as "dd.mm.yyyy" in local time. */
export function todayDotted(now: Date = new Date()): string {
  const p = (n: number) => String(n).padStart(2, '0');
  return `${p(now.getDate())}.${p(now.getMonth() + 1)}.${now.getFullYear()}`;
}
