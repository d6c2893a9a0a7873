// The user's own synonyms: a report row's raw name (exact text) -> product key, remembered whenever the user maps
// a row by hand so the next import of the same report maps it by itself. They are only ever added to.
import { readJson, setAsideUnreadable, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';

export const PRODUCT_SYNONYMS_KEY = STORAGE_KEYS.productSynonyms;

export type ProductSynonyms = Record<string, number>;

/** The stored map; entries that are not a product key are left out, an unreadable value gives an empty map. */
export function readProductSynonyms(): ProductSynonyms {
  const read = readJson(PRODUCT_SYNONYMS_KEY);
  if (read.kind === 'unreadable') console.error('Failed to parse zarn_product_synonyms', read.text);
  if (read.kind !== 'ok' || !read.value || typeof read.value !== 'object' || Array.isArray(read.value)) return {};
  const out: ProductSynonyms = Object.create(null);
  for (const [raw, id] of Object.entries(read.value as Record<string, unknown>)) {
    const key = Number(id);
    if (Number.isSafeInteger(key) && key > 0) out[raw] = key;
  }
  return out;
}

/** Adds (or re-points) one synonym and returns the new map; a failed write is logged and the map still returned. */
export function rememberProductSynonym(rawName: string, productId: number): ProductSynonyms {
  const read = readJson(PRODUCT_SYNONYMS_KEY);
  const next = { ...readProductSynonyms(), [rawName]: productId };
  try {
    if (read.kind === 'unreadable') setAsideUnreadable(PRODUCT_SYNONYMS_KEY, read.text);
    writeKey(PRODUCT_SYNONYMS_KEY, JSON.stringify(next));
  } catch (err) {
    console.error(`Failed to save ${PRODUCT_SYNONYMS_KEY}`, err);
  }
  return next;
}
