// Which build of the meal-plan engine this page carries, without loading it. The engine holds the seed
// catalogue, and a production build names its WebAssembly by a hash of the bytes, so the address changes
// exactly when the engine (and so possibly the seed) does. A development server gives no such hash:
// there the identity is unknown (null) and every check is made in full.
import wasmUrl from './generated/velort_mealplan.wasm?url';

export const MEALPLAN_WASM_URL: string = wasmUrl;

export const MEALPLAN_ENGINE_BUILD: string | null = import.meta.env.PROD ? wasmUrl : null;
