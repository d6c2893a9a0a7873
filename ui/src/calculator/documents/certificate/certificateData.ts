// The data of the clothing certificate ("вещевой аттестат") that goes with a transferred officer:
// who it is issued to, and for every item the pieces issued, the wear period and the date of the last issue.
//
// Input: `CertificateInput` — the screen's employee and institution texts, the periods as entered, the
// calculation's item results and processed periods (an engine `CalculationResult` fits), and the custom
// prices map, and the engine's decree and wear rules. Output: `CertificateData`, which the workbook, the
// preview and the print page all render.
//
//   const data = buildCertificateData({ ...fields, rules: engine, periods, results: calc.results,
//                                       processedPeriods: calc.processedPeriods, customPrices });

import type { AllowanceEngine, DecreeKey } from '../../../engine/types';

export interface CertificatePeriod {
  start: string;
  end: string;
  norm: number;
}

/** A processed period piece of the calculation; `start` as a Date or a YYYY-MM-DD text. */
export interface CertificateProcessedPeriod {
  start: Date | string;
  norm: number;
  type: string;
}

/** The item fields the certificate reads (every engine item result carries them). */
export interface CertificateItemResult {
  id: string;
  name: string;
  norms: readonly number[];
  earnedQty: number;
  issuedCount: number;
  wear_789?: number | null;
  wear_150?: number | null;
  wear_720?: number | null;
  // The per-norm overrides (wear_150_norm3, ...) are read by name when present.
}

export interface CertificateInput {
  rules: CertificateRules;
  employeeFio: string;
  employeeRank: string;
  /** Position in the dative case ("кому?"). */
  employeePosition: string;
  /** Deputy head of the unit: initials and surname. */
  deputyName: string;
  institution: string;
  region: string;
  /** Head of the supply department (`okbiName`): the person responsible for the records. */
  okbiName: string;
  periods: readonly CertificatePeriod[];
  results: readonly CertificateItemResult[];
  processedPeriods: readonly CertificateProcessedPeriod[];
  customPrices?: Readonly<Record<string, number | string | null | undefined>>;
  /** Fallback issue date when no period has a date; the current date when absent. */
  today?: Date;
}

export interface CertificateItem {
  name: string;
  /** Pieces issued (`issuedCount`). */
  qty: number;
  wearMonths: number;
  /** Date of the last piece issued, YYYY-MM-DD. */
  issueDate: string;
  /** The custom price as the user wrote it, or empty. */
  price: string;
}

export interface CertificateData {
  employeeFio: string;
  employeeRank: string;
  employeePosition: string;
  deputyName: string;
  institution: string;
  region: string;
  chiefSupplyName: string;
  orderNumber: string;
  orderDate: string;
  items: CertificateItem[];
}

/** The catalogue's decree and wear rules, which live in the allowance engine. */
export type CertificateRules = Pick<AllowanceEngine, 'decreeForDate' | 'resolveWear' | 'decreeWear'>;

/** A base wear field as a period: only a positive number of months counts. */
function baseWear(item: CertificateItemResult, key: 'wear_720' | 'wear_789' | 'wear_150'): number | null {
  const v = item[key];
  return typeof v === 'number' && Number.isFinite(v) && v > 0 ? v : null;
}

/**
 * The step of the issue-date walk: how long one piece is worn under the decree in force. Unlike the
 * catalogue's own fallback, decrees 720 and 789 fall back to the decree-150 period, then to a year.
 */
function stepWear(rules: CertificateRules, item: CertificateItemResult, decree: DecreeKey, norm: number): number {
  return rules.decreeWear(item, decree, norm) ?? (decree === '150' ? null : baseWear(item, 'wear_150')) ?? 12;
}

/** "YYYY-MM-DD" or "DD.MM.YYYY" as a local date; days and months past their range roll over. */
function parseDateText(text: string | null | undefined): Date | null {
  const value = (text ?? '').trim();
  if (!value) return null;
  let y: number, m: number, d: number;
  if (value.includes('-')) {
    [y, m, d] = value.split('-').map(Number);
  } else if (value.includes('.')) {
    const parts = value.split('.');
    if ((parts[2] ?? '').length !== 4) return null;
    [d, m, y] = parts.map(Number);
  } else {
    return null;
  }
  if (![y, m, d].every(Number.isInteger)) return null;
  const date = new Date(2000, 0, 1);
  date.setFullYear(y, m - 1, d);
  date.setHours(0, 0, 0, 0);
  return Number.isNaN(date.getTime()) ? null : date;
}

function asDate(value: Date | string): Date | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  return parseDateText(value);
}

/** Adds whole months keeping the day of month; a day past the month's end runs over into the next month. */
function addMonths(date: Date, months: number): Date {
  const out = new Date(date.getTime());
  out.setFullYear(date.getFullYear(), date.getMonth() + months, date.getDate());
  return out;
}

