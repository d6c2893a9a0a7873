// The address the user clicked before the application's code ran (kept by public/start-after-paint.js,
// which stops keeping clicks once this has run): the application starts on that address instead of the
// document's own.
type EarlyWindow = Window & { __velortEarlyPath?: string; __velortAppStarted?: boolean };

/** Marks the application as started and moves to the address of a click that came before it; true when
 * there was such a click. */
export function takeEarlyNavigation(): boolean {
  const w = window as EarlyWindow;
  w.__velortAppStarted = true;
  const path = w.__velortEarlyPath;
  delete w.__velortEarlyPath;
  if (!path) return false;
  if (path !== location.pathname + location.search + location.hash) history.pushState(null, '', path);
  return true;
}
