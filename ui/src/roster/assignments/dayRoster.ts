// Who goes out to work on a day and how the day's order groups them: by work object, then by shift. Everything
// here is derived from the month schedule; whether a person counts on the day at all (hired, not yet dismissed or
// transferred) is the roster rules' isWorkerActiveOnDay.
import type { ShiftRule, Worker } from '../../data/records';
import { isWorkerActiveOnDay, monthDayStates } from '../../data/roster/rules';
import { compareNames } from '../../shell/russianOrder';

/** Cell codes that mean the person stays in: day off, sick, leave, visit, blocked days, transfer, dismissal. */
const STAYS_IN = new Set(['В', 'Б', 'О', 'КДС', '-', 'П', 'У']);
/** A suffix that is hours ("8", "11/7", "8.5") rather than a work object. */
const HOURS_SUFFIX = /^\d+([/.]\d+)?$/;

/** Work objects in the order they are looked for in a workplace text; the first one contained decides. */
const OBJECT_CODES: readonly (readonly [string, number])[] = [
  ['ПИЩЕБЛОК', 1],
  ['ХЛЕБОПЕКАРНЯ', 2],
  ['КОТЕЛЬНАЯ', 3],
  ['БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ', 4],
  ['БПК', 4],
  ['ПОДСОБНЫЙ РАБОЧИЙ', 5],
  ['БЕСКОНВОЙНИК', 6],
];

/** The order's sections in print order; people of an unknown object (code 0) go with the auxiliary workers. */
export const SECTIONS: readonly { code: number; heading: string }[] = [
  { code: 1, heading: 'ПИЩЕБЛОК' },
  { code: 2, heading: 'ХЛЕБОПЕКАРНЯ' },
  { code: 3, heading: 'КОТЕЛЬНАЯ' },
  { code: 4, heading: 'БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ' },
  { code: 5, heading: 'ПОДСОБНЫЕ РАБОЧИЕ' },
  { code: 6, heading: 'ПОДСОБНЫЙ РАБОЧИЙ ИМЕЮЩИЙ ПРАВО ПЕРЕДВИЖЕНИЯ БЕЗ КОНВОЯ ИЛИ СОПРОВОЖДЕНИЯ' },
];

export function objectCode(workplace: string): number {
  const text = workplace.toUpperCase();
  return OBJECT_CODES.find(([part]) => text.includes(part))?.[1] ?? 0;
}

/**
 * A schedule cell read for the order: the shift code (upper-cased, so "д" and "Д" are one shift with one
 * heading and one total, as the rules match codes), and the work object written after "=" if any.
 */
export function readAssignmentCell(cell: string): { code: string; object: string } {
  const at = cell.indexOf('=');
  const code = (at < 0 ? cell : cell.slice(0, at)).trim().toUpperCase();
  const suffix = at < 0 ? '' : cell.slice(at + 1).trim().toUpperCase();
  return { code, object: suffix && !HOURS_SUFFIX.test(suffix) ? suffix : '' };
}

export interface PersonOut {
  worker: Worker;
  /** The shift code as written in the cell, trimmed and upper-cased. */
  shift: string;
  /** Where the person works that day: the object named in the cell, else their own workplace. */
  workplace: string;
  objectCode: number;
}

/** Day number (as text) to cell text, per worker id. */
export type DaysByWorker = ReadonlyMap<number, Readonly<Record<string, string>>>;

/** Whether a person counts on a day of the month the function was made for. */
export type ActiveOnDay = (worker: Worker, day: number) => boolean;

/**
 * The month's activity of everyone in one engine call, for pages that ask about every day; a person the call
 * could not answer for (or a refused list) is asked day by day.
 */
export function monthActivity(workers: readonly Worker[], year: number, month: number): ActiveOnDay {
  const single: ActiveOnDay = (worker, day) => isWorkerActiveOnDay(worker, year, month, day);
  let states: Record<string, (string | null)[]>;
  try {
    states = monthDayStates(workers.filter((w) => w.id !== undefined), year, month);
  } catch (err) {
    console.warn('[assignments] Активность за месяц не получена одним запросом:', err);
    return single;
  }
  return (worker, day) => {
    const marks = states[String(worker.id)];
    return marks && day >= 1 && day <= marks.length ? marks[day - 1] === null : single(worker, day);
  };
}

