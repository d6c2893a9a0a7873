// Every client-side route of the program. The host answers the app document for any unknown path, so each
// route also works when loaded directly. Workspaces are declared with workspaceRoute(), which loads their
// code apart from the start page's and gets it (and its engine and database) ready while the
// user is elsewhere.
import type { ReactNode } from 'react';
import { Navigate, Route, Routes } from 'react-router';
import { RootLayout } from '../shell/layout/RootLayout';
import { LandingPage } from '../shell/landing/LandingPage';
import { OffsitePage, NotFoundPage } from '../shell/layout/OffsitePage';
import type { RosterSection } from '../roster/RosterWorkspace';
import type { MealPlanSection } from '../mealplan/MealPlanWorkspace';
import { RouteLoadBoundary, workspaceRoute } from './workspaceRoute';

export const ROSTER_ROUTES: ReadonlyArray<[string, RosterSection]> = [
  ['/raznoryadka', 'dashboard'],
  ['/raznoryadka/workers', 'workers'],
  ['/raznoryadka/schedule', 'schedule'],
  ['/raznoryadka/assignments', 'assignments'],
  ['/raznoryadka/timesheet', 'timesheet'],
  ['/raznoryadka/archive', 'archive'],
  ['/raznoryadka/settings', 'settings'],
];

export const MEALPLAN_ROUTES: ReadonlyArray<[string, MealPlanSection]> = [
  ['/raskladka', 'dashboard'],
  ['/raskladka/menu', 'menu'],
  ['/raskladka/menu/generator', 'generator'],
  ['/raskladka/docs', 'docs'],
  ['/raskladka/dishes', 'dishes'],
  ['/raskladka/norms', 'norms'],
  ['/raskladka/products', 'products'],
  ['/raskladka/recipes', 'recipes'],
  ['/raskladka/recipes/new', 'recipeNew'],
  ['/raskladka/settings', 'settings'],
  ['/raskladka/stock', 'stock'],
];

/** Pages of the published web site (accounts, administration, legal texts...) that the program does not carry. */
export const OFFSITE_ROUTES: readonly string[] = [
  '/admin', '/auth', '/auth/callback', '/auth/yandex-callback', '/lab', '/partner/dadazezev',
  '/privacy', '/terms', '/unsubscribe', '/update',
];

// Declaration order is the prefetch order: the first is prepared as soon as the start page has painted,
// the others when the user is not about to click.
// Each workspace's engine, and the open, seeded database its screens read, load beside its code.
const dbReady = () => import('../data/db').then((m) => m.dbReady);
const Calculator = workspaceRoute(['/calc'], () => import('../calculator/CalculatorPage'),
  () => import('../engine/allowance').then((m) => m.loadAllowanceEngine()));
const Roster = workspaceRoute(ROSTER_ROUTES.map(([path]) => path), () => import('../roster/RosterWorkspace'),
  () => Promise.all([dbReady(), import('../engine/roster').then((m) => m.loadRosterEngine())]));
const MealPlan = workspaceRoute(MEALPLAN_ROUTES.map(([path]) => path), () => import('../mealplan/MealPlanWorkspace'),
  () => Promise.all([dbReady(), import('../engine/mealplan').then((m) => m.loadMealPlanEngine())]));

// Keyed by workspace: a workspace that failed to load does not stay failed in the next one, and moving
// between the sections of one workspace keeps it mounted.
const lazyPage = (workspace: string, page: ReactNode) => <RouteLoadBoundary key={workspace}>{page}</RouteLoadBoundary>;

export function AppRoutes() {
  return (
    <RootLayout>
      <Routes>
        <Route path="/" element={<LandingPage />} />
        <Route path="/index.html" element={<Navigate to="/" replace />} />
        <Route path="/calc" element={lazyPage('calc', <Calculator.Page />)} />
        {ROSTER_ROUTES.map(([path, section]) => (
          <Route key={path} path={path} element={lazyPage('roster', <Roster.Page section={section} />)} />
        ))}
        {MEALPLAN_ROUTES.map(([path, section]) => (
          <Route key={path} path={path} element={lazyPage('mealplan', <MealPlan.Page section={section} />)} />
        ))}
        {OFFSITE_ROUTES.map((path) => <Route key={path} path={path} element={<OffsitePage />} />)}
        <Route path="*" element={<NotFoundPage />} />
      </Routes>
    </RootLayout>
  );
}
