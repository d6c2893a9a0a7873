// The meal-plan workspace. Its screens come in a later build; until then every route shows that it is being prepared.
import { UtensilsCrossed } from 'lucide-react';
import { WorkspacePreparing } from '../shell/layout/WorkspacePreparing';

export type MealPlanSection =
  | 'dashboard' | 'menu' | 'generator' | 'docs' | 'dishes' | 'norms' | 'products' | 'recipes' | 'recipeNew' | 'settings' | 'stock';

const SECTION_TITLES: Record<MealPlanSection, string> = {
  dashboard: 'Обзор',
  menu: 'Меню-раскладка',
  generator: 'Генератор меню',
  docs: 'Документы',
  dishes: 'Блюда',
  norms: 'Нормы питания',
  products: 'Продукты',
  recipes: 'Технологические карты',
  recipeNew: 'Новая технологическая карта',
  settings: 'Настройки',
  stock: 'Склад',
};

export default function MealPlanWorkspace({ section }: { section: MealPlanSection }) {
  return (
    <WorkspacePreparing
      icon={UtensilsCrossed}
      number="03"
      workspace="Питание (Beta)"
      section={SECTION_TITLES[section]}
      accent="#fcd34d"
      description="Здесь будут нормы питания, продукты, блюда и технологические карты столовой, генератор недельной меню-раскладки и складской учёт. Пока воспользуйтесь калькулятором компенсаций."
    />
  );
}
