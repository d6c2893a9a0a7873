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

// React's server renderer puts a `<link rel="preload">` ahead of the markup for every image it meets.
// In a document whose images are all in the markup already, those only make images far below the fold
// load (and be decoded and kept) at the highest priority while the first view paints, and they leave
// invisible elements in the root that the client's render does not have.
const RESOURCE_HINT = /<link rel="preload"[^>]*\/>/g;

export function renderRoute(path: string): string {
  return renderToString(
    <StaticRouter location={path}>
      <AppRoutes />
    </StaticRouter>,
  ).replace(RESOURCE_HINT, '');
}
