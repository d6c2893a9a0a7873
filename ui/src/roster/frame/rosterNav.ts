// The roster's own navigation: its pages, their addresses and the ids the guided tour points at.
import { Archive, CalendarDays, ClipboardList, FileSpreadsheet, LayoutDashboard, Settings, Users, type LucideIcon } from 'lucide-react';

export interface RosterNavLink {
  id: string;
  label: string;
  route: string;
  icon: LucideIcon;
}

export const ROSTER_NAV: readonly RosterNavLink[] = [
  { id: 'tour-nav-dashboard', label: 'Главная', route: '/raznoryadka', icon: LayoutDashboard },
  { id: 'tour-nav-workers', label: 'Осужденные', route: '/raznoryadka/workers', icon: Users },
  { id: 'tour-nav-schedule', label: 'График смен', route: '/raznoryadka/schedule', icon: CalendarDays },
  { id: 'tour-nav-assignments', label: 'Разнарядки', route: '/raznoryadka/assignments', icon: ClipboardList },
  { id: 'tour-nav-timesheet', label: 'Табель учета', route: '/raznoryadka/timesheet', icon: FileSpreadsheet },
  { id: 'tour-nav-archive', label: 'Архив', route: '/raznoryadka/archive', icon: Archive },
  { id: 'tour-nav-settings', label: 'Настройки', route: '/raznoryadka/settings', icon: Settings },
];

/** "Главная" is active only on its own address; every other link also on the addresses below it. */
export function isNavLinkActive(link: RosterNavLink, pathname: string): boolean {
  const path = pathname.replace(/\/+$/, '') || '/';
  if (link.route === '/raznoryadka') return path === link.route;
  return path === link.route || path.startsWith(`${link.route}/`);
}