/** Everyone whose cell of the day names a shift and who counts on that day, in the order's order. */
export function peopleOutOnDay(
  workers: readonly Worker[], days: DaysByWorker, year: number, month: number, day: number,
  active: ActiveOnDay = (worker, d) => isWorkerActiveOnDay(worker, year, month, d),
): PersonOut[] {
  const out: PersonOut[] = [];
  for (const worker of workers) {
    if (worker.id === undefined) continue;
    const cell = days.get(worker.id)?.[String(day)];
    if (typeof cell !== 'string') continue;
    const { code, object } = readAssignmentCell(cell);
    if (!code || STAYS_IN.has(code)) continue;
    if (!active(worker, day)) continue;
    const workplace = object || String(worker.workplace ?? '');
    out.push({ worker, shift: code, workplace, objectCode: objectCode(workplace) });
  }
  return sortPeople(out);
}

export function sortPeople(people: PersonOut[]): PersonOut[] {
  return people.sort((a, b) => a.objectCode - b.objectCode || compareNames(a.shift, b.shift) || compareNames(a.worker.name ?? '', b.worker.name ?? ''));
}

/** How many people go out on each day of the month (index 0 = day 1). */
export function dailyCounts(workers: readonly Worker[], days: DaysByWorker, year: number, month: number, length: number): number[] {
  const active = monthActivity(workers, year, month);
  return Array.from({ length }, (_, i) => peopleOutOnDay(workers, days, year, month, i + 1, active).length);
}

export interface ShiftGroup {
  shift: string;
  /** The rule's description, else "Смена " and the code. */
  label: string;
  /** Printed above the group's people; off for a section with one shift and for five-day-week shifts. */
  showHeading: boolean;
  /** The working time of the group's "Итого" line. */
  workingTime: string;
  people: PersonOut[];
}

export interface DaySection {
  code: number;
  heading: string;
  groups: ShiftGroup[];
}

const ruleFor = (rules: readonly ShiftRule[], shift: string) =>
  rules.find((r) => String(r.code ?? '').trim().toUpperCase() === shift.trim().toUpperCase());

export function shiftLabel(rules: readonly ShiftRule[], shift: string): string {
  const description = ruleFor(rules, shift)?.description?.trim();
  return description || `Смена ${shift}`;
}

const TIME = /^(\d{1,2}):(\d{2})$/;

/** "с 8 час. 00 мин. до 20 час. 00 мин." from the rule's times; without them the usual day of the squad. */
export function workingTime(rule: ShiftRule | undefined, year: number, month: number, day: number): string {
  const start = TIME.exec(String(rule?.startTime ?? '').trim());
  const end = TIME.exec(String(rule?.endTime ?? '').trim());
  if (start && end) return `с ${Number(start[1])} час. ${start[2]} мин. до ${Number(end[1])} час. ${end[2]} мин.`;
  const weekday = new Date(year, month - 1, day).getDay();
  return weekday === 0 || weekday === 6 ? 'с 8 час. 40 мин. до 14 час. 10 мин' : 'с 8 час. 40 мин. до 16 час. 10 мин';
}

/** The day's people in their sections (non-empty ones only) and shift groups. Expects sorted people. */
export function groupDay(people: readonly PersonOut[], rules: readonly ShiftRule[], year: number, month: number, day: number): DaySection[] {
  const sections: DaySection[] = [];
  for (const { code, heading } of SECTIONS) {
    const members = people.filter((p) => (p.objectCode === 0 ? 5 : p.objectCode) === code);
    if (members.length === 0) continue;
    const shifts = [...new Set(members.map((p) => p.shift))].sort(compareNames);
    const groups = shifts.map((shift): ShiftGroup => {
      const label = shiftLabel(rules, shift);
      return {
        shift,
        label,
        showHeading: shifts.length > 1 && !label.toLowerCase().includes('пятидневка'),
        workingTime: workingTime(ruleFor(rules, shift), year, month, day),
        people: members.filter((p) => p.shift === shift),
      };
    });
    sections.push({ code, heading, groups });
  }
  return sections;
}

/** "Иванов Иван Иванович" → "Иванов И.И."; anything else (already short, two words) stays as typed. */
export function shortName(name: string): string {
  const words = name.trim().split(/\s+/);
  if (words.length < 3 || words[1]!.includes('.') || words[2]!.includes('.')) return name;
  return `${words[0]} ${words[1]![0]}.${words[2]![0]}.`;
}

/** The order's number: the day of the year (1 January is 1). */
export function assignmentNumber(year: number, month: number, day: number): number {
  return Math.round((Date.UTC(year, month - 1, day) - Date.UTC(year, 0, 1)) / 86_400_000) + 1;
}
