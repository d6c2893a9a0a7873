// The dashboard's figures for one day: who works, who is off, on leave or sick, read from that month's
// schedule rows; the squad's size by unit kind; the month's transfers and dismissals.

import { isWorkerActiveOnDay } from '../../data/roster/rules';
import type { Schedule, ShiftRule, Worker } from '../../data/records';

export interface DayCounts {
  working: number;
  off: number;
  vacation: number;
  sick: number;
}

export type CellKind = keyof DayCounts;

/**
 * What a cell of the day means. A code with a rule of its own decides by its hours (a rule "Н" of 0 hours is
 * a day off); without a rule, a text beginning with a digit is a shift ("1 = КОТЕЛЬНАЯ"), anything else off.
 */
export function cellKind(cell: unknown, rulesByCode: ReadonlyMap<string, ShiftRule>): CellKind {
  const text = String(cell ?? '').trim().toUpperCase();
  if (text === 'Б') return 'sick';
  if (text === 'О') return 'vacation';
  if (text === 'В' || text === '' || text === '-') return 'off';
  const rule = rulesByCode.get(text);
  if (rule) return Number(rule.totalHours) > 0 ? 'working' : 'off';
  return /^\d/.test(text) ? 'working' : 'off';
}

/** Counts of `day` (a local date) over this month's rows; people active that day without a row count as off. */
export function countDay(day: Date, workers: readonly Worker[], rows: readonly Schedule[], rules: readonly ShiftRule[]): DayCounts {
  const counts: DayCounts = { working: 0, off: 0, vacation: 0, sick: 0 };
  if (workers.length === 0 || rows.length === 0 || rules.length === 0) return counts;
  const year = day.getFullYear();
  const month = day.getMonth() + 1;
  const date = day.getDate();
  const rulesByCode = new Map(rules.map((r) => [String(r.code).trim().toUpperCase(), r]));
  const byId = new Map(workers.map((w) => [w.id, w]));
  const counted = new Set<number>();
  for (const row of rows) {
    if (row.year !== year || row.month !== month || counted.has(row.workerId)) continue;
    const worker = byId.get(row.workerId);
    if (!worker || !isWorkerActiveOnDay(worker, year, month, date)) continue;
    counted.add(row.workerId);
    counts[cellKind(row.days?.[String(date)], rulesByCode)]++;
  }
  for (const w of workers) {
    if (w.id !== undefined && !counted.has(w.id) && isWorkerActiveOnDay(w, year, month, date)) counts.off++;
  }
  return counts;
}

export interface SquadCounts {
  total: number;
  /** Held in the household squad's own cells ("хо" in the cell number, or none given). */
  household: number;
  /** Held in the other cells (under investigation). */
  others: number;
}

export function countSquad(workers: readonly Worker[]): SquadCounts {
  const current = workers.filter((w) => w.status !== 'Уволен' && w.status !== 'Переведен');
  const household = current.filter((w) => {
    const cell = String(w.cellNumber ?? '').trim();
    return cell === '' || cell.toLowerCase().includes('хо');
  }).length;
  return { total: current.length, household, others: current.length - household };
}

/** Transfers and dismissals dated in the month "YYYY-MM". */
export function monthMovement(workers: readonly Worker[], yearMonth: string): { transfers: number; dismissals: number } {
  const inMonth = (date: unknown) => typeof date === 'string' && date.startsWith(yearMonth);
  return {
    transfers: workers.filter((w) => w.status === 'Переведен' && inMonth(w.transferDate)).length,
    dismissals: workers.filter((w) => w.status === 'Уволен' && inMonth(w.fireDate)).length,
  };
}
