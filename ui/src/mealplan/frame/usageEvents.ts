// Usage events of the meal-plan workspace ("visit", "ttk_export", …). On the published web site they go to its
// backend; inside the desktop program there is no backend, so they stay on the machine (nothing is sent, the
// backend layer refuses at once). A usage event never reports a failure and never delays its caller.
import { trackMealPlanAction } from '../../shell/backend/api';
import { readSessionKey, SESSION_KEYS, writeSessionKey } from '../../shell/storage/webStorage';

export type MealPlanAction = 'visit' | 'headcount_export' | 'menu_generate' | 'excel_export' | 'ttk_export';

export const VISIT_TRACKED_KEY = SESSION_KEYS.mealPlanVisit;
export const VISIT_INTERVAL_MS = 300_000;

export function trackRaskladkaAction(action: MealPlanAction, details?: string): void {
  try {
    void trackMealPlanAction(action, details).catch(() => undefined);
  } catch {
    // Ignored: usage events are best effort.
  }
}

/** Sends "visit" unless one was sent from this window within the last five minutes. True when it was sent. */
export function trackVisitOncePerInterval(now = Date.now()): boolean {
  try {
    const last = Number(readSessionKey(VISIT_TRACKED_KEY));
    if (Number.isFinite(last) && last > 0 && now - last <= VISIT_INTERVAL_MS && now >= last) return false;
    writeSessionKey(VISIT_TRACKED_KEY, String(now));
  } catch {
    return false;
  }
  trackRaskladkaAction('visit');
  return true;
}
