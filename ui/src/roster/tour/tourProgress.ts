// The guided tour's stored state: the step reached (local storage, survives restarts) and whether the user has
// finished, closed or skipped it.

import {
  readJson,
  removeKey,
  removeSessionKey,
  SESSION_KEYS,
  STORAGE_KEYS,
  writeKey,
  writeSessionKey,
} from '../../shell/storage/webStorage';

export const TOUR_PROGRESS_KEY = STORAGE_KEYS.tourProgress;
export const TOUR_COMPLETED_KEY = STORAGE_KEYS.tourCompleted;
export const TOUR_SESSION_STEP_KEY = SESSION_KEYS.tourStep;
export const TOUR_STEP_COUNT = 16;

export const START_TOUR_EVENT = 'zarn-start-interactive-tour';
export const TOUR_PROGRESS_EVENT = 'zarn-tour-progress-updated';

/** The saved step, or null when none (or an unreadable one) is stored. */
export function readSavedStep(): number | null {
  const read = readJson(TOUR_PROGRESS_KEY);
  if (read.kind !== 'ok' || typeof read.value !== 'object' || read.value === null) return null;
  const step = (read.value as { step?: unknown }).step;
  return Number.isInteger(step) && (step as number) >= 1 && (step as number) <= TOUR_STEP_COUNT ? (step as number) : null;
}

/** A saved step the dashboard offers to resume (2 to 15). */
export function dashboardResumeStep(): number | null {
  const step = readSavedStep();
  return step !== null && step >= 2 && step <= 15 ? step : null;
}

/** A saved step the address "?tour=start" offers to resume (2 to 14). */
export function addressResumeStep(): number | null {
  const step = readSavedStep();
  return step !== null && step >= 2 && step <= 14 ? step : null;
}

function safely(write: () => void): void {
  try {
    write();
  } catch (err) {
    console.error('Tour progress not stored:', err);
  }
}

export function saveStep(step: number, now: number = Date.now()): void {
  safely(() => {
    writeKey(TOUR_PROGRESS_KEY, JSON.stringify({ step, date: now }));
    writeSessionKey(TOUR_SESSION_STEP_KEY, String(step));
  });
  window.dispatchEvent(new CustomEvent(TOUR_PROGRESS_EVENT, { detail: { step, module: 'raznoryadka' } }));
}

export function clearProgress(): void {
  removeKey(TOUR_PROGRESS_KEY);
  removeSessionKey(TOUR_SESSION_STEP_KEY);
}

export function markCompleted(): void {
  safely(() => writeKey(TOUR_COMPLETED_KEY, 'true'));
}

export function clearCompleted(): void {
  removeKey(TOUR_COMPLETED_KEY);
}

/** Asks the frame to start the tour, at `step` or where it was left. */
export function requestTourStart(step?: number): void {
  window.dispatchEvent(new CustomEvent(START_TOUR_EVENT, { detail: step === undefined ? {} : { step } }));
}
