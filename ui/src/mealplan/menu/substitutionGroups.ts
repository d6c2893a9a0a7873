// The approval dialog's view of a week's substitutions: one group per rule, with its totals, reasons and days.
import type { SubstitutionReason, SubstitutionRecord } from '../../engine/mealplan';

export interface SubstitutionGroup {
  /** The rule id, or "{from}_to_{to}" for a record without one; rejecting the group disables this id. */
  ruleId: string;
  fromProductName: string;
  toProductName: string;
  fromUnit: string;
  toUnit: string;
  ratioDescription: string;
  fromTotal: number;
  toTotal: number;
  reasons: SubstitutionReason[];
  /** Sorted, without repeats. */
  dayIndexes: number[];
  dates: string[];
}

export function groupSubstitutions(records: readonly SubstitutionRecord[]): SubstitutionGroup[] {
  const groups = new Map<string, SubstitutionGroup>();
  for (const r of records) {
    const id = r.ruleId || `${r.fromProductName}_to_${r.toProductName}`;
    let g = groups.get(id);
    if (!g) {
      g = {
        ruleId: id,
        fromProductName: r.fromProductName,
        toProductName: r.toProductName,
        fromUnit: r.fromUnit,
        toUnit: r.toUnit,
        ratioDescription: r.ratioDescription,
        fromTotal: 0,
        toTotal: 0,
        reasons: [],
        dayIndexes: [],
        dates: [],
      };
      groups.set(id, g);
    }
    g.fromTotal += r.fromAmount;
    g.toTotal += r.toAmount;
    if (!g.reasons.includes(r.reason)) g.reasons.push(r.reason);
    if (!g.dayIndexes.includes(r.dayIndex)) g.dayIndexes.push(r.dayIndex);
    if (!g.dates.includes(r.date)) g.dates.push(r.date);
  }
  for (const g of groups.values()) {
    g.dayIndexes.sort((a, b) => a - b);
    g.dates.sort();
  }
  return [...groups.values()];
}
