// The meal-plan workspace: every route under /raskladka inside the workspace frame. The reference screens (norms,
// products, dishes) and the server recipe screens are here; the dashboard's balance, the menu constructor, stock,
// and the legal library come in later builds and show a placeholder inside the frame meanwhile.
import type { ReactNode } from 'react';
import { loadMealPlanEngine } from '../engine/mealplan';
import { MealPlanEngineGate } from './frame/MealPlanEngineGate';
import { MealPlanFrame } from './frame/MealPlanFrame';
import { SectionPlaceholder } from './frame/SectionPlaceholder';
import { DashboardPage } from './dashboard/DashboardPage';
import { NormsPage } from './norms/NormsPage';
import { ProductsPage } from './products/ProductsPage';
import { DishesPage } from './dishes/DishesPage';
import { RecipesPage } from './recipes/RecipesPage';
import { NewRecipePage } from './recipes/NewRecipePage';
import { MealPlanSettingsPage } from './settings/MealPlanSettingsPage';

export type MealPlanSection =
  | 'dashboard' | 'menu' | 'generator' | 'docs' | 'dishes' | 'norms' | 'products' | 'recipes' | 'recipeNew' | 'settings' | 'stock';

const PREPARING: Partial<Record<MealPlanSection, { title: string; description: string }>> = {
  menu: {
    title: 'Конструктор меню',
    description: 'Здесь будут семидневные меню-раскладки по всем нормам учреждения с заменами продуктов и проверкой остатков склада.',
  },
  generator: {
    title: 'Генератор меню',
    description: 'Здесь будет расчет недельного меню по численности питающихся, с утверждением замен и архивом недель.',
  },
  stock: {
    title: 'Склад (Остатки)',
    description: 'Здесь будут остатки продуктов на складе, ручной ввод и загрузка остатков из формы ТЫЛ-15.',
  },
  docs: {
    title: 'База НПА',
    description: 'Здесь будут первоисточники: ПП РФ № 205, Приказ Минюста № 189 и Приказ ЗАРН № 327.',
  },
};

function sectionScreen(section: MealPlanSection): ReactNode {
  switch (section) {
    case 'dashboard':
      return <MealPlanEngineGate>{(engine) => <DashboardPage engine={engine} />}</MealPlanEngineGate>;
    case 'norms':
      return <MealPlanEngineGate>{(engine) => <NormsPage engine={engine} />}</MealPlanEngineGate>;
    case 'products':
      return <ProductsPage />;
    case 'dishes':
      return <DishesPage />;
    case 'recipes':
      return <RecipesPage />;
    case 'recipeNew':
      return <NewRecipePage />;
    case 'settings':
      return <MealPlanSettingsPage />;
    default: {
      const text = PREPARING[section]!;
      return <SectionPlaceholder title={text.title} description={text.description} />;
    }
  }
}

/** Loaded while the user is on another page (the route prefetch), so the screens open with their engine. */
export function prepareWorkspace(): Promise<unknown> {
  return loadMealPlanEngine();
}

export default function MealPlanWorkspace({ section }: { section: MealPlanSection }) {
  return <MealPlanFrame>{sectionScreen(section)}</MealPlanFrame>;
}
