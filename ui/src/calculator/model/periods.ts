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

/** The most periods a calculation holds: the engine refuses more. */
export const MAX_PERIODS = 1000;

export interface Overlaps {
  /** Up to `limit` pairs of period positions (1-based) that overlap, in the order of their starts. */
  pairs: [number, number][];
  /** How many periods overlap a period that starts before them (or at the same time). */
  count: number;
}

/**
 * Periods whose date ranges share more than a boundary day, found in one pass over the periods sorted by
 * their start: each period is checked against the one reaching furthest among those before it. One period
 * ending on the day the next begins is the usual hand-over between two posts and is not reported.
 */
export function findOverlaps(periods: readonly PeriodInput[], parseDate: ParseDate, limit = 5): Overlaps {
  const ranges = validRanges(periods, parseDate).sort(
    (a, b) => a.start.getTime() - b.start.getTime() || a.position - b.position,
  );
  const pairs: [number, number][] = [];
  let count = 0;
  let reach: Range | null = null;
  for (const range of ranges) {
    if (reach && range.start.getTime() < reach.end.getTime()) {
      count++;
      if (pairs.length < limit) pairs.push([Math.min(reach.position, range.position), Math.max(reach.position, range.position)]);
    }
    if (!reach || range.end.getTime() > reach.end.getTime()) reach = range;
  }
  return { pairs, count };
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
