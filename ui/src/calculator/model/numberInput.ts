// What the issue log stores for its number fields: an emptied field stores '', anything else a
// non-negative number (whole pieces for issued counts).

/** Whole pieces from 0 up to `max`, the most the calculation counts (the engine's bound), so the screen shows what the documents use. */
export function issuedCountValue(value: number | null, max = Number.POSITIVE_INFINITY): number | '' {
  if (value === null || !Number.isFinite(value)) return '';
  return Math.min(max, Math.max(0, Math.trunc(value)));
}

export function priceValue(value: number | null): number | '' {
  if (value === null || !Number.isFinite(value)) return '';
  return Math.max(0, value);
}