function isoDate(date: Date): string {
  const y = String(date.getFullYear()).padStart(4, '0');
  const m = String(date.getMonth() + 1).padStart(2, '0');
  const d = String(date.getDate()).padStart(2, '0');
  return `${y}-${m}-${d}`;
}

function startOfToday(today?: Date): Date {
  const t = today ? new Date(today.getTime()) : new Date();
  t.setHours(0, 0, 0, 0);
  return t;
}

interface ParsedPeriod {
  start: Date | null;
  end: Date | null;
  norm: number;
}

/**
 * The date on which the last of the item's pieces was issued: the first issue is the start of the first
 * period in which the item is provided, and every further piece follows one wear period later, the wear
 * taken from the norm and decree in force on the day of the previous issue.
 */
export function lastIssueDate(
  rules: CertificateRules,
  item: CertificateItemResult,
  periods: readonly CertificatePeriod[],
  processedPeriods: readonly CertificateProcessedPeriod[],
  today?: Date,
): Date {
  const parsed: ParsedPeriod[] = periods.map((p) => ({
    start: parseDateText(p.start),
    end: parseDateText(p.end),
    norm: p.norm,
  }));
  const starts = parsed.map((p) => p.start).filter((d): d is Date => d !== null);
  const earliest =
    starts.length > 0
      ? new Date(Math.min(...starts.map((d) => d.getTime())))
      : (parsed[0]?.start ?? startOfToday(today));

  let first: Date | null = null;
  let firstNorm = 2;
  for (const piece of processedPeriods) {
    if (!item.norms.includes(piece.norm)) continue;
    const decree = (['720', '789', '150'].includes(piece.type) ? piece.type : '150') as DecreeKey;
    if (rules.resolveWear(item, decree, piece.norm) === null) continue;
    const start = asDate(piece.start);
    if (!start) continue;
    first = start;
    firstNorm = piece.norm;
    break;
  }
  let date = first && first >= earliest ? first : earliest;

  // A typo of thousands of pieces must not hang the page; a thousand issues already lie centuries ahead.
  const steps = Math.min(item.issuedCount, 1000);
  // The step depends only on the decree and the norm; each is asked of the engine once.
  const stepByDecreeAndNorm = new Map<string, number>();
  for (let i = 1; i < steps; i++) {
    const current = date;
    const holding = parsed.find((p) => p.start && p.end && p.start <= current && current <= p.end);
    const norm = holding ? holding.norm : firstNorm;
    const decree = rules.decreeForDate(date);
    const key = `${decree}/${norm}`;
    let months = stepByDecreeAndNorm.get(key);
    if (months === undefined) {
      months = stepWear(rules, item, decree, norm);
      stepByDecreeAndNorm.set(key, months);
    }
    date = addMonths(date, months);
  }
  return date;
}

/**
 * The wear period printed for an item: the one in force for the officer on the day of departure (the
 * decree of that day and the norm of the last period), else the first the catalogue gives, else a year.
 */
export function certificateWearMonths(
  rules: CertificateRules,
  item: CertificateItemResult,
  departure: Date,
  norm: number,
): number {
  return (
    rules.resolveWear(item, rules.decreeForDate(departure), norm) ??
    baseWear(item, 'wear_150') ??
    baseWear(item, 'wear_789') ??
    baseWear(item, 'wear_720') ??
    12
  );
}

/** The day of departure (end of the last period, else today) and the norm of the last period. */
function departureOf(periods: readonly CertificatePeriod[], today?: Date): { date: Date; norm: number } {
  const last = periods[periods.length - 1];
  return { date: parseDateText(last?.end) ?? startOfToday(today), norm: last?.norm ?? 2 };
}

function priceText(value: number | string | null | undefined): string {
  if (value === null || value === undefined) return '';
  return String(value).trim();
}

export function buildCertificateData(input: CertificateInput): CertificateData {
  const departure = departureOf(input.periods, input.today);
  const items: CertificateItem[] = input.results
    .filter((r) => r.earnedQty > 0 || r.issuedCount > 0)
    .map((r) => {
      const qty = Number.isFinite(r.issuedCount) ? Math.max(0, Math.floor(r.issuedCount)) : 0;
      return {
        name: r.name,
        qty,
        wearMonths: certificateWearMonths(input.rules, r, departure.date, departure.norm),
        issueDate: isoDate(
          lastIssueDate(input.rules, { ...r, issuedCount: qty }, input.periods, input.processedPeriods, input.today),
        ),
        price: priceText(input.customPrices?.[r.id]),
      };
    });
  return {
    employeeFio: (input.employeeFio ?? '').trim(),
    employeeRank: (input.employeeRank ?? '').trim(),
    employeePosition: (input.employeePosition ?? '').trim(),
    deputyName: (input.deputyName ?? '').trim(),
    institution: (input.institution ?? '').trim(),
    region: (input.region ?? '').trim(),
    chiefSupplyName: (input.okbiName ?? '').trim(),
    orderNumber: '',
    orderDate: '',
    items,
  };
}
