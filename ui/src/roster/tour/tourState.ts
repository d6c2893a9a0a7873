// The tour's running state, kept outside the components so that it survives the frame being rendered anew
// when the user moves between roster pages.
import { useSyncExternalStore } from 'react';

export type TourPhase = 'inactive' | 'intro' | 'running' | 'finished';

export interface TourState {
  phase: TourPhase;
  step: number;
  /** On the intro dialog: the saved step offered for resuming, else null (a fresh start). */
  resumeStep: number | null;
  /** While a step fills demo data: the text shown and the next button held back. */
  filling: null | { kind: 'squad' | 'schedule'; text: string };
}

let state: TourState = { phase: 'inactive', step: 1, resumeStep: null, filling: null };
const listeners = new Set<() => void>();

export function getTourState(): TourState {
  return state;
}

export function setTourState(change: Partial<TourState>): void {
  state = { ...state, ...change };
  for (const l of listeners) l();
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => { listeners.delete(listener); };
}

export function useTourState(): TourState {
  return useSyncExternalStore(subscribe, getTourState);
}
