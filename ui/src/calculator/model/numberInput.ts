// Readings of the issue log's number fields: an emptied field stores '', anything else a non-negative number.

/** Issued pieces: whole numbers, never negative; text that reads as no number stores ''. */
export function parseIssuedCount(text: string): number | '' {
  const trimmed = text.trim();
  if (trimmed === '') return '';
  const n = parseInt(trimmed, 10);
  return Number.isFinite(n) ? Math.max(0, n) : '';
}

/** A custom price in roubles: decimals allowed (point or comma), never negative. */
export function parsePrice(text: string): number | '' {
  const trimmed = text.trim().replace(',', '.');
  if (trimmed === '') return '';
  const n = parseFloat(trimmed);
  return Number.isFinite(n) ? Math.max(0, n) : '';
}
