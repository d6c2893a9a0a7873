// The meal-plan workspace: every route under /raskladka inside the workspace frame: the dashboard, stock, the menu
// generator, the reference screens (norms, products, dishes), the server recipe screens, the legal library and the
// settings.
import type { ReactNode } from 'react';
import { MealPlanEngineGate } from './frame/MealPlanEngineGate';
import { MealPlanFrame } from './frame/MealPlanFrame';
import { DashboardPage } from './dashboard/DashboardPage';
import { NormsPage } from './norms/NormsPage';
import { ProductsPage } from './products/ProductsPage';
import { DishesPage } from './dishes/DishesPage';
import { RecipesPage } from './recipes/RecipesPage';
import { NewRecipePage } from './recipes/NewRecipePage';
import { MealPlanSettingsPage } from './settings/MealPlanSettingsPage';
import { GeneratorPage } from './menu/GeneratorPage';
import { StockPage } from './stock/StockPage';
import { LegalLibraryPage } from './documents/library/LegalLibraryPage';

export type MealPlanSection =
  | 'dashboard' | 'menu' | 'generator' | 'docs' | 'dishes' | 'norms' | 'products' | 'recipes' | 'recipeNew' | 'settings' | 'stock';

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
    case 'menu':
    case 'generator':
      return <MealPlanEngineGate>{(engine) => <GeneratorPage engine={engine} />}</MealPlanEngineGate>;
    case 'stock':
      return <StockPage />;
    case 'docs':
      return <LegalLibraryPage />;
  }
}

export default function MealPlanWorkspace({ section }: { section: MealPlanSection }) {
  return <MealPlanFrame>{sectionScreen(section)}</MealPlanFrame>;
}
