// Page-wide word from the schedule page: whether it holds unsaved edits, how to save or drop them, and whether the
// frame's leave guard is open. The roster frame reads it before following a navigation link, so edits are not lost
// by a stray click; the schedule page holds its automatic save while the guard asks, so "leave without saving"
// cannot be overtaken by a timer that writes the edits anyway.
//
//   publishPendingEdits({ pending: true, save, discard });   // schedule page, on every change
//   publishPendingEdits(null);                                // schedule page, on unmount
//   const state = usePendingEdits();                          // frame
//   setLeaveGuardOpen(true); ... useLeaveGuardOpen()          // frame opens the guard; page waits while it is open
import { useSyncExternalStore } from 'react';

export interface PendingEdits {
  pending: boolean;
  /** Saves the edits; resolves once they are stored. */
  save: () => Promise<void>;
  /** Drops the edits without writing anything. */
  discard: () => void;
}

let current: PendingEdits | null = null;
let guardOpen = false;
const listeners = new Set<() => void>();
const notify = () => { for (const l of listeners) l(); };

export function publishPendingEdits(next: PendingEdits | null): void {
  if (current === next) return;
  current = next;
  notify();
}

export function getPendingEdits(): PendingEdits | null {
  return current;
}

export function setLeaveGuardOpen(open: boolean): void {
  if (guardOpen === open) return;
  guardOpen = open;
  notify();
}

export function isLeaveGuardOpen(): boolean {
  return guardOpen;
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => { listeners.delete(listener); };
}

export function usePendingEdits(): PendingEdits | null {
  return useSyncExternalStore(subscribe, getPendingEdits);
}

export function useLeaveGuardOpen(): boolean {
  return useSyncExternalStore(subscribe, isLeaveGuardOpen);
}
