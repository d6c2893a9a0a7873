// Page-wide word from the schedule page: whether it holds unsaved edits, and how to save them. The roster
// frame reads it before following a navigation link, so edits are not lost by a stray click.
//
//   publishPendingEdits({ pending: true, save: () => saveBuffer() });   // schedule page, on every change
//   publishPendingEdits(null);                                          // schedule page, on unmount
//   const state = usePendingEdits();                                    // frame
import { useSyncExternalStore } from 'react';

export interface PendingEdits {
  pending: boolean;
  /** Saves the edits; resolves once they are stored. */
  save: () => Promise<void>;
}

let current: PendingEdits | null = null;
const listeners = new Set<() => void>();

export function publishPendingEdits(next: PendingEdits | null): void {
  if (current === next) return;
  current = next;
  for (const l of listeners) l();
}

export function getPendingEdits(): PendingEdits | null {
  return current;
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => { listeners.delete(listener); };
}

export function usePendingEdits(): PendingEdits | null {
  return useSyncExternalStore(subscribe, getPendingEdits);
}
