// The norms reference: for one sex, norm and climate zone, every item's wear period under each decree
// and its price, taken from the engine itself (one year of service under each decree), so the table
// always shows exactly what the calculation uses.

import type { AllowanceEngine, DecreeKey } from '../../engine/types';
import type { ClimateZone, Gender } from '../model/types';

export interface ReferenceRow {
  id: string;
  name: string;
  category: string;
  price: number;
  noCompensation: boolean;
  /** Wear period in months under each decree, or null when the norm does not provide the item then. */
  wear: Record<DecreeKey, number | null>;
  /** The same for service with a weapon or in a guard unit (the waist belt, the women's cape differ). */
  weaponWear: Record<DecreeKey, number | null>;
}

/** A sample year inside each decree's time. */
const DECREE_YEARS: Record<DecreeKey, [string, string]> = {
  '720': ['2004-01-01', '2004-12-31'],
  '789': ['2012-01-01', '2012-12-31'],
  '150': ['2023-01-01', '2023-12-31'],
};

export const DECREE_TITLES: Record<DecreeKey, string> = {
  '720': 'ПП № 720 (до 21.12.2006)',
  '789': 'ПП № 789 (22.12.2006 — 09.02.2021)',
  '150': 'ПП № 150 (с 10.02.2021)',
};

export function buildNormsReference(engine: AllowanceEngine, gender: Gender, norm: number, zone: ClimateZone): ReferenceRow[] {
  const rows = new Map<string, ReferenceRow>();
  for (const item of engine.ITEMS) {
    if ((item.gender !== gender && item.gender !== 'both') || !item.norms.includes(norm)) continue;
    rows.set(item.id, {
      id: item.id,
      name: item.name,
      category: engine.getItemCategory(item.name),
      price: item.price,
      noCompensation: item.noCompensation === true,
      wear: { '720': null, '789': null, '150': null },
      weaponWear: { '720': null, '789': null, '150': null },
    });
  }
  // An issued piece and a price for every item make items without money (no compensation) appear in
  // the results too, through their deduction.
  const ids = [...rows.keys()];
  const issued = Object.fromEntries(ids.map((id) => [id, 1]));
  const prices = Object.fromEntries(ids.map((id) => [id, 1]));
  for (const decree of Object.keys(DECREE_YEARS) as DecreeKey[]) {
    const [start, end] = DECREE_YEARS[decree];
    for (const withWeapon of [false, true]) {
      const result = engine.calculateAllowance([{ id: 1, start, end, norm, withWeapon }], gender, zone, issued, prices, 'V', end);
      for (const r of result.results) {
        const row = rows.get(r.id);
        const detail = r.periodDetails.find((d) => d.type === decree);
        if (row && detail) (withWeapon ? row.weaponWear : row.wear)[decree] = detail.wearMonths;
      }
    }
  }
  return [...rows.values()];
}

/** The wear text of one decree's cell, with the armed-service period where it differs. */
export function wearCellText(row: ReferenceRow, decree: DecreeKey): string {
  const plain = row.wear[decree];
  const armed = row.weaponWear[decree];
  if (plain === armed) return wearText(plain);
  if (plain === null) return `только с оружием: ${wearText(armed)}`;
  return `${wearText(plain)}; с оружием: ${wearText(armed)}`;
}

/** "3 г. (36 мес.)", "1,5 г. (18 мес.)" */
export function wearText(months: number | null): string {
  if (!months) return '—';
  const years = months / 12;
  const y = Number.isInteger(years) ? String(years) : years.toFixed(1).replace('.', ',');
  return `${y} г. (${months} мес.)`;
}
