// Mapping report rows to catalogue products, first rule that succeeds: the user's synonym for the exact raw name;
// in the "ТЫЛ-15" form, the built-in synonyms; then a product with the same name, or whose name holds the row's
// as whole words or is held in it.
//
// Among built-in synonyms the one naming the most particular product wins: the longest key found in the row,
// with class words ("рыбы") only when nothing more particular is found. So "Рыбы мороженые: минтай" is pollock,
// not herring, whatever order the keys stand in.
import type { Product } from '../../data/mealplan/records';
import { BUILT_IN_SYNONYMS } from './builtInSynonyms';
import { normalizeReportName, type ImportRow, type ReportForm } from './stockReport';
import type { ProductSynonyms } from '../../data/mealplan/productSynonyms';

export interface MappedRow extends ImportRow {
  mappedId: number | null;
}

/** `needle` stands in `hay` as whole words (both normalised, single spaces). */
export function holdsWords(hay: string, needle: string): boolean {
  if (needle === '' || hay === '') return false;
  return ` ${hay} `.includes(` ${needle} `);
}

export interface RowMatcher {
  match(rawName: string): number | null;
}

export function createRowMatcher(products: readonly Product[], synonyms: ProductSynonyms, form: ReportForm): RowMatcher {
  const known = products.filter((p) => typeof p.id === 'number');
  const ids = new Set(known.map((p) => p.id!));
  const named = known.map((p) => ({ id: p.id!, norm: normalizeReportName(String(p.name ?? '')) }));
  const byNorm = new Map<string, number>();
  for (const p of named) if (!byNorm.has(p.norm)) byNorm.set(p.norm, p.id);

  // Built-in entries whose target exists, with normalised keys; ordered longest key first, class words last.
  const builtIn = BUILT_IN_SYNONYMS.map((s, order) => ({
    key: normalizeReportName(s.key),
    target: byNorm.get(normalizeReportName(s.target)),
    generic: s.generic === true,
    order,
  }))
    .filter((s): s is { key: string; target: number; generic: boolean; order: number } => s.target !== undefined)
    .sort((a, b) => Number(a.generic) - Number(b.generic) || b.key.length - a.key.length || a.order - b.order);

  return {
    match(rawName) {
      const own = synonyms[rawName];
      if (own !== undefined && ids.has(own)) return own;
      const norm = normalizeReportName(rawName);
      if (norm === '') return null;
      if (form === 'tyl15') {
        const hit = builtIn.find((s) => norm.includes(s.key));
        if (hit) return hit.target;
      }
      const exact = byNorm.get(norm);
      if (exact !== undefined) return exact;
      const near = named.find((p) => holdsWords(norm, p.norm) || holdsWords(p.norm, norm));
      return near ? near.id : null;
    },
  };
}

/** How long matching runs before it lets the page paint and answer input. */
const SLICE_MS = 25;
const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * Every row with its product (products are expected in name order: the first near match wins). Matching a
 * report of many thousand rows against the catalogue takes seconds, so it runs in slices between which the
 * page stays responsive.
 */
export async function mapReportRows(
  rows: readonly ImportRow[],
  products: readonly Product[],
  synonyms: ProductSynonyms,
  form: ReportForm,
): Promise<MappedRow[]> {
  const matcher = createRowMatcher(products, synonyms, form);
  const mapped: MappedRow[] = [];
  let sliceStart = performance.now();
  for (const row of rows) {
    mapped.push({ ...row, mappedId: matcher.match(row.rawName) });
    if (performance.now() - sliceStart > SLICE_MS) {
      await nextTask();
      sliceStart = performance.now();
    }
  }
  return mapped;
}

export type RowProblem = 'unmapped' | 'unreadable' | 'unit';

/**
 * Why a row will not be applied, or null. A form row in thousands of pieces mapped to a weight product (or tonnes
 * to a piece product) would be multiplied into a wrong quantity, so it is left out and shown.
 */
export function rowProblem(row: MappedRow, product: Pick<Product, 'unit'> | undefined, form: ReportForm): RowProblem | null {
  if (row.quantityKg === null) return 'unreadable';
  if (row.mappedId === null || !product) return 'unmapped';
  if (form === 'tyl15' && row.pieces !== null && row.pieces !== (product.unit === 'шт')) return 'unit';
  return null;
}

/**
 * The stored quantity (product unit) of a row: kilograms × 1000 for weight and volume products; for piece
 * products, thousands of pieces × 1000 from the form and the number as read from a simple list.
 */
export function storedQuantity(row: MappedRow, product: Pick<Product, 'unit'>, form: ReportForm): number {
  const q = row.quantityKg ?? 0;
  if (product.unit === 'шт') return form === 'tyl15' ? q * 1000 : q;
  return q * 1000;
}
