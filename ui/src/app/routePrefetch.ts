// Gets every workspace ready before it is opened: once the first page has painted and the page is idle,
// the registered workspace routes are preloaded one after another (code, then prepareWorkspace()), each
// in an idle moment of its own; and a pointer or focus on a link to a workspace starts that workspace at
// once, so even a click right after start waits only for what is still missing.
//
//   startRoutePrefetch();   // once, after the first render
import { preloadRouteFor, workspaceRoutes } from './workspaceRoute';

/** After the first paint, leave the page this long to settle (images, fonts, the user's first look). */
const START_DELAY_MS = 300;

type IdleWindow = Window & {
  requestIdleCallback?: (callback: () => void, options?: { timeout: number }) => number;
};

function whenIdle(): Promise<void> {
  const w = window as IdleWindow;
  return new Promise((resolve) => {
    if (typeof w.requestIdleCallback === 'function') w.requestIdleCallback(() => resolve(), { timeout: 1000 });
    else setTimeout(resolve, 50);
  });
}

function afterFirstPaint(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, START_DELAY_MS)));
}

/** The path of a link inside the program the event's target belongs to, or null. */
function linkPath(target: EventTarget | null): string | null {
  if (!(target instanceof Element)) return null;
  const link = target.closest('a[href]');
  if (!(link instanceof HTMLAnchorElement) || link.origin !== window.location.origin) return null;
  return link.pathname;
}

let started = false;

export function startRoutePrefetch(): void {
  if (started || typeof window === 'undefined') return;
  started = true;

  const onIntent = (event: Event) => {
    const path = linkPath(event.target);
    if (path) preloadRouteFor(path);
  };
  for (const type of ['pointerover', 'pointerdown', 'focusin', 'touchstart']) {
    document.addEventListener(type, onIntent, { capture: true, passive: true });
  }

  void (async () => {
    await afterFirstPaint();
    for (const route of workspaceRoutes()) {
      await whenIdle();
      await route.preload();
    }
  })();
}
