// What entering a step does besides showing it: the demo data it needs and the word to the working pages.
import { clearDemoData, seedDemoData } from '../../data/roster/demo';
import { notifyDataRefresh } from '../../data/events';
import { removeKey, STORAGE_KEYS } from '../../shell/storage/webStorage';
import { showDemoInstitution } from './demoInstitution';
import { getTourState, setTourState } from './tourState';

const fire = (name: string) => window.dispatchEvent(new CustomEvent(name));
/** Fires `name` after `ms` unless the tour has left step `n` meanwhile (a form must not open on a later step). */
const later = (n: number, ms: number, name: string) => setTimeout(() => { if (stillOn(n)) fire(name); }, ms);

/** Closes the working pages' dialogs that do not belong to step `n`. */
export function closeForeignDialogs(n: number): void {
  if (n !== 2) fire('zarn-tour-force-close-worker-modal');
  if (n !== 8 && n !== 9) fire('zarn-tour-force-close-assignment-modal');
  if (n !== 12) fire('zarn-tour-force-close-timesheet-modal');
}

const stillOn = (n: number) => getTourState().phase === 'running' && getTourState().step === n;

async function filling(n: number, kind: 'squad' | 'schedule', text: string, work: () => Promise<void>): Promise<void> {
  setTourState({ filling: { kind, text } });
  try {
    await work();
  } catch (err) {
    console.error('Tour demo data not written:', err);
  } finally {
    if (stillOn(n) || getTourState().filling?.kind === kind) setTourState({ filling: null });
  }
}

export async function runStepAction(n: number): Promise<void> {
  const now = new Date();
  switch (n) {
    case 1:
      await clearDemoData().catch((err: unknown) => console.error('Demo records not removed:', err));
      removeKey(STORAGE_KEYS.tempSchedule);
      notifyDataRefresh();
      break;
    case 2:
      later(2, 300, 'zarn-tour-simulate-add');
      break;
    case 3:
      await filling(3, 'squad', '✨ Наполняем остальных осужденных по цехам...', async () => {
        await seedDemoData(now.getFullYear(), now.getMonth() + 1, true, (name, i, total) => {
          if (i > 1 && stillOn(3)) setTourState({ filling: { kind: 'squad', text: `Добавлен осужденный (${i}/${total}): ${name}` } });
        }, false);
        if (stillOn(3)) {
          setTourState({ filling: { kind: 'squad', text: '✅ Картотека отряда сформирована (10 чел.)!' } });
          await new Promise((r) => setTimeout(r, 1200));
        }
      });
      break;
    case 5:
      // The schedule page may show the filling as an animation; the demo month is written here either way.
      for (const ms of [0, 300, 700]) later(5, ms, 'zarn-tour-simulate-schedule');
      await filling(5, 'schedule', 'Заполняем график... ⏳', async () => {
        await seedDemoData(now.getFullYear(), now.getMonth() + 1, false, undefined, true);
      });
      break;
    case 6:
      await seedDemoData(now.getFullYear(), now.getMonth() + 1, false, undefined, true)
        .catch((err: unknown) => console.error('Demo schedules not written:', err));
      break;
    case 8: fire('zarn-tour-open-assignment-modal'); break;
    case 9: fire('zarn-tour-open-signers-modal'); break;
    case 11: fire('zarn-tour-open-timesheet-dashboard'); break;
    case 12: fire('zarn-tour-open-timesheet-preview'); break;
    case 16: showDemoInstitution(); break;
  }
}

/** Steps that move on by themselves: a click on an element, or a word from a page, and the pause before. */
export const AUTO_ADVANCE: Readonly<Record<number, { click?: string; event?: string; ms: number }>> = {
  1: { click: '#tour-workers-add-btn', event: 'zarn-tour-add-btn-clicked', ms: 150 },
  2: { event: 'zarn-tour-first-worker-saved', ms: 300 },
  4: { click: '#tour-nav-schedule', ms: 200 },
  5: { event: 'zarn-tour-schedule-populated', ms: 800 },
  6: { click: '#tour-nav-assignments', ms: 200 },
  7: { event: 'zarn-tour-assignment-day-clicked', ms: 100 },
  8: { event: 'zarn-tour-signers-opened', ms: 100 },
  9: { event: 'zarn-tour-signers-closed', ms: 300 },
  10: { click: '#tour-nav-timesheet', ms: 200 },
  11: { click: '#tour-timesheet-open-btn', event: 'zarn-tour-timesheet-open-btn-clicked', ms: 100 },
  13: { event: 'zarn-tour-snapshot-saved', ms: 300 },
  14: { click: '#tour-nav-settings', ms: 200 },
};
