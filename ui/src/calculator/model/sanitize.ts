// Guards for values read back from storage: whatever the stored JSON holds, the screen gets
// well-formed fields or nothing.

import type { ClimateZone, DismissalGroup, Gender, PeriodInput, QuantityMap } from './types';

export function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

export function asGender(value: unknown): Gender | undefined {
  return value === 'M' || value === 'F' ? value : undefined;
}

export function asGroup(value: unknown): DismissalGroup | undefined {
  return value === 'A' || value === 'B' || value === 'V' || value === 'T' ? value : undefined;
}

export function asClimateZone(value: unknown): ClimateZone | undefined {
  return value === 'hot' || value === '2' || value === 'very_cold' ? value : undefined;
}

/** A list of periods, each coerced to the editor's shape; anything that is not a list gives []. */
export function asPeriods(value: unknown): PeriodInput[] {
  let list = value;
  if (typeof list === 'string') {
    try {
      list = JSON.parse(list);
    } catch {
      return [];
    }
  }
  if (!Array.isArray(list)) return [];
  return list.filter(isPlainObject).map((p, index) => {
    const norm = Number(p.norm);
    const id = Number(p.id);
    const period: PeriodInput = {
      id: Number.isFinite(id) ? id : index + 1,
      start: asText(p.start),
      end: asText(p.end),
      norm: Number.isInteger(norm) ? norm : 2,
    };
    if (p.withWeapon === true) period.withWeapon = true;
    return period;
  });
}

/** A map of entered numbers; keys starting with "__" and unreadable values are dropped. */
export function asQuantityMap(value: unknown): QuantityMap {
  if (!isPlainObject(value)) return {};
  const out: QuantityMap = {};
  for (const [key, raw] of Object.entries(value)) {
    if (key.startsWith('__')) continue;
    if (raw === '' || raw === null) {
      out[key] = '';
      continue;
    }
    const n = typeof raw === 'number' ? raw : typeof raw === 'string' ? Number(raw.replace(',', '.')) : Number.NaN;
    if (Number.isFinite(n)) out[key] = n;
  }
  return out;
}
