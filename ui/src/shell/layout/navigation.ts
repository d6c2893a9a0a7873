// The workspace tabs of the header and which of them a path belongs to.
import { Calculator, Clock, House, UtensilsCrossed, type LucideIcon } from 'lucide-react';

export type NavItemId = 'home' | 'calc' | 'raznoryadka' | 'raskladka';

export interface NavItem {
  id: NavItemId;
  number: string | null;
  label: string;
  route: string;
  icon: LucideIcon;
  /** Fill of the active tab. */
  tabColor: string;
  /** The header's baseline and the active tab's underline. */
  lineColor: string;
  /** Page background behind everything. */
  background: string;
  /** Accent for texts and icons on the section's pages. */
  accent: string;
}

export const NAV_ITEMS: readonly NavItem[] = [
  {
    id: 'home', number: null, label: 'Главная', route: '/', icon: House,
    tabColor: '#000000', lineColor: 'rgba(255,255,255,0.12)', background: '#000000', accent: '#e2e8f0',
  },
  {
    id: 'calc', number: '01', label: 'Калькулятор', route: '/calc', icon: Calculator,
    tabColor: '#0f1226', lineColor: '#6366f1', background: 'linear-gradient(180deg, #0f1226 0%, #090d1f 50%, #04050d 100%)', accent: '#a5b4fc',
  },
  {
    id: 'raznoryadka', number: '02', label: 'Учёт рабочего времени', route: '/raznoryadka', icon: Clock,
    tabColor: '#042f2e', lineColor: '#14b8a6', background: 'linear-gradient(180deg, #042f2e 0%, #021817 50%, #04050d 100%)', accent: '#5eead4',
  },
  {
    id: 'raskladka', number: '03', label: 'Питание (Beta)', route: '/raskladka', icon: UtensilsCrossed,
    tabColor: '#241804', lineColor: '#f59e0b', background: 'linear-gradient(180deg, #241804 0%, #140e02 50%, #04050d 100%)', accent: '#fcd34d',
  },
];

export const LANDING_BACKGROUND = '#060913';

/** "/" is active only on "/" itself; other items own every path under their route. */
export function activeNavItem(pathname: string): NavItem | null {
  for (const item of NAV_ITEMS) {
    if (item.route === '/' ? pathname === '/' : pathname === item.route || pathname.startsWith(item.route + '/')) return item;
  }
  return null;
}

/** The item whose colours the frame uses: the active one, else "Главная". */
export function frameNavItem(pathname: string): NavItem {
  return activeNavItem(pathname) ?? NAV_ITEMS[0];
}
