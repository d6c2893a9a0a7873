// Period helpers of the screen: the service length, adding a period, and the check for periods that
// overlap (the calculation accrues every period as entered, so an overlap would be paid twice).

import type { PeriodInput } from './types';

export type ParseDate = (text: string) => Date | null;

interface Range {
  position: number;
  start: Date;
  end: Date;
}

function validRanges(periods: readonly PeriodInput[], parseDate: ParseDate): Range[] {
  const out: Range[] = [];
  periods.forEach((p, index) => {
    const start = parseDate(p.start);
    const end = parseDate(p.end);
    if (start && end && start.getTime() <= end.getTime()) out.push({ position: index + 1, start, end });
  });
  return out;
}

/** Sum of the rounded months of every period whose dates read and run forward. */
export function totalServiceMonths(
  periods: readonly PeriodInput[],
  parseDate: ParseDate,
  roundedMonths: (start: Date, end: Date) => number,
): number {
  return validRanges(periods, parseDate).reduce((sum, r) => sum + roundedMonths(r.start, r.end), 0);
}

/**
 * Pairs of period positions (1-based) whose date ranges share more than a boundary day. One period
 * ending on the day the next begins is the usual hand-over between two posts and is not reported.
 */
export function findOverlaps(periods: readonly PeriodInput[], parseDate: ParseDate): [number, number][] {
  const ranges = validRanges(periods, parseDate);
  const pairs: [number, number][] = [];
  for (let i = 0; i < ranges.length; i++) {
    for (let j = i + 1; j < ranges.length; j++) {
      const a = ranges[i]!;
      const b = ranges[j]!;
      const lastStart = Math.max(a.start.getTime(), b.start.getTime());
      const firstEnd = Math.min(a.end.getTime(), b.end.getTime());
      if (lastStart < firstEnd) pairs.push([a.position, b.position]);
    }
  }
  return pairs;
}

/** Positions of periods with both dates filled in but running backwards or unreadable. */
export function invalidPeriods(periods: readonly PeriodInput[], parseDate: ParseDate): number[] {
  const out: number[] = [];
  periods.forEach((p, index) => {
    if (!p.start || !p.end) return;
    const start = parseDate(p.start);
    const end = parseDate(p.end);
    if (!start || !end || start.getTime() > end.getTime()) out.push(index + 1);
  });
  return out;
}

function isoDate(d: Date): string {
  return `${String(d.getFullYear()).padStart(4, '0')}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

/** The period the add button appends: the last period's norm, starting the day after its end. */
export function nextPeriod(periods: readonly PeriodInput[], parseDate: ParseDate): PeriodInput {
  const last = periods[periods.length - 1];
  const id = periods.reduce((max, p) => Math.max(max, p.id), 0) + 1;
  const lastEnd = last ? parseDate(last.end) : null;
  let start = '';
  if (lastEnd) {
    const next = new Date(lastEnd.getFullYear(), lastEnd.getMonth(), lastEnd.getDate() + 1);
    start = isoDate(next);
  }
  return { id, start, end: '', norm: last?.norm ?? 2 };
}
