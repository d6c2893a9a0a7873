// Records and answers of the meal-plan engine (engine/mealplan), as the pages see them. Field names are the
// stored ones (products and dishes keep snake_case nutrient and mass fields).

export type DishType =
  | 'viscous_porridge'
  | 'loose_porridge'
  | 'soup'
  | 'second_course'
  | 'salad'
  | 'drink'
  | 'other';

export const DISH_TYPES: readonly DishType[] = [
  'viscous_porridge',
  'loose_porridge',
  'soup',
  'second_course',
  'salad',
  'drink',
  'other',
];

export type ProductUnit = 'г' | 'мл' | 'шт';

/** A record of the `products` store. Quantities are in the product's own unit. */
export interface Product {
  id?: number;
  name: string;
  unit: ProductUnit;
  protein_100g: number;
  fat_100g: number;
  carb_100g: number;
  yield_viscous: number;
  yield_loose: number;
  yield_soup: number;
  /** On stock, in the product's unit; absent means 0. */
  stock_grams?: number;
}

export interface DishIngredient {
  productId: number;
  /** Gross quantity for one portion, in the product's unit (fractional pieces allowed). */
  mass_brutto: number;
}

/** A record of the `dishes` store. */
export interface Dish {
  id?: number;
  name: string;
  type: DishType;
  ingredients: DishIngredient[];
}

/** A record of the `lossCoefficients` store: the percentage of gross mass lost in cleaning in that month. */
export interface LossCoefficient {
  id?: number;
  productId: number;
  /** 1..12 */
  month: number;
  loss_percentage: number;
}

export interface NutrientTargets {
  protein: number;
  fat: number;
  carb: number;
  calories: number;
}

export interface Norm {
  id: string;
  name: string;
  code: string;
  description: string;
  /** Product name -> daily quantity per person, in table order (pieces for eggs, ml for milk, g otherwise). */
  requirements: Record<string, number>;
  bjuTargets: NutrientTargets;
}

export type BadgeColor =
  | 'blue' | 'pink' | 'purple' | 'amber' | 'emerald' | 'teal' | 'rose' | 'orange' | 'cyan' | 'zinc' | 'slate';

export interface NormTabMeta {
  shortTitle: string;
  subtitle: string;
  genderOrCat: string;
  badgeColor: BadgeColor;
}

export type ProductCategoryId =
  | 'dried_canned' | 'cereals' | 'meat' | 'fish' | 'vegetables' | 'fats' | 'dairy_eggs' | 'grocery';

export interface ProductCategory {
  id: ProductCategoryId;
  label: string;
  /** A colour token (free for the page to map to its palette). */
  color: string;
}

/** A seed product: the record as seeded, without a key. */
export type SeedProduct = Omit<Product, 'id' | 'stock_grams'>;

export interface SeedDishIngredient {
  productName: string;
  mass_brutto: number;
}

export interface SeedDish {
  name: string;
  type: DishType;
  ingredients: SeedDishIngredient[];
  /** True where the recipe was composed for this catalogue rather than given with the dish's name. */
  composed: boolean;
}

export interface SeedLossCoefficients {
  productName: string;
  /** Twelve percentages, January first. */
  percentages: number[];
}

export type DishClassId = 'breakfast' | 'soup' | 'drink' | 'garnish' | 'fish' | 'meat' | 'other';

export interface DishClass {
  id: DishClassId;
  label: string;
}

/** Per-portion estimate of a dish; every figure rounded to 2 decimals. */
export interface DishEstimate {
  protein: number;
  fat: number;
  carb: number;
  calories: number;
  yield_weight: number;
}

/** The class and estimate of one dish of a batch, in the order the dishes were given. */
export interface DishSummary {
  dishId: number | null;
  dishClass: DishClass;
  estimate: DishEstimate;
}

export interface TechCardRow {
  productName: string;
  massBrutto: number;
  massNetto: number;
  massFinished: number;
  unit: string;
}

/** The technological card of a dish under one norm. */
export interface TechCard {
  number: string;
  dishName: string;
  sourceRecipe: string;
  categoryLabel: string;
  normId: string;
  normName: string;
  normCode: string;
  normMultiplier: number;
  complianceNote: string;
  /** The ingredient rows, then the water (or broth) line where the dish has one. */
  ingredients: TechCardRow[];
  yieldWeightGrams: number;
  nutrition: NutrientTargets;
  techProcess: string;
  organoleptic: string;
  servingConditions: string;
}

/** Products as the engine functions take them: a list, or a map by key. */
export type ProductsInput = readonly Product[] | ReadonlyMap<number, Product>;

