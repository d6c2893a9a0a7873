// Typed wrapper over the allowance engine compiled to WebAssembly. The catalogue and the calculation live
// once, in C++ (engine/allowance); this module loads the module once, then answers synchronously, so the
// calculator can recompute on every keystroke.
import type { AllowanceEngine, CalculationResult, DecreeKey, Item, NormEntry, NumericInput, WearFields } from './types';
import type { AllowanceWasmModule } from './wasmModule';
import { instantiateAllowanceModule } from './allowanceLoader';
import { expandScreenWire, type ScreenWire } from './screenWire';

export type { AllowanceEngine } from './types';

interface CatalogueJson {
  items: Item[];
  normsM: NormEntry[];
  normsF: NormEntry[];
  itemCategories: string[];
  splitDate: string;
  splitDate720: string;
  maxIssuedCount: number;
}

/** YYYY-MM-DD (as the engine writes dates) -> local midnight. */
function dateFromIso(iso: string): Date | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  if (!m) return null;
  const d = new Date(2000, 0, 1);
  // setFullYear keeps years below 100 literal (the Date constructor would map them to 19xx).
  d.setFullYear(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  d.setHours(0, 0, 0, 0);
  return d;
}

function isoFromDate(d: Date): string {
  const y = String(d.getFullYear()).padStart(4, '0');
  const mo = String(d.getMonth() + 1).padStart(2, '0');
  const da = String(d.getDate()).padStart(2, '0');
  return `${y}-${mo}-${da}`;
}

function isValidDate(d: unknown): d is Date {
  return d instanceof Date && !Number.isNaN(d.getTime());
}

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const v of Object.values(value as Record<string, unknown>)) deepFreeze(v);
    Object.freeze(value);
  }
  return value;
}

function emptyResult(): CalculationResult {
  return {
    activeItemsList: [],
    groupedItems: {},
    results: [],
    totalComp: 0,
    totalDed: 0,
    finalBalance: 0,
    isPositive: true,
    processedPeriods: [],
  };
}

/** Input maps go to the engine as they stand (numbers or texts); the engine reads and bounds them. */
function plainMap(map: Readonly<Record<string, NumericInput>> | null | undefined): Record<string, NumericInput> {
  const out: Record<string, NumericInput> = {};
  if (!map || typeof map !== 'object') return out;
  for (const [k, v] of Object.entries(map)) {
    if (typeof v === 'number' || typeof v === 'string') out[k] = v;
  }
  return out;
}

function createEngine(mod: AllowanceWasmModule): AllowanceEngine {
  const cat = JSON.parse(mod.catalogueJson()) as CatalogueJson;
  const splitDate = dateFromIso(cat.splitDate)!;
  const splitDate720 = dateFromIso(cat.splitDate720)!;
  const catalogue = { items: deepFreeze(cat.items), categories: cat.itemCategories };
  const wearFieldNames = mod.wearFieldNames().split(',');
  const decreeKeys: readonly string[] = ['720', '789', '150'];

  /** The item's wear values in the engine's field order; whatever is not a finite number is absent (0). */
  const wearValues = (item: WearFields): number[] =>
    wearFieldNames.map((name) => {
      const v = (item as Record<string, unknown> | null)?.[name];
      return typeof v === 'number' && Number.isFinite(v) ? v : 0;
    });
  const wearAnswer = (months: number): number | null => (months > 0 ? months : null);

  const tryCalculateAllowance: AllowanceEngine['tryCalculateAllowance'] = (
    periods,
    gender,
    climateZone,
    itemTotals,
    customPrices,
    dismissalGroup,
    dismissalDate,
    today,
  ) => {
    try {
      const input = {
        periods: Array.isArray(periods) ? periods : [],
        gender,
        climateZone,
        itemTotals: plainMap(itemTotals),
        customPrices: plainMap(customPrices),
        dismissalGroup,
        dismissalDate: dismissalDate ?? null,
      };
      const todayIso = isoFromDate(isValidDate(today) ? today : new Date());
      const wire = JSON.parse(mod.calculateScreenWire(JSON.stringify(input), todayIso)) as ScreenWire | { error: string };
      if ('error' in wire) throw new Error(wire.error);
      return { ok: true, result: expandScreenWire(wire, catalogue, input.periods, (iso) => dateFromIso(iso)!) };
    } catch (error) {
      console.error('Calculation failed:', error);
      return { ok: false, error: error instanceof Error ? error.message : String(error) };
    }
  };

  const calculateAllowance: AllowanceEngine['calculateAllowance'] = (...args) => {
    const outcome = tryCalculateAllowance(...args);
    return outcome.ok ? outcome.result : emptyResult();
  };

  return deepFreeze({
    ITEMS: cat.items,
    NORMS_M: cat.normsM,
    NORMS_F: cat.normsF,
    SPLIT_DATE: splitDate,
    SPLIT_DATE_720: splitDate720,
    MAX_ISSUED_COUNT: cat.maxIssuedCount,
    parseDate(text: string | null | undefined): Date | null {
      if (typeof text !== 'string' || text === '') return null;
      return dateFromIso(mod.parseDate(text));
    },
    getItemCategory(name: string): string {
      return mod.getItemCategory(String(name ?? ''));
    },
    calculateAllowance,
    tryCalculateAllowance,
    getRoundedMonths(start: Date, end: Date): number {
      if (!isValidDate(start) || !isValidDate(end)) return 0;
      return mod.getRoundedMonths(
        start.getFullYear(), start.getMonth() + 1, start.getDate(),
        end.getFullYear(), end.getMonth() + 1, end.getDate(),
      );
    },
    formatCurrency(amount: number): string {
      return mod.formatCurrency(Number(amount));
    },
    decreeForDate(date: Date): DecreeKey {
      // An invalid date has no day; it reads as today, like every other date the engine is not given.
      const d = isValidDate(date) ? date : new Date();
      return mod.decreeForDate(d.getFullYear(), d.getMonth() + 1, d.getDate()) as DecreeKey;
    },
    resolveWear(item: WearFields, decree: DecreeKey, norm: number): number | null {
      if (!decreeKeys.includes(decree)) return null;
      return wearAnswer(mod.resolveWear(wearValues(item), decree, Math.trunc(Number(norm)) || 0));
    },
    decreeWear(item: WearFields, decree: DecreeKey, norm: number): number | null {
      if (!decreeKeys.includes(decree)) return null;
      return wearAnswer(mod.decreeWear(wearValues(item), decree, Math.trunc(Number(norm)) || 0));
    },
  }) as AllowanceEngine;
}

let loading: Promise<AllowanceEngine> | null = null;
let loaded: AllowanceEngine | null = null;

/** Loads the engine once; later calls return the same instance. */
export function loadAllowanceEngine(): Promise<AllowanceEngine> {
  if (!loading) {
    loading = instantiateAllowanceModule().then((mod) => (loaded = createEngine(mod)));
    // A failed load may be retried by the next caller.
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}

/** The engine if it has loaded already (a screen opened after the prefetch draws it at once), else null. */
export function loadedAllowanceEngine(): AllowanceEngine | null {
  return loaded;
}
