// Shown while a workspace's code is being loaded. The frame can ask whether such a loading state is on screen
// (`usePageLoadingShown`), so that its own costly changes wait for the page's content.
import { useLayoutEffect, useSyncExternalStore } from 'react';

let shown = 0;
const listeners = new Set<() => void>();

function setShown(delta: number) {
  shown += delta;
  for (const listener of listeners) listener();
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Whether any loading state is on screen now (after this commit's layout effects). */
export function pageLoadingShown(): boolean {
  return shown > 0;
}

/** The same, as state: the component renders again when it changes. */
export function usePageLoadingShown(): boolean {
  return useSyncExternalStore(subscribe, pageLoadingShown, () => false);
}

export function PageLoading() {
  // A layout effect: counted before any passive effect of the same commit asks.
  useLayoutEffect(() => {
    setShown(1);
    return () => setShown(-1);
  }, []);
  return (
    <div className="flex min-h-[60vh] items-center justify-center" role="status" aria-live="polite" data-testid="zarn-page-loading">
      <div className="flex items-center gap-3 text-sm text-slate-400">
        <span className="h-5 w-5 animate-spin rounded-full border-2 border-slate-600 border-t-teal-400" />
        Загрузка…
      </div>
    </div>
  );
}
