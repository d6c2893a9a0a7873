// Build time only (vite.config.ts): each page's first view rendered to markup, written into its HTML
// document, so the window paints it before any script has run. The start page is hydrated in place
// (main.tsx); the workspace documents carry the frame with the loading state that their page replaces.
import { renderToString } from 'react-dom/server';
import { StaticRouter } from 'react-router';
import { AppRoutes, MEALPLAN_ROUTES, OFFSITE_ROUTES, ROSTER_ROUTES } from './routes';

/** The landing page: hydrated by the client, so it must render exactly as the client's first render. */
export const LANDING_PATH = '/';

/** Every route that gets a document of its own (the host answers "/calc" with "/calc.html", and so on). */
export const PRERENDERED_PATHS: readonly string[] = [
  LANDING_PATH,
  '/calc',
  ...ROSTER_ROUTES.map(([path]) => path),
  ...MEALPLAN_ROUTES.map(([path]) => path),
  ...OFFSITE_ROUTES,
];

export function renderRoute(path: string): string {
  return renderToString(
    <StaticRouter location={path}>
      <AppRoutes />
    </StaticRouter>,
  );
}
