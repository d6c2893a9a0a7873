// What the results view derives from a generation: the warnings in the order it lists them, the sufficiency
// counters, and the stock left at the end of the week.
import type { GenerationWarning, Product, SufficiencyRow, SufficiencyStatus, WeeklyMenuResult } from '../../engine/mealplan';

export interface WarningLists {
  /** Exhaustion warnings first, then every warning that is neither exhaustion nor not-stocked. */
  main: GenerationWarning[];
  exhaustionCount: number;
  notStocked: GenerationWarning[];
}

export function splitWarnings(warnings: readonly GenerationWarning[]): WarningLists {
  const exhaustion = warnings.filter((w) => w.isExhaustion);
  const notStocked = warnings.filter((w) => !w.isExhaustion && w.isNotStocked);
  const other = warnings.filter((w) => !w.isExhaustion && !w.isNotStocked);
  return { main: [...exhaustion, ...other], exhaustionCount: exhaustion.length, notStocked };
}

export function countByStatus(rows: readonly SufficiencyRow[]): Record<SufficiencyStatus, number> {
  const counts: Record<SufficiencyStatus, number> = { stock_exhaustion: 0, perishable_delivery_needed: 0, sufficient: 0, not_stocked: 0 };
  for (const r of rows) counts[r.status] += 1;
  return counts;
}

/** `delivered_exhausted`: not on stock at the start, delivered during the week, and still short. */
export type EndStockState = 'sufficient' | 'perishable' | 'exhausted' | 'delivered_exhausted' | 'not_stocked';

export interface EndStockRow {
  productId: number;
  name: string;
  unit: string;
  initial: number;
  end: number;
  state: EndStockState;
}

/**
 * Products that had stock, or whose stock changed during the week, with the last day's figure. A product below 0
 * is a perishable one awaiting its delivery, one that runs out (of its stock, or of what the week's deliveries
 * brought, as the warnings and the statement say), or one that was neither stocked nor delivered.
 */
export function endOfWeekStock(
  result: Pick<WeeklyMenuResult, 'stockTimeline' | 'weeklySufficiency'>,
  products: readonly Product[],
  initialStock: Readonly<Record<number, number>>,
): EndStockRow[] {
  const dates = Object.keys(result.stockTimeline).sort();
  const last = dates.length > 0 ? result.stockTimeline[dates[dates.length - 1]] : undefined;
  if (!last) return [];
  const perishable = new Set(result.weeklySufficiency.filter((r) => r.isPerishable).map((r) => r.productId));
  const delivered = new Set(result.weeklySufficiency.filter((r) => r.weeklyDeliveries > 0).map((r) => r.productId));
  const rows: EndStockRow[] = [];
  for (const p of products) {
    if (p.id === undefined) continue;
    const initial = initialStock[p.id] ?? 0;
    const end = last[String(p.id)] ?? initial;
    if (!(initial > 0) && Math.abs(end - initial) < 1e-9) continue;
    let state: EndStockState = 'sufficient';
    if (end < 0) {
      state = perishable.has(p.id) ? 'perishable' : initial > 0 ? 'exhausted' : delivered.has(p.id) ? 'delivered_exhausted' : 'not_stocked';
    }
    rows.push({ productId: p.id, name: p.name, unit: p.unit, initial, end, state });
  }
  return rows;
}
