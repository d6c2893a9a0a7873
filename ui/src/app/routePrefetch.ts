// Gets every workspace ready before it is opened: once the first page has painted and the page is idle,
// the registered workspace routes are prepared one after another in the order they were declared, in
// slices (a workspace's code, then what it needs besides), each slice in an idle moment of its own; and a
// pointer or focus on a link to a workspace starts that workspace at once, so even a click right after
// start waits only for what is still missing.
//
// Every slice waits until the user's hands have been off the pointer and the keys for a moment (at once
// when they have not moved since the start): a slice is main-thread work (parsing and starting a chunk,
// opening the database, starting an engine) that must not fall between a user's moves. A move drops the
// rest of the workspace being prepared in the background until the user is quiet again, so a click on
// another workspace finds the thread free for that one.
//
//   startRoutePrefetch();   // once, after the first render
import { preloadRouteFor, workspaceRoutes } from './workspaceRoute';

/** After the first paint, leave the page this long to settle (images, fonts, the user's first look). */
const START_DELAY_MS = 300;
/** Before each slice: this long without pointer movement, a press or a key. */
export const QUIET_BEFORE_NEXT_MS = 1500;
const USER_INPUT = ['pointermove', 'pointerdown', 'keydown', 'wheel'] as const;
let lastInputAt = Number.NEGATIVE_INFINITY;

const userQuiet = () => performance.now() - lastInputAt >= QUIET_BEFORE_NEXT_MS;

function whenUserQuiet(): Promise<void> {
  return new Promise((resolve) => {
    const check = () => {
      const left = lastInputAt + QUIET_BEFORE_NEXT_MS - performance.now();
      if (left <= 0) resolve();
      else setTimeout(check, left);
    };
    check();
  });
}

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

/** `userActed`: the user already clicked before the code ran; the background waits as after any input. */
export function startRoutePrefetch(userActed = false): void {
  if (started || typeof window === 'undefined') return;
  started = true;
  if (userActed) lastInputAt = performance.now();

  const onIntent = (event: Event) => {
    const path = linkPath(event.target);
    if (path) preloadRouteFor(path);
  };
  for (const type of ['pointerover', 'pointerdown', 'focusin', 'touchstart']) {
    document.addEventListener(type, onIntent, { capture: true, passive: true });
  }
  const onInput = () => {
    lastInputAt = performance.now();
  };
  for (const type of USER_INPUT) document.addEventListener(type, onInput, { capture: true, passive: true });

  void (async () => {
    await afterFirstPaint();
    for (const route of workspaceRoutes()) {
      for (const slice of [route.preloadCode, route.preload]) {
        // Input while waiting for an idle moment sends the slice back to waiting for quiet.
        do {
          await whenUserQuiet();
          await whenIdle();
        } while (!userQuiet());
        await slice();
      }
    }
  })();
}
