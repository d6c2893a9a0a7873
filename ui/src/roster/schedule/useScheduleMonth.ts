// The schedule page's month: the shift rules, the stored month (people, rows, holidays, frozen versions) and the
// version being looked at. A switch of month starts the month afresh; a data refresh anywhere reloads it.
//
//   const month = useScheduleMonth(year, month);
//   if (month.rulesError) ...; if (!month.rulesReady || !month.data) <loading>;
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { ScheduleSnapshot } from '../../data/records';
import { onDataRefresh } from '../../data/events';
import { loadRosterRules, rosterRulesReady } from '../../data/roster/rules';
import { daysInMonth } from '../frame/sharedMonth';
import { loadScheduleMonth, type ScheduleMonth } from './loadMonth';

const pad = (n: number) => String(n).padStart(2, '0');
export const isoDay = (y: number, m: number, d: number) => `${y}-${pad(m)}-${pad(d)}`;

/** The last day of the month before (year, month), the default composition date. */
function lastDayOfPreviousMonth(year: number, month: number): string {
  const y = month === 1 ? year - 1 : year, m = month === 1 ? 12 : month - 1;
  return isoDay(y, m, daysInMonth(y, m));
}

export function useScheduleMonth(year: number, month: number) {
  const [rulesReady, setRulesReady] = useState(false);
  const [rulesError, setRulesError] = useState<string | null>(null);
  const [data, setData] = useState<ScheduleMonth | null>(null);
  const [snapshotId, setSnapshotId] = useState<number | null>(null);
  const [compositionDate, setCompositionDate] = useState(() => lastDayOfPreviousMonth(year, month));
  const loadSeq = useRef(0);

  const loadRules = useCallback(() => {
    setRulesError(null);
    loadRosterRules().then(() => setRulesReady(true), (err: unknown) => {
      console.error('[schedule] Правила графика не загружены:', err);
      setRulesError(err instanceof Error ? err.message : String(err));
    });
  }, []);
  useEffect(loadRules, [loadRules]);

  // Only the latest load lands: a month switched during a load does not get the older month's data.
  const reload = useCallback(async () => {
    const seq = ++loadSeq.current;
    await rosterRulesReady.catch(() => loadRosterRules());
    const next = await loadScheduleMonth(year, month);
    if (seq === loadSeq.current) setData(next);
  }, [year, month]);

  useEffect(() => {
    setData(null);
    setSnapshotId(null);
    setCompositionDate(lastDayOfPreviousMonth(year, month));
    void reload();
  }, [reload, year, month]);
  useEffect(() => onDataRefresh(() => void reload()), [reload]);

  const snapshot: ScheduleSnapshot | null = useMemo(
    () => (snapshotId === null ? null : data?.snapshots.find((s) => s.id === snapshotId) ?? null),
    [data, snapshotId],
  );
  useEffect(() => { if (snapshot?.data.compositionDate) setCompositionDate(snapshot.data.compositionDate); }, [snapshot]);

  return {
    rulesReady, rulesError, loadRules, data, reload,
    snapshotId, setSnapshotId, snapshot, readOnly: snapshot !== null,
    compositionDate, setCompositionDate,
  };
}
