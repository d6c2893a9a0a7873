// Record shapes of the allowance engine as the screens see them. The engine itself is C++ compiled to
// WebAssembly; these types describe the JSON it answers after allowance.ts has turned date texts into
// Date objects where the screens work with dates.

/** Decree keys: 720 (before 22.12.2006), 789 (to 09.02.2021), 150 (from 10.02.2021). */
export type DecreeKey = '720' | '789' | '150';

export type ItemGender = 'M' | 'F' | 'both';

/** Dismissal groups: A positive, B negative, V neutral (default), T transfer; any other text acts as T. */
export type DismissalGroup = 'A' | 'B' | 'V' | 'T';

/** Climate zones; any other text acts as the standard zone "2". */
export type ClimateZone = 'hot' | '2' | 'very_cold';

/**
 * One catalogue entry. Wear periods are whole months; absent, null and 0 all mean "no wear period".
 * An override that the catalogue marks with an explicit dash is present with the value null.
 */
export interface Item {
  id: string;
  name: string;
  gender: ItemGender;
  norms: number[];
  wear_789?: number | null;
  wear_150?: number | null;
  wear_720?: number | null;
  wear_150_norm1?: number | null;
  wear_150_norm21?: number | null;
  wear_150_norm3?: number | null;
  wear_150_norm4?: number | null;
  wear_150_norm6?: number | null;
  wear_789_norm1?: number | null;
  wear_789_norm21?: number | null;
  wear_789_norm3?: number | null;
  wear_789_norm4?: number | null;
  wear_720_norm1?: number | null;
  wear_720_norm3?: number | null;
  wear_720_norm4?: number | null;
  price: number;
  price_norm1?: number;
  price_norm21?: number;
  /** True for the six items for which no money is due (price 0). */
  noCompensation?: boolean;
  /** Display category, filled in for the items of a calculation (getItemCategory of the name). */
  category?: string;
}

export interface NormEntry {
  id: number;
  name: string;
}

/** A service period as the editor holds it. */
export interface Period {
  /** Row id of the editor; the calculation ignores it. */
  id?: number;
  /** Date text that parseDate reads; the editor writes YYYY-MM-DD. */
  start: string;
  end: string;
  norm: number;
  withWeapon?: boolean;
}

/** A piece of an input period after splitting at the decree dates: the input fields plus these. */
export interface ProcessedPeriod extends Omit<Period, 'start' | 'end'> {
  type: DecreeKey;
  /** First and last day of the piece (local midnight). */
  start: Date;
  end: Date;
  /** 1-based position of the input period in the list. */
  pIndex: number;
  /** False for the first piece of an input period, true for the pieces after it. */
  isTail: boolean;
  [extra: string]: unknown;
}

export interface PeriodDetail {
  type: DecreeKey;
  norm: number;
  /** Short norm name (text in the first parentheses), or "Период {pIndex}" for a norm not offered to the sex. */
  normName: string;
  months: number;
  wearMonths: number;
  qty: number;
  money: number;
  pIndex: number;
  isTail: boolean;
}

export interface DeductionLine {
  name: string;
  qty: number;
  wearMonths: number;
  /** Reconstructed issue date, YYYY-MM-DD. */
  issueDateStr: string;
  monthsLeft: number;
  price: number;
  pricePerMonth: number;
  residualValue: number;
}

/** Result of one item: the climate-adjusted catalogue item (with category) and its figures. */
export interface ItemResult extends Item {
  category: string;
  earnedQty: number;
  earnedMoney: number;
  issuedMoney: number;
  amortMoney: number;
  comp: number;
  ded: number;
  balance: number;
  periodDetails: PeriodDetail[];
  /** One text per deduction line: "Недонос {left} мес. (выдано: MM.YYYY) - {amount}". */
  amortDetails: string[];
  issuedCount: number;
  /** Newest issue first. */
  deductionLines: DeductionLine[];
}

export interface CalculationResult {
  activeItemsList: Item[];
  /** Category -> active items of that category, categories in order of first appearance. */
  groupedItems: Record<string, Item[]>;
  results: ItemResult[];
  totalComp: number;
  totalDed: number;
  finalBalance: number;
  isPositive: boolean;
  processedPeriods: ProcessedPeriod[];
}

/** Issued counts and custom prices arrive from input fields: numbers or numeric texts. */
export type NumericInput = number | string | null | undefined;

/** The wear fields of an item (a catalogue item or an item result); other fields are ignored. */
export type WearFields = object;

/** A calculation's result, or the reason it failed. */
export type CalculationOutcome = { ok: true; result: CalculationResult } | { ok: false; error: string };

export interface AllowanceEngine {
  /** The 79 catalogue items in catalogue order (frozen). */
  readonly ITEMS: readonly Item[];
  readonly NORMS_M: readonly NormEntry[];
  readonly NORMS_F: readonly NormEntry[];
  /** 10.02.2021, local midnight: decree 150 from this day. */
  readonly SPLIT_DATE: Date;
  /** 22.12.2006, local midnight: decree 789 from this day. */
  readonly SPLIT_DATE_720: Date;
  /** Largest issued count the engine takes into account; larger inputs are clamped to it. */
  readonly MAX_ISSUED_COUNT: number;
  /** "YYYY-MM-DD" or "DD.MM.YYYY" (days and months roll over) -> local-midnight date, or null. */
  parseDate(text: string | null | undefined): Date | null;
  getItemCategory(name: string): string;
  /**
   * The compensation calculation. Never throws: a failure yields the empty result and logs
   * "Calculation failed:". `today` (default: the current local date) is used where no date is given.
   */
  calculateAllowance(
    periods: readonly Period[],
    gender: string,
    climateZone: string,
    itemTotals: Readonly<Record<string, NumericInput>>,
    customPrices: Readonly<Record<string, NumericInput>>,
    dismissalGroup: string,
    dismissalDate: string | null | undefined,
    today?: Date,
  ): CalculationResult;
  /**
   * The same calculation, telling a failure apart from a result, so that a screen can show the error
   * instead of the empty result's zero totals.
   */
  tryCalculateAllowance(
    ...args: Parameters<AllowanceEngine['calculateAllowance']>
  ): CalculationOutcome;
  /** Whole months of a range; a remainder of 15 days or more counts as a month. */
  getRoundedMonths(start: Date, end: Date): number;
  /** "1 234,50 ₽" (no-break spaces, decimal comma). */
  formatCurrency(amount: number): string;
  /** The decree in force on the date's calendar day; 22.12.2006 and 10.02.2021 belong to the newer one. */
  decreeForDate(date: Date): DecreeKey;
  /**
   * The item's wear period in months for a decree and norm: the per-norm override, else the base field,
   * and under 720 then the same from 789; null when the item is not provided there. Only positive
   * numbers count as a period.
   */
  resolveWear(item: WearFields, decree: DecreeKey, norm: number): number | null;
  /** The decree's own wear period (per-norm override, else base field), without the 720 -> 789 fallback. */
  decreeWear(item: WearFields, decree: DecreeKey, norm: number): number | null;
}
