// "zarn-refresh-data": local data changed in bulk (synchronisation, import, demo data,
// restore), so every open list re-reads the database. The event carries no detail.

export const REFRESH_DATA_EVENT = 'zarn-refresh-data';

export function notifyDataRefresh(): void {
  if (typeof window === 'undefined') return;
  window.dispatchEvent(new Event(REFRESH_DATA_EVENT));
}

/** Calls `handler` on every refresh; returns the function that stops listening. */
export function onDataRefresh(handler: () => void): () => void {
  if (typeof window === 'undefined') return () => {};
  window.addEventListener(REFRESH_DATA_EVENT, handler);
  return () => window.removeEventListener(REFRESH_DATA_EVENT, handler);
}
