// Window events through which pages tell each other about changes.
//
//   dispatchZarnEvent(REFRESH_DATA_EVENT);                         // after an import or a restore
//   useEffect(() => onZarnEvent(REFRESH_DATA_EVENT, reload), []);  // in every list
//   dispatchZarnEvent(TOUR_STATUS_EVENT, { active: true });

/** Local data changed in bulk; every open list re-reads the database. No detail. */
export const REFRESH_DATA_EVENT = 'zarn-refresh-data';
/** An interactive tour starts or ends. Detail: { active: boolean }. */
export const TOUR_STATUS_EVENT = 'zarn-tour-status';
/** Body class while a tour runs. */
export const TOUR_BODY_CLASS = 'zarn-tour-in-progress';
/** Open the meal-plan workspace's about and feedback dialog. Detail: { tab?: string } or none. */
export const OPEN_RASKLADKA_BETA_EVENT = 'zarn-open-raskladka-beta-modal';
/** The officials record was saved (see settings/officials.ts). Detail: the record. */
export { OFFICIALS_CHANGED_EVENT } from './settings/officials';

export function dispatchZarnEvent(name: string, detail?: unknown): void {
  window.dispatchEvent(detail === undefined ? new CustomEvent(name) : new CustomEvent(name, { detail }));
}

export function onZarnEvent<T = unknown>(name: string, handler: (detail: T | undefined) => void): () => void {
  const listener = (e: Event) => handler((e as CustomEvent<T>).detail ?? undefined);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}
