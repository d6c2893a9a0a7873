// The engine object behind loadMealPlanEngine: reads the constant tables once, then answers synchronously.
import type { MealPlanEngine } from './mealplan';
import { instantiateMealPlanModule, type MealPlanWasmModule } from './mealplanLoader';
import type {
  Dish,
  DishClassId,
  DishSummary,
  LossByProduct,
  Norm,
  NormTabMeta,
  Product,
  ProductCategory,
  ProductCategoryId,
  ProductsInput,
  SeedDish,
  SeedLossCoefficients,
  SeedProduct,
  SubstitutionReferenceRow,
  TechCard,
  WeeklyMenuResult,
} from './mealplanTypes';

interface CatalogueJson {
  norms: Norm[];
  normTabMeta: Record<string, NormTabMeta>;
  standardActiveNormIds: string[];
  productCategories: ProductCategory[];
  productCategoryTabs: Array<{ id: 'all' | ProductCategoryId; label: string }>;
  dishClassTabs: Array<{ id: 'all' | DishClassId; label: string }>;
  seedProducts: SeedProduct[];
  seedLossCoefficients: SeedLossCoefficients[];
  seedDishes: SeedDish[];
  substitutionReference: SubstitutionReferenceRow[];
  substitutionRuleIds: string[];
}

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const v of Object.values(value as Record<string, unknown>)) deepFreeze(v);
    Object.freeze(value);
  }
  return value;
}

function productList(products: ProductsInput): Product[] {
  if (products instanceof Map) return [...products.values()];
  return Array.isArray(products) ? [...products] : [];
}

function lossObject(loss: LossByProduct | undefined): Record<string, number> {
  if (!loss) return {};
  if (loss instanceof Map) return Object.fromEntries(loss);
  return { ...(loss as Record<number, number>) };
}

function parseAnswer<T>(text: string): T {
  const answer = JSON.parse(text) as T | { error: string };
  if (answer && typeof answer === 'object' && !Array.isArray(answer) && 'error' in answer) {
    throw new Error((answer as { error: string }).error);
  }
  return answer as T;
}

export function createMealPlanEngine(mod: MealPlanWasmModule): MealPlanEngine {
  const cat = deepFreeze(JSON.parse(mod.catalogueJson()) as CatalogueJson);
  const normsById = new Map(cat.norms.map((n) => [n.id, n]));
  const categoriesById = new Map(cat.productCategories.map((c) => [c.id, c]));

  const describeDishes: MealPlanEngine['describeDishes'] = (dishes, products, lossByProduct) =>
    parseAnswer<DishSummary[]>(
      mod.describeDishesJson(
        JSON.stringify({ dishes, products: productList(products), lossByProduct: lossObject(lossByProduct) }),
      ),
    );

  const buildTechCards: MealPlanEngine['buildTechCards'] = (dishes, products, normId) =>
    parseAnswer<TechCard[]>(
      mod.buildTechCardsJson(JSON.stringify({ dishes, products: productList(products), normId: normId ?? null })),
    );

  const engine: MealPlanEngine = {
    ZARN_NORMS: cat.norms,
    STANDARD_ACTIVE_NORM_IDS: cat.standardActiveNormIds,
    getNormTabMeta(normId: string, normName?: string): NormTabMeta {
      const known = cat.normTabMeta[normId];
      if (known) return known;
      const name = String(normName ?? '');
      const paren = name.indexOf('(');
      const short = (paren >= 0 ? name.slice(0, paren) : name).trim();
      return { shortTitle: short || 'Норма', subtitle: name || 'Рацион', genderOrCat: 'Общая', badgeColor: 'slate' };
    },
    normById: (normId: string) => normsById.get(normId),
    normalizeProductName: (name: string) => mod.normalizeProductName(String(name ?? '')),
    normalizeForMatching: (name: string) => mod.normalizeForMatching(String(name ?? '')),
    getProductCategory(name: string): ProductCategory {
      const id = mod.productCategoryId(String(name ?? '')) as ProductCategoryId;
      return categoriesById.get(id) ?? categoriesById.get('grocery')!;
    },
    PRODUCT_CATEGORY_TABS: cat.productCategoryTabs,
    SEED_PRODUCTS: cat.seedProducts,
    SEED_LOSS_COEFFICIENTS: cat.seedLossCoefficients,
    SEED_DISHES: cat.seedDishes,
    DISH_CLASS_TABS: cat.dishClassTabs,
    getDishClass: (dish, products) =>
      describeDishes([{ name: '', ...dish } as Dish], products)[0].dishClass,
    estimateDish: (ingredients, products, type, lossByProduct) =>
      describeDishes([{ name: '', type, ingredients: [...ingredients] }], products, lossByProduct)[0].estimate,
    describeDishes,
    buildTechCard: (dish, products, normId) => buildTechCards([dish], products, normId)[0],
    buildTechCards,
    SUBSTITUTION_REFERENCE: cat.substitutionReference,
    SUBSTITUTION_RULE_IDS: cat.substitutionRuleIds,
    generateWeeklyMenu: (input) => parseAnswer<WeeklyMenuResult>(mod.generateWeeklyMenuJson(JSON.stringify(input))),
  };
  return Object.freeze(engine);
}

let loading: Promise<MealPlanEngine> | null = null;

/** Loads the engine once; later calls return the same instance. */
export function loadMealPlanEngine(): Promise<MealPlanEngine> {
  if (!loading) {
    loading = instantiateMealPlanModule().then(createMealPlanEngine);
    // A failed load may be retried by the next caller.
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}
