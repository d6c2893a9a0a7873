// Server recipes: technological cards kept in the hosted database of the published web site (tables
// raskladka_products, raskladka_recipes, raskladka_recipe_ingredients). They are separate from the local dish
// catalogue. The desktop program carries no client for that database, so here the service is unavailable: the
// reads answer empty lists and a save fails, and the screens say so instead of pretending to be empty.

export type MealType = 'Завтрак' | 'Обед' | 'Ужин';

export interface ServerProduct {
  id: number | string;
  official_name: string;
  category: string;
}

export interface ServerRecipe {
  id: number | string;
  name: string;
  meal_type: MealType | string;
  yield_grams: number;
  organoleptic: string | null;
}

export type NewServerRecipe = Omit<ServerRecipe, 'id'>;

export interface NewServerIngredient {
  product_id: number | string;
  brutto_grams: number;
  is_okg: boolean;
}

/** The few table operations the screens need from the hosted database. */
export interface RecipeTables {
  select<T>(table: string, orderBy: string): Promise<T[]>;
  /** Inserts the rows and answers them as stored (with their keys). */
  insert<T>(table: string, rows: ReadonlyArray<Record<string, unknown>>): Promise<T[]>;
}

export class RecipeServiceUnavailableError extends Error {
  constructor() {
    super('Серверная база технологических карт недоступна в настольной программе');
    this.name = 'RecipeServiceUnavailableError';
  }
}

let tables: RecipeTables | null = null;

/** Connects the screens to a hosted database (the web build, and tests); null disconnects. */
export function setRecipeTables(next: RecipeTables | null): void {
  tables = next;
}

export function isRecipeServiceAvailable(): boolean {
  return tables !== null;
}

function connected(): RecipeTables {
  if (!tables) throw new RecipeServiceUnavailableError();
  return tables;
}

/** All server products by official name; an empty list when they cannot be read. */
export async function getProducts(): Promise<ServerProduct[]> {
  try {
    return await connected().select<ServerProduct>('raskladka_products', 'official_name');
  } catch (err) {
    console.error('Ошибка при получении продуктов:', err);
    return [];
  }
}

/** All server recipes by name; an empty list when they cannot be read. */
export async function getRecipes(): Promise<ServerRecipe[]> {
  try {
    return await connected().select<ServerRecipe>('raskladka_recipes', 'name');
  } catch (err) {
    console.error('Ошибка при получении рецептов:', err);
    return [];
  }
}

/** Inserts the recipe, reads it back, then its ingredients under the new key. Fails (after logging) on any error. */
export async function createRecipeWithIngredients(recipe: NewServerRecipe, ingredients: readonly NewServerIngredient[]): Promise<ServerRecipe> {
  const db = connected();
  let created: ServerRecipe;
  try {
    const [row] = await db.insert<ServerRecipe>('raskladka_recipes', [{ ...recipe }]);
    if (!row) throw new Error('the inserted recipe was not returned');
    created = row;
  } catch (err) {
    console.error('Ошибка при создании рецепта:', err);
    throw err;
  }
  if (ingredients.length > 0) {
    try {
      await db.insert('raskladka_recipe_ingredients', ingredients.map((i) => ({ ...i, recipe_id: created.id })));
    } catch (err) {
      console.error('Ошибка при добавлении ингредиентов:', err);
      throw err;
    }
  }
  return created;
}
