// The current user, as the frame's account area knows it.
//
//   const { user, loading } = useCurrentUser();   // in components
//   if (getCurrentUser()) { ... }                  // elsewhere
//
// In the desktop host one fixed local user is set as soon as the frame starts and stays signed in; nothing is
// asked of the user and nothing is sent anywhere. In a plain browser nobody is signed in here (the web site's
// sign-in is not part of this program).
import { useSyncExternalStore } from 'react';
import { isDesktopMode } from '../platform/host';

export interface CurrentUser {
  id: string;
  email: string;
  user_metadata: { full_name: string };
}

export interface AccountState { user: CurrentUser | null; loading: boolean }

export const LOCAL_DESKTOP_USER: Readonly<CurrentUser> = Object.freeze({
  id: 'local-desktop-user',
  email: 'local@velort.desktop',
  user_metadata: Object.freeze({ full_name: 'Локальный пользователь' }),
});

const SIGNED_OUT: AccountState = { user: null, loading: false };
const DESKTOP: AccountState = { user: LOCAL_DESKTOP_USER, loading: false };

// The host's bridge is there before any script runs, so the desktop user is known from the first render
// on (the header never shows "Войти" for a moment).
let state: AccountState = isDesktopMode() ? DESKTOP : SIGNED_OUT;
const listeners = new Set<() => void>();

function setState(next: AccountState) {
  state = next;
  for (const l of listeners) l();
}

/** Called once by the root layout after mounting. */
export function startAccount(): void {
  if (isDesktopMode() && state.user?.id !== LOCAL_DESKTOP_USER.id) setState(DESKTOP);
}

export function getCurrentUser(): CurrentUser | null {
  return state.user;
}

export function useCurrentUser(): AccountState {
  return useSyncExternalStore(
    (l) => { listeners.add(l); return () => { listeners.delete(l); }; },
    () => state,
    // The prerendered documents are the desktop program's, with its user signed in; a browser without the
    // host re-renders after hydrating.
    () => DESKTOP,
  );
}
