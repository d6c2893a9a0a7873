// Colours of schedule cells by code, the weekday names of the header and the tooltips of blocked days.
import type { BlockedMark } from '../../data/roster/rules';
import { weekdayNames } from '../../shell/calendarNames';

const CODE_CLASSES: Record<string, string> = {
  '1': 'text-teal-200 bg-teal-500/15',
  '2': 'text-indigo-200 bg-indigo-500/20',
  '3': 'text-sky-200 bg-sky-500/15',
  'В': 'text-slate-500',
  '-': 'text-slate-500',
  'Б': 'text-rose-200 bg-rose-500/20',
  'О': 'text-amber-200 bg-amber-500/15',
  'КДС': 'text-violet-200 bg-violet-500/20',
};

export function codeClasses(code: string): string {
  if (!code) return '';
  return CODE_CLASSES[code] ?? 'text-emerald-100 bg-emerald-500/10';
}

export const WEEKDAY_SHORT = weekdayNames('short', 'capital', 'sunday');

export function weekdayOf(year: number, month: number, day: number): number {
  return new Date(Date.UTC(year, month - 1, day)).getUTCDay();
}

/** The tooltip of a day on which the person is not active. */
export const BLOCKED_LOOK: Record<BlockedMark, string> = {
  '—': 'До приема на работу',
  'П': 'Переведен на другую должность',
  'У': 'Осужденный уволен',
};

export function holidayHeaderTitle(isHoliday: boolean, isWeekend: boolean): string {
  if (isHoliday) return 'Праздничный день (нажмите, чтобы снять)';
  if (isWeekend) return 'Выходной день (нажмите, чтобы сделать праздничным)';
  return 'Нажмите, чтобы отметить как праздничный день';
}
