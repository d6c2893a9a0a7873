// The items the issue log lists: the calculation's grouped active items, or, when the calculation
// failed, the same selection made from the catalogue so that quantities can still be entered.

import type { AllowanceEngine, Item } from '../../engine/types';
import type { Gender, PeriodInput } from './types';

export function groupedActiveItems(
  engine: AllowanceEngine,
  computed: Record<string, Item[]> | null,
  gender: Gender,
  periods: readonly PeriodInput[],
): [string, Item[]][] {
  if (computed && Object.keys(computed).length > 0) return Object.entries(computed);
  const norms = new Set(periods.map((p) => p.norm));
  const groups = new Map<string, Item[]>();
  for (const item of engine.ITEMS) {
    if (item.gender !== 'both' && item.gender !== gender) continue;
    if (!item.norms.some((n) => norms.has(n))) continue;
    const category = engine.getItemCategory(item.name);
    const list = groups.get(category) ?? [];
    list.push({ ...item, category });
    groups.set(category, list);
  }
  return [...groups.entries()];
}

/** With no period under norm 1, 2 or 21 the summer cap and suit names mention the lightweight kind only. */
export function displayItemName(name: string, periods: readonly PeriodInput[]): string {
  const officerNorm = periods.some((p) => p.norm === 1 || p.norm === 2 || p.norm === 21);
  if (officerNorm) return name;
  if (name.includes('Фуражка летняя')) return 'Фуражка летняя (в т.ч. облегченная)';
  if (name.includes('Костюм летний')) return 'Костюм летний (в т.ч. облегченный)';
  return name;
}
