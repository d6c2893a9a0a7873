// The working pages' side of the tour's window events: a page tells the tour what the user did, and listens for
// the tour asking it to open or close one of its windows.
//
//   fireTourEvent('zarn-tour-add-btn-clicked');
//   useTourEvent('zarn-tour-force-close-worker-modal', () => setForm(null));
import { useEffect, useRef } from 'react';

export function fireTourEvent(name: string): void {
  window.dispatchEvent(new CustomEvent(name));
}

/** Runs `handler` on each window event `name` while the component is mounted; the latest handler is used. */
export function useTourEvent(name: string, handler: () => void): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    const run = () => latest.current();
    window.addEventListener(name, run);
    return () => window.removeEventListener(name, run);
  }, [name]);
}
