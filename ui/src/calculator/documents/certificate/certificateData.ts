// The data of the clothing certificate ("вещевой аттестат") that goes with a transferred officer:
// who it is issued to, and for every item the pieces issued, the wear period and the date of the last issue.
//
// Input: `CertificateInput` — the screen's employee and institution texts, the periods as entered, the
// calculation's item results and processed periods (an engine `CalculationResult` fits), and the custom
// prices map. Output: `CertificateData`, which the workbook, the preview and the print page all render.
//
//   const data = buildCertificateData({ ...fields, periods, results: calc.results,
//                                       processedPeriods: calc.processedPeriods, customPrices });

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

// The days on which one clothing decree replaced another (local dates, as the engine uses them).
const SPLIT_DATE_720 = new Date(2006, 11, 22);
const SPLIT_DATE = new Date(2021, 1, 10);

type Decree = '720' | '789' | '150';

function decreeForDate(date: Date): Decree {
  if (date < SPLIT_DATE_720) return '720';
  if (date < SPLIT_DATE) return '789';
  return '150';
}

type WearFields = Record<string, unknown>;

function wearField(item: WearFields, key: string): number | null {
  const v = item[key];
  return typeof v === 'number' && Number.isFinite(v) && v !== 0 ? v : null;
}

function firstWear(item: WearFields, keys: string[]): number | null {
  for (const k of keys) {
    const v = wearField(item, k);
    if (v !== null) return v;
  }
  return null;
}

/** The item's wear period for a decree and norm; null when the item is not provided there. */
function resolveWear(item: WearFields, decree: Decree, norm: number): number | null {
  switch (decree) {
    case '720':
      return firstWear(item, [`wear_720_norm${norm}`, 'wear_720', `wear_789_norm${norm}`, 'wear_789']);
    case '789':
      return firstWear(item, [`wear_789_norm${norm}`, 'wear_789']);
    default:
      return firstWear(item, [`wear_150_norm${norm}`, 'wear_150']);
  }
}

/** The step of the issue-date walk: how long one piece is worn under the decree in force. */
function stepWear(item: WearFields, decree: Decree, norm: number): number {
  switch (decree) {
    case '720':
      return firstWear(item, [`wear_720_norm${norm}`, 'wear_720', 'wear_150']) ?? 12;
    case '789':
      return firstWear(item, [`wear_789_norm${norm}`, 'wear_789', 'wear_150']) ?? 12;
    default:
      return firstWear(item, [`wear_150_norm${norm}`, 'wear_150']) ?? 12;
  }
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

  const fields = item as unknown as WearFields;
  let first: Date | null = null;
  let firstNorm = 2;
  for (const piece of processedPeriods) {
    if (!item.norms.includes(piece.norm)) continue;
    const decree = (['720', '789', '150'].includes(piece.type) ? piece.type : '150') as Decree;
    if (resolveWear(fields, decree, piece.norm) === null) continue;
    const start = asDate(piece.start);
    if (!start) continue;
    first = start;
    firstNorm = piece.norm;
    break;
  }
  let date = first && first >= earliest ? first : earliest;

  // A typo of thousands of pieces must not hang the page; a thousand issues already lie centuries ahead.
  const steps = Math.min(item.issuedCount, 1000);
  for (let i = 1; i < steps; i++) {
    const current = date;
    const holding = parsed.find((p) => p.start && p.end && p.start <= current && current <= p.end);
    const norm = holding ? holding.norm : firstNorm;
    date = addMonths(date, stepWear(fields, decreeForDate(date), norm));
  }
  return date;
}

/**
 * The wear period printed for an item: the one in force for the officer on the day of departure (the
 * decree of that day and the norm of the last period), else the first the catalogue gives, else a year.
 */
export function certificateWearMonths(item: CertificateItemResult, departure: Date, norm: number): number {
  const fields = item as unknown as WearFields;
  return resolveWear(fields, decreeForDate(departure), norm) ?? firstWear(fields, ['wear_150', 'wear_789', 'wear_720']) ?? 12;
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
        wearMonths: certificateWearMonths(r, departure.date, departure.norm),
        issueDate: isoDate(lastIssueDate({ ...r, issuedCount: qty }, input.periods, input.processedPeriods, input.today)),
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
