// Typed wrapper over the meal-plan engine compiled to WebAssembly (engine/mealplan): the food norms, the seed
// catalogue, name normalisation, product categories, dish classes, the per-portion estimate and the
// technological-card model live once, in C++. Loaded once, then every function answers synchronously; the
// pages call the batch forms (describeDishes, buildTechCards) for whole lists.
import type {
  Dish,
  DishClass,
  DishClassId,
  DishEstimate,
  DishIngredient,
  DishSummary,
  DishType,
  LossByProduct,
  Norm,
  NormTabMeta,
  ProductCategory,
  ProductCategoryId,
  ProductsInput,
  SeedDish,
  SeedLossCoefficients,
  SeedProduct,
  SubstitutionReferenceRow,
  TechCard,
  WeeklyMenuInput,
  WeeklyMenuResult,
} from './mealplanTypes';

export * from './mealplanTypes';

export interface MealPlanEngine {
  /** The 13 food norms in table order. */
  readonly ZARN_NORMS: readonly Norm[];
  /** The norm ids shown by default in the headcount panel. */
  readonly STANDARD_ACTIVE_NORM_IDS: readonly string[];
  /** Tab metadata of a norm; an unknown id gets a neutral record built from `normName`. */
  getNormTabMeta(normId: string, normName?: string): NormTabMeta;
  /** The norm of an id, or undefined. */
  normById(normId: string): Norm | undefined;

  /** Trims, lower-cases, treats "ё" as "е", drops quotation marks and collapses white space. */
  normalizeProductName(name: string): string;
  /** The matching variant: as above, and also drops , . - ( ). */
  normalizeForMatching(name: string): string;
  /** The category of a product by its name (first rule that matches). */
  getProductCategory(name: string): ProductCategory;
  /** The product catalogue's tabs: `all` first, then each category in tab order. */
  readonly PRODUCT_CATEGORY_TABS: ReadonlyArray<{ id: 'all' | ProductCategoryId; label: string }>;

  /** The 61 seed products in insertion order. */
  readonly SEED_PRODUCTS: readonly SeedProduct[];
  /** The seed loss coefficients (one product, twelve months). */
  readonly SEED_LOSS_COEFFICIENTS: readonly SeedLossCoefficients[];
  /** The 120 seed dishes in seed order, ingredients by product name. */
  readonly SEED_DISHES: readonly SeedDish[];

  /** The dishes page's tabs: `all` first, then the classes. */
  readonly DISH_CLASS_TABS: ReadonlyArray<{ id: 'all' | DishClassId; label: string }>;
  /** Display class of a dish (dish screen tabs, card collection). */
  getDishClass(dish: Pick<Dish, 'type' | 'ingredients'>, products: ProductsInput): DishClass;
  /** Per-portion estimate; `lossByProduct` holds this month's loss percentages (absent = 0). */
  estimateDish(
    ingredients: readonly DishIngredient[],
    products: ProductsInput,
    type: DishType,
    lossByProduct?: LossByProduct,
  ): DishEstimate;
  /** Class and estimate of every dish in one call, in the order given. */
  describeDishes(dishes: readonly Dish[], products: ProductsInput, lossByProduct?: LossByProduct): DishSummary[];
  /** The technological card of a dish under a norm (default `norm_205_1_ik`; an unknown id uses the first norm). */
  buildTechCard(dish: Dish, products: ProductsInput, normId?: string): TechCard;
  /** Cards of many dishes under one norm, in one call. */
  buildTechCards(dishes: readonly Dish[], products: ProductsInput, normId?: string): TechCard[];

  /** The reference table of equivalent substitutions, each row naming the generator rule that applies it. */
  readonly SUBSTITUTION_REFERENCE: readonly SubstitutionReferenceRow[];
  /** The rule ids the generator's substitution pass can apply (and a user can reject). */
  readonly SUBSTITUTION_RULE_IDS: readonly string[];
  /** One week for every norm with people; the same inputs give the same week. Throws on unreadable input. */
  generateWeeklyMenu(input: WeeklyMenuInput): WeeklyMenuResult;
}

export { loadMealPlanEngine } from './mealplanEngine';
