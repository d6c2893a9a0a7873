// Copied next to the generated module by build.sh: Emscripten 3.1.6 cannot emit declarations itself.
import type { MealPlanWasmFactory } from '../mealplanLoader';

declare const createMealplanModule: MealPlanWasmFactory;
export default createMealplanModule;
