import { beforeAll, describe, expect, it } from 'vitest';
import { loadMealPlanEngine, type Dish, type MealPlanEngine, type Product } from './mealplan';
import type { RawMealPlanModule } from './mealplanLoader';
import { decodeAnswer, instantiateEngine, readGeneratedText } from './wasmLoader';

let engine: MealPlanEngine;
let products: Product[];
let dishes: Dish[];
beforeAll(async () => {
  engine = await loadMealPlanEngine();
  // The seed as a database holds it: keys in seed order.
  products = engine.SEED_PRODUCTS.map((p, i) => ({ ...p, id: i + 1 }));
  const key = new Map(products.map((p) => [p.name, p.id!]));
  dishes = engine.SEED_DISHES.map((d, i) => ({
    id: i + 1,
    name: d.name,
    type: d.type,
    ingredients: d.ingredients.map((r) => ({ productId: key.get(r.productName)!, mass_brutto: r.mass_brutto })),
  }));
});

describe('meal-plan engine from the page', () => {
  // The page reads the catalogue the build wrote instead of asking the module: a file left from another
  // build of the engine would give norms and seed that the module's own rules do not match.
  it('reads the very catalogue its module answers', async () => {
    const raw = await instantiateEngine<RawMealPlanModule>(
      () => import('./generated/velort_mealplan.mjs'),
      'velort_mealplan.wasm',
      '',
    );
    expect(await readGeneratedText('velort_mealplan.catalogue.json', '')).toBe(decodeAnswer(raw.catalogueJsonBytes()));
  });

  it('gives the norms and tables', () => {
    expect(engine.ZARN_NORMS.map((n) => n.id)).toHaveLength(13);
    const ik = engine.normById('norm_205_1_ik')!;
    expect(Object.keys(ik.requirements)[0]).toBe('Хлеб из смеси муки рж. и 1 сорта');
    expect(ik.requirements['Яйцо куриное']).toBe(0.28);
    expect(ik.bjuTargets).toEqual({ protein: 90, fat: 92, carb: 480, calories: 3200 });
    expect(engine.getNormTabMeta('norm_app_3')).toEqual({ shortTitle: 'Прил. № 3', subtitle: 'Несовершеннолетние', genderOrCat: 'Подростки', badgeColor: 'amber' });
    expect(engine.getNormTabMeta('custom', 'Норма Х (особая)').shortTitle).toBe('Норма Х');
    expect(engine.SEED_DISHES.filter((d) => d.composed)).toHaveLength(95);
    expect(engine.PRODUCT_CATEGORY_TABS[0]).toEqual({ id: 'all', label: 'Все продукты' });
    expect(engine.DISH_CLASS_TABS.map((t) => t.id)).toEqual(['all', 'breakfast', 'soup', 'meat', 'fish', 'garnish', 'drink', 'other']);
  });

  it('normalises names with ё read as е and finds categories', () => {
    expect(engine.normalizeProductName('  Рыба  ЗАПЕЧЁННАЯ «порциями» ')).toBe('рыба запеченная порциями');
    expect(engine.normalizeForMatching('Рыба сельдь с/м (1,5 кг).')).toBe('рыба сельдь с/м 15 кг');
    expect(engine.getProductCategory('Консервы овощные "Морковь гарнирная"').label).toBe('Сушеные / Консервы');
    expect(engine.getProductCategory('Хлеб из муки 2 сорта').id).toBe('grocery');
  });

  it('describes all 120 dishes in one call, in order', () => {
    const potato = products.find((p) => p.name === 'Картофель свежий')!.id!;
    const summaries = engine.describeDishes(dishes, new Map(products.map((p) => [p.id!, p])), new Map([[potato, 40]]));
    expect(summaries).toHaveLength(120);
    expect(summaries.map((s) => s.dishId)).toEqual(dishes.map((d) => d.id));
    const counts: Record<string, number> = {};
    for (const s of summaries) counts[s.dishClass.id] = (counts[s.dishClass.id] ?? 0) + 1;
    expect(counts.breakfast).toBe(14);
    expect(counts.soup).toBe(34);
    expect(counts.drink).toBe(7);
    const boiled = summaries[dishes.findIndex((d) => d.name === 'Картофель отварной')];
    expect(boiled.estimate.yield_weight).toBe(125); // 200 g × (1 − 40 %) + 5 g oil
    expect(engine.estimateDish([], products, 'soup')).toEqual({ protein: 0, fat: 0, carb: 0, calories: 0, yield_weight: 0 });
  });

  it('builds technological cards and reports unreadable records by name', () => {
    const goulash = dishes.find((d) => d.name === 'Гуляш из говядины')!;
    const card = engine.buildTechCard(goulash, products, 'norm_app_5_pr2v');
    expect(card.normMultiplier).toBe(1.66);
    expect(card.ingredients[0]).toEqual({ productName: 'Мясо говядина блочная', massBrutto: 149.4, massNetto: 110.56, massFinished: 68.55, unit: 'г' });
    expect(engine.buildTechCards(dishes, products)).toHaveLength(120);
    const broken = [{ ...products[0], fat_100g: 'много' as unknown as number }];
    expect(() => engine.buildTechCard(goulash, broken)).toThrow('поле «fat_100g»: не число');
  });
});