/** Loss percentages of one month by product key. */
export type LossByProduct = ReadonlyMap<number, number> | Readonly<Record<number, number>>;

// ---- Weekly menu generation ----

export interface ForcedSubstitutions {
  milkForEggs: boolean;
  milkForCottageCheese: boolean;
  cannedForMeat: boolean;
  poultryForMeat: boolean;
  butterForMargarine: boolean;
  driedForFreshVeg: boolean;
}

export interface PlannedDelivery {
  date: string;
  productId: number;
  /** In the product's unit. */
  quantity_grams: number;
}

/** Every input of one generation, as the stores and storage keys keep them. */
export interface WeeklyMenuInput {
  /** Norms whose headcount is above 0; absent: every norm with people. */
  activeNormIds?: string[];
  headcount: Record<string, number>;
  /** "YYYY-MM-DD", normally a Monday. */
  startDate: string;
  /** Product key -> quantity on stock; absent: the products' stock_grams. */
  stock?: Record<number, number>;
  deliveries?: PlannedDelivery[];
  breadSupplyMethod?: 'delivery' | 'baking';
  useDriedVegetables?: boolean;
  /** -1 off, 0 Monday … 4 Friday: that day the fish dish is served at lunch and the meat dish at dinner. */
  fishDayOfWeek?: number;
  /** Absent: every dish of the latest saved week that starts before `startDate`. */
  rotateOutDishIds?: number[];
  savedWeeklyMenus?: Array<{ weekStartDate: string; menus: Record<string, DayMenu[]> }>;
  allowPerishableSubstitutions?: boolean;
  forcedSubstitutions?: Partial<ForcedSubstitutions>;
  disabledRuleIds?: string[];
  products: Product[];
  dishes: Dish[];
}

export interface MealNutrients {
  protein: number;
  fat: number;
  carb: number;
  calories: number;
}

export interface DayMenu {
  date: string;
  breakfast: Dish[];
  lunch: Dish[];
  dinner: Dish[];
  /** Juvenile norm only. */
  secondBreakfast?: Dish[];
  afternoonSnack?: Dish[];
  breakfastNutrients: MealNutrients;
  lunchNutrients: MealNutrients;
  dinnerNutrients: MealNutrients;
  secondBreakfastNutrients?: MealNutrients;
  afternoonSnackNutrients?: MealNutrients;
  nutrients: MealNutrients;
  okgGrams: number;
}

export interface GenerationWarning {
  type: 'error' | 'warning' | 'info';
  message: string;
  date?: string;
  productId?: number;
  isExhaustion?: boolean;
  isNotStocked?: boolean;
}

export type SubstitutionReason = 'forced_surplus' | 'stock_shortage' | 'seasonal_dried';

export interface SubstitutionRecord {
  date: string;
  dayIndex: number;
  fromProductId: number;
  fromProductName: string;
  toProductId: number;
  toProductName: string;
  fromAmount: number;
  toAmount: number;
  fromUnit: string;
  toUnit: string;
  ratioDescription: string;
  reason: SubstitutionReason;
  ruleId: string;
}

export type SufficiencyStatus = 'sufficient' | 'stock_exhaustion' | 'perishable_delivery_needed' | 'not_stocked';

export interface SufficiencyRow {
  productId: number;
  productName: string;
  unit: 'шт' | 'л' | 'кг';
  totalWeeklyDemand: number;
  initialStock: number;
  /** Planned deliveries of the week (counted in the balance). */
  weeklyDeliveries: number;
  /** initialStock + weeklyDeliveries − totalWeeklyDemand. */
  balance: number;
  isPerishable: boolean;
  isFromWarehouseStock: boolean;
  status: SufficiencyStatus;
}

export interface WeeklyMenuResult {
  success: boolean;
  /** Norm id -> seven day menus, in norm table order. */
  menus: Record<string, DayMenu[]>;
  warnings: GenerationWarning[];
  weeklyUsage: Record<string, number>;
  stockTimeline: Record<string, Record<string, number>>;
  appliedSubstitutions: SubstitutionRecord[];
  weeklySufficiency: SufficiencyRow[];
}

export type SubstitutionCategory = 'dairy' | 'fats' | 'meat' | 'fish' | 'vegetables' | 'fruits';

/** A row of the reference table of equivalent substitutions. */
export interface SubstitutionReferenceRow {
  id: string;
  category: SubstitutionCategory;
  from: string;
  to: string;
  base: string;
  equivalent: string;
  ratioText: string;
  description: string;
  note: string;
  /** The generator's rule that applies this row; null: the row is for reference only. */
  appliedByRule: string | null;
}
