// The guided tour's filling of the month. The tour writes the demo month itself; the page shows the first demo
// person's days being typed in meanwhile (an overlay over that row, never an edit), then shows the stored month
// and tells the tour. One run at a time: the tour asks several times in case the page was still loading.
//
//   const tourOverlay = useTourFilling(period, setPeriod);
import { useEffect, useRef, useState } from 'react';
import { notifyDataRefresh } from '../../data/events';
import { DEMO_WORKERS_NAMES } from '../../data/roster/demo';
import { daysInMonth } from '../frame/sharedMonth';
import { fireTourEvent, useTourEvent } from '../tour/tourEvents';
import { getTourState } from '../tour/tourState';
import { loadScheduleMonth } from './loadMonth';

/** Shown over one person's row while the tour shows how a month is typed in. */
export interface TourOverlay { workerId: number; cells: readonly string[] }

const TOUR_CYCLE = ['1', '2', 'В', 'В'];
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));
const tourFillsSchedule = () => getTourState().phase === 'running' && getTourState().filling?.kind === 'schedule';

export function useTourFilling(
  { year, month }: { year: number; month: number },
  setPeriod: (next: { year: number; month: number }) => void,
): TourOverlay | null {
  const [tourOverlay, setTourOverlay] = useState<TourOverlay | null>(null);
  const simulating = useRef(false);

  const simulateTourFilling = async () => {
    if (simulating.current) return;
    simulating.current = true;
    try {
      const now = new Date();
      const y = now.getFullYear(), m = now.getMonth() + 1;
      if (y !== year || m !== month) setPeriod({ year: y, month: m });
      let shown = await loadScheduleMonth(y, m);
      for (let waited = 0; shown.workers.length === 0 && tourFillsSchedule() && waited < 20_000; waited += 300) {
        await pause(300);
        shown = await loadScheduleMonth(y, m);
      }
      const person = shown.workers.find((w) => w.name === DEMO_WORKERS_NAMES[0]) ?? shown.workers[0];
      if (person?.id !== undefined) {
        const cells: string[] = [];
        const show = () => setTourOverlay({ workerId: person.id!, cells: [...cells] });
        show();
        await pause(300);
        document.getElementById('tour-schedule-first-cell')?.scrollIntoView({ block: 'center', inline: 'nearest' });
        await pause(1000);
        const days = daysInMonth(y, m);
        for (let d = 0; d < days; d++) {
          cells.push(TOUR_CYCLE[d % TOUR_CYCLE.length]!);
          show();
          await pause([600, 600, 450, 450][d] ?? 45);
        }
      }
      for (let waited = 0; tourFillsSchedule() && waited < 20_000; waited += 200) await pause(200);
      await pause(450);
    } catch (err) {
      console.error('[schedule] Показ заполнения графика не удался:', err);
    } finally {
      setTourOverlay(null);
      simulating.current = false;
      // Through the page's refresh listener, so the month shown now is reloaded, not the one this run began on.
      notifyDataRefresh();
      fireTourEvent('zarn-tour-schedule-populated');
    }
  };
  useTourEvent('zarn-tour-simulate-schedule', () => void simulateTourFilling());
  // The page may have mounted after the tour asked.
  useEffect(() => {
    if (tourFillsSchedule()) void simulateTourFilling();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return tourOverlay;
}
