// The card exports as the screens offer them: the viewed dish for the selected norms, and the collection of many
// dishes for the norms of an institution. Cards come from the engine in one call per norm.
import type { Dish, MealPlanEngine, ProductsInput, TechCard } from '../../engine/mealplan';
import { downloadBlob } from '../../shell/fileOutput';
import type { ZarnOfficials } from '../../shell/settings/officials';
import { compareNames } from '../../shell/russianOrder';
import { collectionFileName, multiNormFileName, singleCardFileName } from './cardNames';
import { profileName, type CardSelectionProfile } from './cardProfiles';
import { XLSX_MIME, buildCardWorkbook, type CardSheetInput, type CardWorkbookProgress } from './cardWorkbook';

export interface CardFile {
  bytes: Uint8Array;
  fileName: string;
}

/**
 * One selected norm: the card for it, one sheet named "ТТК № {number}". Several: one sheet per norm in the order
 * of the selection, named "{shortTitle} {genderOrCat}". An empty selection takes the viewed norm.
 */
export async function buildDishCardFile(
  engine: MealPlanEngine, dish: Dish, products: ProductsInput, normIds: readonly string[], viewedNormId: string,
  profile: CardSelectionProfile, officials: ZarnOfficials,
): Promise<CardFile> {
  const norms = normIds.length > 0 ? normIds : [viewedNormId];
  if (norms.length === 1) {
    const card = engine.buildTechCard(dish, products, norms[0]);
    return { bytes: await buildCardWorkbook([{ card }], officials), fileName: singleCardFileName(card.number, card.dishName) };
  }
  const sheets = norms.map((normId) => {
    const card = engine.buildTechCard(dish, products, normId);
    const meta = engine.getNormTabMeta(normId, card.normName);
    return { card, sheetName: `${meta.shortTitle} ${meta.genderOrCat}` };
  });
  const fileName = multiNormFileName(dish.id, String(dish.name ?? ''), profileName(profile), norms.length);
  return { bytes: await buildCardWorkbook(sheets, officials), fileName };
}

export const COLLECTION_FALLBACK_NORM = 'norm_205_1_ik';

/** Dishes in name order, and for each dish a sheet per norm "{position}.{14 letters of the name} ({shortTitle})". */
export function collectionSheets(
  engine: MealPlanEngine, dishes: readonly Dish[], products: ProductsInput, normIds: readonly string[],
): CardSheetInput[] {
  const norms = normIds.length > 0 ? normIds : [COLLECTION_FALLBACK_NORM];
  const ordered = [...dishes].sort((a, b) => compareNames(String(a.name ?? ''), String(b.name ?? '')));
  const cardsByNorm: TechCard[][] = norms.map((normId) => engine.buildTechCards(ordered, products, normId));
  const titles = norms.map((normId, i) => engine.getNormTabMeta(normId, cardsByNorm[i]![0]?.normName).shortTitle);
  const sheets: CardSheetInput[] = [];
  ordered.forEach((dish, d) => {
    const short = Array.from(String(dish.name ?? '')).slice(0, 14).join('');
    norms.forEach((_, n) => sheets.push({ card: cardsByNorm[n]![d]!, sheetName: `${d + 1}.${short} (${titles[n]})` }));
  });
  return sheets;
}

export async function buildCollectionFile(
  engine: MealPlanEngine, dishes: readonly Dish[], products: ProductsInput, normIds: readonly string[],
  profile: CardSelectionProfile, officials: ZarnOfficials, onProgress?: (p: CardWorkbookProgress) => void,
): Promise<CardFile> {
  if (dishes.length === 0) throw new Error('В выбранной категории нет блюд для экспорта.');
  const bytes = await buildCardWorkbook(collectionSheets(engine, dishes, products, normIds), officials, onProgress);
  return { bytes, fileName: collectionFileName(profileName(profile), dishes.length) };
}

export function saveCardFile(file: CardFile): Promise<void> {
  return downloadBlob(new Blob([file.bytes as BlobPart], { type: XLSX_MIME }), file.fileName);
}
