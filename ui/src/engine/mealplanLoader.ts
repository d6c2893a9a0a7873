// Loads the meal-plan engine's WebAssembly build and gives its byte answers as strings.
import { decodeAnswer, instantiateEngine, readGeneratedText, type EngineWasmFactory } from './wasmLoader';
import { MEALPLAN_WASM_URL as wasmUrl } from './mealplanBuild';
import catalogueUrl from './generated/velort_mealplan.catalogue.json?url';

/** What embind exports (engine/mealplan/wasm/bindings.cpp). The *Bytes functions answer ASCII JSON as a view
 * into the module's memory, valid only until the next call into the module; failures answer {"error": text}. */
export interface RawMealPlanModule {
  /** Norms, tab metadata, categories, tabs and the seed tables. */
  catalogueJsonBytes(): Uint8Array;
  normalizeProductName(name: string): string;
  normalizeForMatching(name: string): string;
  /** The category id of a product name. */
  productCategoryId(name: string): string;
  /** {dishes, products, lossByProduct} -> [{dishId, dishClass, estimate}] */
  describeDishesBytes(inputJson: string): Uint8Array;
  /** {dishes, products, normId} -> [TechCard] */
  buildTechCardsBytes(inputJson: string): Uint8Array;
  /** Every input of the weekly generator -> its result. */
  generateWeeklyMenuBytes(inputJson: string): Uint8Array;
}

export type MealPlanWasmFactory = EngineWasmFactory<RawMealPlanModule>;

export interface MealPlanWasmModule {
  /** The catalogue as this very build answered it at build time (engine/mealplan/wasm/snapshot.mjs). */
  catalogueJson(): string;
  normalizeProductName(name: string): string;
  normalizeForMatching(name: string): string;
  productCategoryId(name: string): string;
  describeDishesJson(inputJson: string): string;
  buildTechCardsJson(inputJson: string): string;
  generateWeeklyMenuJson(inputJson: string): string;
}

export async function instantiateMealPlanModule(): Promise<MealPlanWasmModule> {
  const [raw, catalogue] = await Promise.all([
    instantiateEngine<RawMealPlanModule>(() => import('./generated/velort_mealplan.mjs'), 'velort_mealplan.wasm', wasmUrl),
    readGeneratedText('velort_mealplan.catalogue.json', catalogueUrl),
  ]);
  return {
    catalogueJson: () => catalogue,
    normalizeProductName: (name) => raw.normalizeProductName(name),
    normalizeForMatching: (name) => raw.normalizeForMatching(name),
    productCategoryId: (name) => raw.productCategoryId(name),
    describeDishesJson: (json) => decodeAnswer(raw.describeDishesBytes(json)),
    buildTechCardsJson: (json) => decodeAnswer(raw.buildTechCardsBytes(json)),
    generateWeeklyMenuJson: (json) => decodeAnswer(raw.generateWeeklyMenuBytes(json)),
  };
}
