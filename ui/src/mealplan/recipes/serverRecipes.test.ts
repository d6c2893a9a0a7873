import { afterEach, describe, expect, it, vi } from 'vitest';
import { createRecipeWithIngredients, getRecipes, isRecipeServiceAvailable, setRecipeTables, type RecipeTables } from './serverRecipes';

afterEach(() => { setRecipeTables(null); vi.restoreAllMocks(); });

/** An in-memory hosted database with keys assigned on insert; `failOn` makes inserts into one table fail. */
function memoryTables(failOn?: string) {
  const rows: Record<string, Array<Record<string, unknown>>> = {};
  let key = 100;
  const tables: RecipeTables = {
    async select<T>(table: string, orderBy: string) {
      return [...(rows[table] ?? [])].sort((a, b) => String(a[orderBy]).localeCompare(String(b[orderBy]), 'ru')) as T[];
    },
    async insert<T>(table: string, list: ReadonlyArray<Record<string, unknown>>) {
      if (table === failOn) throw new Error('insert refused');
      const stored = list.map((r) => ({ id: ++key, ...r }));
      (rows[table] ??= []).push(...stored);
      return stored as T[];
    },
  };
  return { tables, rows };
}

describe('server recipes', () => {
  it('are unavailable in the desktop program: reads give empty lists, a save fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(isRecipeServiceAvailable()).toBe(false);
    expect(await getRecipes()).toEqual([]);
    await expect(createRecipeWithIngredients({ name: 'Борщ', meal_type: 'Обед', yield_grams: 500, organoleptic: null }, []))
      .rejects.toThrow('недоступна');
  });

  it('store the recipe, then its ingredients under the new key, and read back in name order', async () => {
    const { tables, rows } = memoryTables();
    setRecipeTables(tables);
    await createRecipeWithIngredients({ name: 'Щи', meal_type: 'Обед', yield_grams: 500, organoleptic: null }, []);
    const borsch = await createRecipeWithIngredients(
      { name: 'Борщ', meal_type: 'Обед', yield_grams: 500, organoleptic: 'Вкус кисловатый' },
      [{ product_id: 7, brutto_grams: 120, is_okg: true }],
    );
    expect(rows.raskladka_recipe_ingredients).toEqual([{ id: expect.any(Number), product_id: 7, brutto_grams: 120, is_okg: true, recipe_id: borsch.id }]);
    expect((await getRecipes()).map((r) => r.name)).toEqual(['Борщ', 'Щи']);
  });

  it('fail when the ingredients cannot be stored', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    setRecipeTables(memoryTables('raskladka_recipe_ingredients').tables);
    await expect(createRecipeWithIngredients({ name: 'Борщ', meal_type: 'Обед', yield_grams: 500, organoleptic: null },
      [{ product_id: 7, brutto_grams: 120, is_okg: false }])).rejects.toThrow('insert refused');
    expect(errors).toHaveBeenCalledWith('Ошибка при добавлении ингредиентов:', expect.any(Error));
  });
});
