// Every client-side route of the program. The host answers the app document for any unknown path, so each
// route also works when loaded directly.
import { lazy, Suspense, type ReactNode } from 'react';
import { Navigate, Route, Routes } from 'react-router';
import { RootLayout } from '../shell/layout/RootLayout';
import { LandingPage } from '../shell/landing/LandingPage';
import { OffsitePage, NotFoundPage } from '../shell/layout/OffsitePage';
import { PageLoading } from '../shell/layout/PageLoading';
import type { RosterSection } from '../roster/RosterWorkspace';
import type { MealPlanSection } from '../mealplan/MealPlanWorkspace';

const CalculatorPage = lazy(() => import('../calculator/CalculatorPage'));
const RosterWorkspace = lazy(() => import('../roster/RosterWorkspace'));
const MealPlanWorkspace = lazy(() => import('../mealplan/MealPlanWorkspace'));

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

const lazyPage = (page: ReactNode) => <Suspense fallback={<PageLoading />}>{page}</Suspense>;

export function AppRoutes() {
  return (
    <RootLayout>
      <Routes>
        <Route path="/" element={<LandingPage />} />
        <Route path="/index.html" element={<Navigate to="/" replace />} />
        <Route path="/calc" element={lazyPage(<CalculatorPage />)} />
        {ROSTER_ROUTES.map(([path, section]) => (
          <Route key={path} path={path} element={lazyPage(<RosterWorkspace section={section} />)} />
        ))}
        {MEALPLAN_ROUTES.map(([path, section]) => (
          <Route key={path} path={path} element={lazyPage(<MealPlanWorkspace section={section} />)} />
        ))}
        {OFFSITE_ROUTES.map((path) => <Route key={path} path={path} element={<OffsitePage />} />)}
        <Route path="*" element={<NotFoundPage />} />
      </Routes>
    </RootLayout>
  );
}
