// What the issue log stores for its number fields: an emptied field stores '', anything else a
// non-negative number (whole pieces for issued counts).

export function issuedCountValue(value: number | null): number | '' {
  if (value === null || !Number.isFinite(value)) return '';
  return Math.max(0, Math.trunc(value));
}

export function priceValue(value: number | null): number | '' {
  if (value === null || !Number.isFinite(value)) return '';
  return Math.max(0, value);
}
