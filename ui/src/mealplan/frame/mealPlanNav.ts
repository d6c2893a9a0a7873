// The side navigation of the meal-plan workspace and which item a path belongs to.
import {
  BookOpenText, ChefHat, LayoutDashboard, Scale, Settings, ShoppingBasket, UtensilsCrossed, Warehouse,
  type LucideIcon,
} from 'lucide-react';

export interface MealPlanNavItem {
  /** Element id of the item's link. */
  id: string;
  route: string;
  label: string;
  icon: LucideIcon;
}

export const MEALPLAN_NAV_ITEMS: readonly MealPlanNavItem[] = [
  { id: 'nav-raskladka-home', route: '/raskladka', label: 'Главная (Дашборд)', icon: LayoutDashboard },
  { id: 'nav-raskladka-stock', route: '/raskladka/stock', label: 'Склад (Остатки)', icon: Warehouse },
  { id: 'nav-raskladka-menu', route: '/raskladka/menu', label: 'Конструктор меню', icon: ChefHat },
  { id: 'nav-raskladka-dishes', route: '/raskladka/dishes', label: 'Блюда (Техкарты)', icon: UtensilsCrossed },
  { id: 'nav-raskladka-products', route: '/raskladka/products', label: 'Справочник продуктов', icon: ShoppingBasket },
  { id: 'nav-raskladka-norms', route: '/raskladka/norms', label: 'Справочник норм', icon: Scale },
  { id: 'nav-raskladka-docs', route: '/raskladka/docs', label: 'База НПА', icon: BookOpenText },
  { id: 'nav-raskladka-settings', route: '/raskladka/settings', label: 'Настройки', icon: Settings },
];

/** The workspace's home owns only its own path; every other item also owns the paths below it. */
export function isMealPlanNavActive(item: MealPlanNavItem, pathname: string): boolean {
  const path = pathname.length > 1 ? pathname.replace(/\/+$/, '') : pathname;
  if (item.route === '/raskladka') return path === item.route;
  return path === item.route || path.startsWith(item.route + '/');
}
