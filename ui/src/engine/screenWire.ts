// Expands the compact form of the screen's result that the engine answers to the page
// (writeScreenWire in engine/allowance/src/json_io.cpp) into the screen's records. Only the transport is
// undone here: every figure and text comes from the engine as it stands.
import type {
  CalculationResult,
  DecreeKey,
  DeductionLine,
  Item,
  ItemResult,
  Period,
  PeriodDetail,
  ProcessedPeriod,
} from './types';

type DetailWire = [DecreeKey, number, number, number, number, number, number, number, boolean];
type LineWire = [number, string, number, number, number, number];
type ResultWire = [
  number, Item | null,
  number, number, number, number, number, number, number, number,
  DetailWire[], LineWire[], string[],
];

export interface ScreenWire {
  /** Active items by catalogue position. */
  a: number[];
  /** Categories in order of first appearance, each with its items' positions. */
  g: [string, number[]][];
  /** Short norm names referred to by the details. */
  n: string[];
  r: ResultWire[];
  /** totalComp, totalDed, finalBalance, isPositive. */
  t: [number, number, number, boolean];
  /** Processed periods: type, start, end, pIndex, isTail. */
  p: [DecreeKey, string, string, number, boolean][];
}

export interface WireCatalogue {
  items: readonly Item[];
  categories: readonly string[];
}

export function expandScreenWire(
  wire: ScreenWire,
  catalogue: WireCatalogue,
  periods: readonly Period[],
  toDate: (iso: string) => Date,
): CalculationResult {
  const withCategory = new Map<number, Item>();
  const activeItem = (index: number): Item => {
    let item = withCategory.get(index);
    if (!item) {
      item = { ...catalogue.items[index], category: catalogue.categories[index] };
      withCategory.set(index, item);
    }
    return item;
  };
  const activeItemsList = wire.a.map(activeItem);
  const groupedItems: Record<string, Item[]> = {};
  for (const [category, indexes] of wire.g) groupedItems[category] = indexes.map(activeItem);

  const results: ItemResult[] = wire.r.map((r) => {
    const [index, adjusted, earnedQty, earnedMoney, issuedMoney, amortMoney, comp, ded, balance, issuedCount, details, lines, amortDetails] = r;
    const name = catalogue.items[index].name;
    const periodDetails: PeriodDetail[] = details.map((d) => ({
      type: d[0], norm: d[1], normName: wire.n[d[2]], months: d[3], wearMonths: d[4], qty: d[5], money: d[6], pIndex: d[7], isTail: d[8],
    }));
    const deductionLines: DeductionLine[] = lines.map((l) => ({
      name, qty: 1, wearMonths: l[0], issueDateStr: l[1], monthsLeft: l[2], price: l[3], pricePerMonth: l[4], residualValue: l[5],
    }));
    // A climate zone may have changed the item's wear periods: then the engine sends the item itself.
    const item = adjusted ?? { ...catalogue.items[index], category: catalogue.categories[index] };
    return {
      ...item,
      category: item.category ?? '',
      earnedQty, earnedMoney, issuedMoney, amortMoney, comp, ded, balance,
      periodDetails, amortDetails, issuedCount, deductionLines,
    };
  });

  // The pieces keep the fields of their input period, with their own values in place.
  const processedPeriods: ProcessedPeriod[] = wire.p.map(([type, start, end, pIndex, isTail]) => ({
    ...(periods[pIndex - 1] ?? {}),
    type,
    start: toDate(start),
    end: toDate(end),
    pIndex,
    isTail,
  }) as ProcessedPeriod);

  const [totalComp, totalDed, finalBalance, isPositive] = wire.t;
  return { activeItemsList, groupedItems, results, totalComp, totalDed, finalBalance, isPositive, processedPeriods };
}
