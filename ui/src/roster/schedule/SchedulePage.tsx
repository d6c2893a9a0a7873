// "/raznoryadka/schedule": the month grid of shifts with its edit buffer, saving, tools and frozen versions.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { Link } from 'react-router';
import { CalendarDays, EyeOff, FileSpreadsheet, FileUp, History, Printer, Save, Users } from 'lucide-react';
import type { Holiday, ScheduleDays, ScheduleSnapshot, Worker } from '../../data/records';
import { notifyDataRefresh, onDataRefresh } from '../../data/events';
import { TOUR_BODY_CLASS } from '../../shell/events';
import { isDesktopMode, listenHost } from '../../shell/platform/host';
import { EXIT_REQUEST_EVENT } from '../../shell/exit/ExitConfirmDialog';
import { Button, buttonClasses } from '../../shell/ui/Button';
import { Checkbox } from '../../shell/ui/Checkbox';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { PageLoading } from '../../shell/layout/PageLoading';
import { getInstitutionProfile } from '../../shell/settings/officials';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { MonthPicker } from '../frame/MonthPicker';
import { publishPendingEdits, useLeaveGuardOpen } from '../frame/pendingEdits';
import { daysInMonth, useSharedMonth } from '../frame/sharedMonth';
import { buildMonthGrid, loadRosterRules, rosterRulesReady, typeIntoCell, type GridWorker } from '../../data/roster/rules';
import {
  deleteScheduleSnapshot, freezeScheduleVersion, objectRangeEdits, previousMonthEdits, saveScheduleEdits, toggleHoliday,
  type EditBuffer as StoredBuffer,
} from '../../data/roster/schedules';
import { dismissWorker, quickEditWorker, transferWorker } from '../../data/roster/workers';
import { DEMO_WORKERS_NAMES, seedDemoData } from '../../data/roster/demo';
import { EMPTY_BUFFER, applyEdits, dropEditsFrom, withoutSaved, type CellEdit, type EditBuffer } from './editBuffer';
import { createRowCache, isEditable, toGridView, type ViewRow } from './gridView';
import { loadScheduleMonth, type ScheduleMonth } from './loadMonth';
import { ScheduleGrid, type CellPos } from './ScheduleGrid';
import { ScheduleLegend } from './ScheduleLegend';
import { CellPickerBar } from './CellPickerBar';
import { RowMenu, type RowMenuAction } from './RowMenu';
import { VersionPanel } from './VersionPanel';
import { SnapshotBanner } from './SnapshotBanner';
import { ObjectDialog } from './dialogs/ObjectDialog';
import { TransferDialog } from './dialogs/TransferDialog';
import { DismissDialog } from './dialogs/DismissDialog';
import { QuickEditDialog, type QuickEditValues } from './dialogs/QuickEditDialog';
import { ScheduleImportDialog } from './import/ScheduleImportDialog';
import { ScheduleDocumentDialog, type DocumentAction } from './document/ScheduleDocumentDialog';
import { holidayDaySet, snapshotDocumentInput, type ScheduleDocumentInput } from './document/scheduleDocument';
import { downloadScheduleDocument, printScheduleDocument } from './document/scheduleExport';
import { fireTourEvent, useTourEvent } from '../tour/tourEvents';
import { getTourState } from '../tour/tourState';

export const SCHEDULE_TITLE = 'График смен осужденных';
const AUTO_SAVE_MS = 2500;
const LEAVE_TEXT = 'Изменения в графике не сохранены!';
const NO_CARRY = new Set(['П', 'У']);
const SHORT_WINDOW_HIDDEN = '[@media(max-height:760px)]:hidden';

const pad = (n: number) => String(n).padStart(2, '0');
const isoDay = (y: number, m: number, d: number) => `${y}-${pad(m)}-${pad(d)}`;
const toStored = (b: EditBuffer): StoredBuffer => Object.fromEntries([...b].map(([id, days]) => [String(id), { ...days }]));
const fromStored = (b: StoredBuffer): EditBuffer => new Map(Object.entries(b).map(([id, days]) => [Number(id), days]));

/** The last day of the month before (year, month), the default composition date. */
function lastDayOfPreviousMonth(year: number, month: number): string {
  const y = month === 1 ? year - 1 : year, m = month === 1 ? 12 : month - 1;
  return isoDay(y, m, daysInMonth(y, m));
}

const tourRunning = () => document.body.classList.contains(TOUR_BODY_CLASS);
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));
const tourFillsSchedule = () => getTourState().phase === 'running' && getTourState().filling?.kind === 'schedule';

/** Shown over one person's row while the tour shows how a month is typed in: a display only, never an edit. */
interface TourOverlay { workerId: number; cells: readonly string[] }
const TOUR_CYCLE = ['1', '2', 'В', 'В'];

type Dialog =
  | { kind: 'transfer'; worker: Worker; day: number }
  | { kind: 'dismiss'; worker: Worker; day: number }
  | { kind: 'object'; row: ViewRow; day: number }
  | { kind: 'quickEdit'; worker: Worker }
  | null;

export default function SchedulePage() {
  const [period, setPeriod] = useSharedMonth();
  const { year, month } = period;
  const n = daysInMonth(year, month);
  const [rulesReady, setRulesReady] = useState(false);
  const [rulesError, setRulesError] = useState<string | null>(null);
  const [data, setData] = useState<ScheduleMonth | null>(null);
  const [buffer, setBuffer] = useState<EditBuffer>(EMPTY_BUFFER);
  const bufferRef = useRef(buffer);
  bufferRef.current = buffer;
  /** A text with "=" is in the cell editor, not yet in the buffer. */
  const [typingUnbuffered, setTypingUnbuffered] = useState(false);
  const [hideInactive, setHideInactive] = useState(false);
  const [snapshotId, setSnapshotId] = useState<number | null>(null);
  const [saving, setSaving] = useState(false);
  const [dialog, setDialog] = useState<Dialog>(null);
  const [menu, setMenu] = useState<{ row: ViewRow; anchor: DOMRect } | null>(null);
  const [active, setActive] = useState<{ row: ViewRow; day: number } | null>(null);
  const [focusRequest, setFocusRequest] = useState<CellPos | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [compositionDate, setCompositionDate] = useState(() => lastDayOfPreviousMonth(year, month));
  const [importOpen, setImportOpen] = useState(false);
  const [documentAction, setDocumentAction] = useState<DocumentAction | null>(null);
  const clipboard = useRef<ScheduleDays | null>(null);
  const loadSeq = useRef(0);
  const [tourOverlay, setTourOverlay] = useState<TourOverlay | null>(null);
  const simulating = useRef(false);

  useEffect(() => {
    const previous = document.title;
    document.title = SCHEDULE_TITLE;
    return () => { document.title = previous; };
  }, []);

  const loadRules = useCallback(() => {
    setRulesError(null);
    loadRosterRules().then(() => setRulesReady(true), (err: unknown) => {
      console.error('[schedule] Правила графика не загружены:', err);
      setRulesError(err instanceof Error ? err.message : String(err));
    });
  }, []);
  useEffect(loadRules, [loadRules]);

  const reload = useCallback(async () => {
    const seq = ++loadSeq.current;
    await rosterRulesReady.catch(() => loadRosterRules());
    const next = await loadScheduleMonth(year, month);
    if (seq === loadSeq.current) setData(next);
  }, [year, month]);

  useEffect(() => {
    setData(null);
    setSnapshotId(null);
    setBuffer(EMPTY_BUFFER);
    setCompositionDate(lastDayOfPreviousMonth(year, month));
    void reload();
  }, [reload, year, month]);
  useEffect(() => onDataRefresh(() => void reload()), [reload]);

  const snapshot: ScheduleSnapshot | null = useMemo(
    () => (snapshotId === null ? null : data?.snapshots.find((s) => s.id === snapshotId) ?? null),
    [data, snapshotId],
  );
  const readOnly = snapshot !== null;
  useEffect(() => { if (snapshot?.data.compositionDate) setCompositionDate(snapshot.data.compositionDate); }, [snapshot]);

  // ---- the grid: one engine call for the month, then one per change for the people with buffered edits ----
  const workersById = useMemo(() => {
    const list = snapshot ? snapshot.data.workers : data?.workers ?? [];
    return new Map(list.filter((w) => w.id !== undefined).map((w) => [w.id!, w]));
  }, [data, snapshot]);

  const baseGrid = useMemo(() => {
    if (!rulesReady || !data) return null;
    if (snapshot) {
      const rows = Object.entries(snapshot.data.schedules ?? {}).map(([workerId, days]) => ({ workerId: Number(workerId), year, month, days }));
      const answer = buildMonthGrid({ year, month, workers: snapshot.data.workers ?? [], schedules: rows });
      // The version lists exactly the people frozen with it, in the order they were shown.
      const order = new Map((snapshot.data.workers ?? []).map((w, i) => [w.id, i]));
      return [...answer.workers].sort((a, b) => (order.get(a.workerId) ?? 0) - (order.get(b.workerId) ?? 0));
    }
    return buildMonthGrid({ year, month, workers: data.workers, schedules: data.rows, hideInactive }).workers;
  }, [rulesReady, data, snapshot, year, month, hideInactive]);

  const gridWorkers = useMemo((): GridWorker[] | null => {
    if (!baseGrid || !data) return null;
    if (readOnly || buffer.size === 0) return baseGrid;
    const ids = [...buffer.keys()].filter((id) => workersById.has(id));
    const patch = buildMonthGrid({
      year, month,
      workers: ids.map((id) => workersById.get(id)!),
      schedules: data.rows.filter((r) => buffer.has(r.workerId)),
      edits: toStored(buffer),
    });
    const byId = new Map(patch.workers.map((w) => [w.workerId, w]));
    return baseGrid.map((w) => byId.get(w.workerId) ?? w);
  }, [baseGrid, buffer, data, readOnly, workersById, year, month]);
  const shownWorkers = useMemo((): GridWorker[] | null => {
    if (!gridWorkers || !tourOverlay || readOnly) return gridWorkers;
    return gridWorkers.map((w) => (w.workerId !== tourOverlay.workerId ? w
      : { ...w, cells: w.cells.map((c, i) => (w.blocked[i] === null ? tourOverlay.cells[i] ?? c : c)) }));
  }, [gridWorkers, tourOverlay, readOnly]);

  const rowCache = useRef(createRowCache());
  const view = useMemo(() => (shownWorkers ? toGridView(shownWorkers, workersById, rowCache.current) : null), [shownWorkers, workersById]);
  const holidayRecords: Holiday[] = useMemo(() => (snapshot ? snapshot.data.holidays ?? [] : data?.holidays ?? []), [snapshot, data]);
  const holidays = useMemo(() => new Set(holidayRecords.map((h) => Number(h.day))), [holidayRecords]);
  const legendCells = useMemo(() => view?.workers.map((w) => w.cells) ?? [], [view]);

  // ---- saving ----
  const saveChain = useRef<Promise<void>>(Promise.resolve());
  const saveNow = useCallback((): Promise<void> => {
    const run = async () => {
      const pending = bufferRef.current;
      if (pending.size === 0) return;
      setSaving(true);
      try {
        const saved = await saveScheduleEdits(year, month, toStored(pending));
        await reload();
        setBuffer((current) => withoutSaved(current, fromStored(saved)));
      } finally {
        setSaving(false);
      }
    };
    const next = saveChain.current.then(run, run);
    saveChain.current = next.catch(() => {});
    return next;
  }, [year, month, reload]);

  /** Drops the buffered edits; the ref is cleared at once so a save already queued finds nothing to write. */
  const discardEdits = useCallback(() => {
    bufferRef.current = EMPTY_BUFFER;
    setBuffer(EMPTY_BUFFER);
  }, []);

  // Saved by itself 2.5 s after the last change; a failed automatic save keeps the buffer for the next try. While
  // the leave guard asks, the timer waits: the user may yet choose to drop the edits, and staying starts it anew.
  const leaveGuardOpen = useLeaveGuardOpen();
  useEffect(() => {
    if (buffer.size === 0 || readOnly || leaveGuardOpen || tourRunning()) return;
    const timer = window.setTimeout(() => {
      saveNow().catch((err: unknown) => console.error('[schedule] Автосохранение не удалось:', err));
    }, AUTO_SAVE_MS);
    return () => window.clearTimeout(timer);
  }, [buffer, readOnly, leaveGuardOpen, saveNow]);

  const typingRef = useRef(false);
  typingRef.current = typingUnbuffered;
  useEffect(() => {
    publishPendingEdits({ pending: (buffer.size > 0 || typingUnbuffered) && !tourRunning(), save: saveNow, discard: discardEdits });
  }, [buffer, typingUnbuffered, saveNow, discardEdits]);

  // Closing the window or leaving the page saves at once what is pending, before the exit is confirmed.
  useEffect(() => {
    const save = () => {
      if (bufferRef.current.size > 0 && !tourRunning()) saveNow().catch((err: unknown) => console.error('[schedule] Сохранение при закрытии не удалось:', err));
    };
    // An open cell editor commits on blur; the buffer has its text once the page has rendered that.
    const flush = () => {
      (document.activeElement as HTMLElement | null)?.blur?.();
      save();
      window.setTimeout(save, 30);
    };
    const onHidden = () => { if (document.visibilityState === 'hidden') flush(); };
    let unlisten: (() => void) | undefined;
    if (isDesktopMode()) {
      try { unlisten = listenHost(EXIT_REQUEST_EVENT, flush); } catch (err) { console.error('[schedule]', err); }
    }
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', onHidden);
    return () => { unlisten?.(); window.removeEventListener('pagehide', flush); document.removeEventListener('visibilitychange', onHidden); };
  }, [saveNow]);
  useEffect(() => () => publishPendingEdits(null), []);

  useEffect(() => {
    const onBeforeUnload = (e: BeforeUnloadEvent) => {
      if ((bufferRef.current.size === 0 && !typingRef.current) || tourRunning()) return;
      e.preventDefault();
      e.returnValue = LEAVE_TEXT;
      return LEAVE_TEXT;
    };
    window.addEventListener('beforeunload', onBeforeUnload);
    return () => window.removeEventListener('beforeunload', onBeforeUnload);
  }, []);

  const saveByButton = async () => {
    try {
      await saveNow();
    } catch (err) {
      console.error('[schedule] Сохранение не удалось:', err);
      await showAlert(`Не удалось сохранить график: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    }
  };

  /** Switching the month first saves what is pending, so no typed cell is lost on the way. */
  const changeMonth = async (next: { year: number; month: number }) => {
    if (bufferRef.current.size > 0) {
      try {
        await saveNow();
      } catch (err) {
        await showAlert(`Не удалось сохранить изменения перед сменой месяца: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
        return;
      }
    }
    setPeriod(next);
  };

  // ---- the guided tour's filling of the month ----
  // The tour writes the demo month itself; the page shows the first demo person's days being typed in meanwhile,
  // then shows the stored month and tells the tour. One run at a time: the tour asks several times in case the
  // page was still loading.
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
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, when the page opens for the tour: the filling must not restart on a later render
  }, []);

  // ---- editing ----
  const edit = useCallback((edits: CellEdit[]) => setBuffer((b) => applyEdits(b, edits)), []);

  const onCommit = useCallback((row: ViewRow, day: number, text: string) => {
    // eslint-disable-next-line react-hooks/immutability -- endDraft is declared below beside the draft it ends; a commit runs only after the render
    endDraft();
    if (readOnly || !isEditable(row, day)) return;
    const outcome = typeIntoCell(row.cells[day - 1] ?? '', text);
    switch (outcome.action) {
      case 'transfer': setDialog({ kind: 'transfer', worker: row.worker, day }); break;
      case 'dismiss': setDialog({ kind: 'dismiss', worker: row.worker, day }); break;
      case 'store': edit([{ workerId: row.workerId, day, text: outcome.value }]); break;
      case 'clear': edit([{ workerId: row.workerId, day, text: null }]); break;
      case 'reject': setNotice(`Недопустимые символы в «${text}»: значение не принято.`); break;
    }
  }, [readOnly, edit]);

  // What is typed reaches the buffer at once, so it is saved by itself, guarded on leaving and asked about on
  // closing like any edit, even if the clerk never presses Enter. A text with "=" waits for the commit (it may
  // send the row to another section while it is being typed), but marks the page as holding unsaved typing.
  // Escape puts back what the buffer held for the cell before the editor opened.
  const draftOrigin = useRef<{ workerId: number; day: number; buffered: string | undefined; shown: string } | null>(null);
  const onDraft = useCallback((row: ViewRow, day: number, text: string) => {
    if (readOnly || !isEditable(row, day)) return;
    const o = draftOrigin.current;
    if (!o || o.workerId !== row.workerId || o.day !== day) {
      draftOrigin.current = { workerId: row.workerId, day, buffered: bufferRef.current.get(row.workerId)?.[String(day)], shown: row.cells[day - 1] ?? '' };
    }
    if (text.includes('=')) { setTypingUnbuffered(true); return; }
    setTypingUnbuffered(false);
    const outcome = typeIntoCell(row.cells[day - 1] ?? '', text);
    if (outcome.action === 'store') edit([{ workerId: row.workerId, day, text: outcome.value }]);
    else if (outcome.action === 'clear') edit([{ workerId: row.workerId, day, text: null }]);
  }, [readOnly, edit]);
  const endDraft = () => { draftOrigin.current = null; setTypingUnbuffered(false); };
  const onDraftCancel = useCallback((row: ViewRow, day: number) => {
    const o = draftOrigin.current;
    endDraft();
    if (!o || o.workerId !== row.workerId || o.day !== day) return;
    // Back to the buffered text, else to the text shown before (an automatic save may have stored the draft).
    const stored = data?.rows.find((r) => r.workerId === row.workerId)?.days?.[String(day)] ?? '';
    const text = o.buffered ?? (String(stored) !== o.shown ? o.shown : null);
    edit([{ workerId: row.workerId, day, text }]);
  }, [data, edit]);

  const onPaste = useCallback((at: CellPos, block: string[][]) => {
    if (!view || readOnly) return;
    const edits: CellEdit[] = [];
    let skipped = 0;
    block.forEach((line, i) => {
      const row = view.rows[at.row + i];
      line.forEach((value, j) => {
        const day = at.day + j;
        if (!row || day > n) { skipped++; return; }
        if (!isEditable(row, day)) { if (value.trim()) skipped++; return; }
        const outcome = typeIntoCell(row.cells[day - 1] ?? '', value);
        if (outcome.action === 'store') edits.push({ workerId: row.workerId, day, text: outcome.value });
        else if (outcome.action === 'clear') edits.push({ workerId: row.workerId, day, text: null });
        else skipped++;
      });
    });
    edit(edits);
    setNotice(skipped > 0
      ? `Вставлено ячеек: ${edits.length}. Пропущено: ${skipped} (дни вне периода работы, «П»/«У» или недопустимые символы).`
      : `Вставлено ячеек: ${edits.length}.`);
  }, [view, readOnly, n, edit]);

  const onClear = useCallback((cells: Array<{ row: ViewRow; day: number }>) => {
    edit(cells.map(({ row, day }) => ({ workerId: row.workerId, day, text: null })));
  }, [edit]);

  // Row and group tools write only the days each row owns: the days the person is active on and works in that
  // row's section (a day on another object belongs to the row in that object's section).
  const ownDays = (row: ViewRow): number[] => Array.from({ length: n }, (_, i) => i + 1).filter((d) => isEditable(row, d));
  const shownOf = (workerId: number): readonly string[] => gridWorkers?.find((w) => w.workerId === workerId)?.cells ?? [];

  const pasteInto = (rows: readonly ViewRow[]) => {
    const copied = clipboard.current!;
    edit(rows.flatMap((row) => ownDays(row).filter((d) => copied[String(d)]).map((d) => ({ workerId: row.workerId, day: d, text: copied[String(d)]! }))));
  };
  const clearWeek = (rows: readonly ViewRow[]) => edit(rows.flatMap((row) => ownDays(row).map((d) => ({ workerId: row.workerId, day: d, text: 'В' }))));

  const onRowAction = async (action: RowMenuAction, row: ViewRow) => {
    setMenu(null);
    const name = row.worker.name;
    if (action === 'copy') {
      const days: ScheduleDays = {};
      shownOf(row.workerId).forEach((text, i) => {
        if (text.trim() && !NO_CARRY.has(text.trim().toUpperCase())) days[String(i + 1)] = text;
      });
      clipboard.current = days;
      await showAlert(`График для ${name} скопирован!`);
    } else if (action === 'paste') {
      if (!clipboard.current) { await showAlert('Сначала скопируйте график строки.'); return; }
      pasteInto([row]);
      await showAlert(`График вставлен для ${name}!`);
    } else if (action === 'clear') {
      if (await showConfirm(`Вы уверены, что хотите полностью очистить график для ${name} за текущий месяц (установить выходные)?`, { confirmText: 'Очистить', danger: true })) {
        clearWeek([row]);
      }
    } else if (action === 'object') {
      setDialog({ kind: 'object', row, day: active?.row.workerId === row.workerId ? active.day : 1 });
    } else {
      setDialog({ kind: 'quickEdit', worker: row.worker });
    }
  };

  const sectionRows = (section: string): readonly ViewRow[] => view?.sections.find((s) => s.name === section)?.rows ?? [];
  const onSectionPaste = async (section: string) => {
    if (!clipboard.current) { await showAlert('Сначала скопируйте график строки.'); return; }
    const count = view?.sections.find((s) => s.name === section)?.rows.length ?? 0;
    if (!(await showConfirm(`Вы уверены, что хотите вставить скопированный график всей группе "${section}" (${count} чел.) за текущий месяц?`, { confirmText: 'Вставить' }))) return;
    pasteInto(sectionRows(section));
    await showAlert(`График вставлен всей группе "${section}"!`);
  };
  const onSectionClear = async (section: string) => {
    const count = view?.sections.find((s) => s.name === section)?.rows.length ?? 0;
    if (!(await showConfirm(`Вы уверены, что хотите полностью очистить график для всей группы "${section}" (${count} чел.) за текущий месяц (установить выходные)?`, { confirmText: 'Очистить', danger: true }))) return;
    clearWeek(sectionRows(section));
    await showAlert(`График всей группы "${section}" очищен (установлены выходные)!`);
  };

  const copyPreviousMonth = async () => {
    const py = month === 1 ? year - 1 : year, pm = month === 1 ? 12 : month - 1;
    const listed = (view?.workers ?? []).map((w) => workersById.get(w.workerId)!).filter(Boolean);
    const edits = await previousMonthEdits(year, month, listed);
    if (edits === null) {
      await showAlert(`В базе данных нет сохраненного графика за прошлый месяц (${pm}.${py})!`);
      return;
    }
    if (!(await showConfirm(`Скопировать график смен за прошлый месяц (${pm}.${py}) для активных в этом месяце осужденных? Это перезапишет ваши несохраненные изменения.`, { confirmText: 'Скопировать' }))) return;
    setBuffer(fromStored(edits));
    await showAlert('График за прошлый месяц скопирован в буфер изменений! Не забудьте нажать "Сохранить изменения".');
  };

  const onToggleHoliday = useCallback(async (day: number) => {
    if (readOnly) return;
    try {
      await toggleHoliday(year, month, day);
      await reload();
    } catch (err) {
      console.error('[schedule] Праздничный день не изменен:', err);
      await showAlert(`Не удалось изменить праздничный день: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    }
  }, [readOnly, year, month, reload]);

  const freeze = async (title: string) => {
    if (!view) return;
    const schedules: Record<string, ScheduleDays> = {};
    for (const w of view.workers) {
      const days: ScheduleDays = {};
      w.cells.forEach((text, i) => { if (text) days[String(i + 1)] = text; });
      schedules[String(w.workerId)] = days;
    }
    const snap = await freezeScheduleVersion({
      year, month, title, compositionDate,
      schedules,
      workers: view.workers.map((w) => workersById.get(w.workerId)!).filter(Boolean),
      holidays: data?.holidays ?? [],
      instData: { institution: 'ФКУ СИЗО-X', ...(getInstitutionProfile() ?? {}) },
    });
    await reload();
    await showAlert(snap.version === 0
      ? '✅ Первичный график («нулёвка») сохранен в архив версий!'
      : `✅ Корректировочный график №${snap.version} сохранен в архив версий!`);
  };

  const deleteSnapshot = async () => {
    if (snapshotId === null) return;
    if (!(await showConfirm('Удалить выбранный снимок графика?', { confirmText: 'Удалить', danger: true }))) return;
    await deleteScheduleSnapshot(snapshotId);
    setSnapshotId(null);
    await reload();
  };

  /** The document of what is shown: the live grid with its unsaved edits, or the frozen version from its own data. */
  const documentInput = (date: string): ScheduleDocumentInput | null => {
    if (snapshot) return { ...snapshotDocumentInput(snapshot, { currentHolidays: data?.holidays ?? [] }), compositionDate: date };
    if (!view) return null;
    return {
      year, month, version: null, compositionDate: date,
      people: view.workers.map((w) => {
        const person = workersById.get(w.workerId);
        const days: ScheduleDays = {};
        w.cells.forEach((text, i) => { if (text) days[String(i + 1)] = text; });
        return { name: person?.name ?? '', workplace: person?.workplace, position: person?.position, days };
      }),
      holidays: holidayDaySet(data?.holidays ?? [], year, month),
      profile: getInstitutionProfile(),
    };
  };
  const runDocument = async (action: DocumentAction, date: string) => {
    const input = documentInput(date);
    if (!input) return;
    if (action === 'print') printScheduleDocument(input);
    else await downloadScheduleDocument(input);
  };

  const onImported = (target: { year: number; month: number }) => {
    setBuffer(EMPTY_BUFFER);
    setSnapshotId(null);
    if (target.year !== year || target.month !== month) setPeriod(target);
    else void reload();
  };

  const onActiveChange = useCallback((a: { row: ViewRow; day: number } | null) => setActive(a), []);
  const onRowMenu = useCallback((row: ViewRow, anchor: DOMRect) => setMenu({ row, anchor }), []);

  const pickerChoices = useMemo(() => {
    const codes = (data?.rules ?? []).map((r) => String(r.code ?? '').trim().toUpperCase()).filter((c) => c && c !== '-' && c !== 'В');
    return ['-', 'В', ...new Set(codes), 'П', 'У'];
  }, [data]);

  // ---- states of the page ----
  if (rulesError !== null) {
    return (
      <div className="mx-auto max-w-xl px-4 py-16 text-center" role="alert">
        <h1 className="text-xl font-bold text-white">Не удалось загрузить правила графика</h1>
        <p className="mt-3 text-sm text-slate-400">{rulesError}</p>
        <Button className="mt-6" onClick={loadRules}>Попробовать снова</Button>
      </div>
    );
  }
  if (!rulesReady || !data || !view) return <div className="p-6"><p className="sr-only">Загрузка правил смен...</p><PageLoading /></div>;

  const pending = buffer.size;
  const saveLabel = saving ? 'Сохранение...' : pending > 0 ? `Сохранить (${pending})` : '✓ Сохранено';
  const tourWorker = tourOverlay?.workerId ?? view.workers[0]?.workerId;

  return (
    <div className="flex flex-col gap-3 p-1" data-testid="schedule-page">
      {/* In a short window (the smallest is 1000 × 650) the title and the legend give their lines to the grid: the
          window's title names the page, and the picker bar lists every code. */}
      <RosterPageHeader
        title={SCHEDULE_TITLE}
        titleClassName={SHORT_WINDOW_HIDDEN}
        actions={(
          <>
            <MonthPicker value={period} onChange={(p) => void changeMonth(p)} />
            {data.workers.length > 0 && (
              <>
                <Button variant="secondary" size="sm" icon={<Printer size={16} />} onClick={() => setDocumentAction('print')} data-testid="schedule-print">Печать</Button>
                <Button variant="secondary" size="sm" icon={<FileSpreadsheet size={16} />} onClick={() => setDocumentAction('excel')} data-testid="schedule-excel">Скачать Excel</Button>
              </>
            )}
            {!readOnly && (
              <>
                <Button variant="secondary" size="sm" icon={<FileUp size={16} />} onClick={() => setImportOpen(true)} data-testid="schedule-import">Импорт</Button>
                <Button variant="secondary" size="sm" icon={<History size={16} />} onClick={() => void copyPreviousMonth()}>Из прош. месяца</Button>
                <Button
                  size="sm"
                  onClick={() => void saveByButton()}
                  disabled={saving || pending === 0}
                  icon={<Save size={16} />}
                  title={pending === 0 ? 'Все изменения сохранены на этом компьютере' : 'Сохранить изменения (сохраняются и сами через 2,5 с)'}
                  data-testid="schedule-save"
                >
                  {saveLabel}
                </Button>
              </>
            )}
          </>
        )}
      />

      {data.workers.length === 0 ? (
        <EmptySchedule year={year} month={month} />
      ) : (
        <>
          <VersionPanel
            snapshots={data.snapshots}
            selectedId={snapshotId}
            onSelect={setSnapshotId}
            compositionDate={compositionDate}
            onCompositionDate={setCompositionDate}
            readOnly={readOnly}
            onFreeze={freeze}
            extra={!readOnly && (
              <Checkbox checked={hideInactive} onChange={setHideInactive} className="px-2" label={<span className="flex items-center gap-1.5 text-xs"><EyeOff size={14} />Скрыть неактивных</span>} />
            )}
          />
          {snapshot && <SnapshotBanner snapshot={snapshot} onBack={() => setSnapshotId(null)} onDelete={() => void deleteSnapshot()} />}
          <div className={SHORT_WINDOW_HIDDEN}><ScheduleLegend cells={legendCells} rules={data.rules} /></div>
          {!readOnly && (
            <CellPickerBar
              active={active && isEditable(active.row, active.day) ? active : null}
              year={year}
              month={month}
              choices={pickerChoices}
              onPick={(choice) => { if (active) { onCommit(active.row, active.day, choice); setFocusRequest({ row: view.rows.indexOf(active.row), day: active.day }); } }}
              onObject={() => active && setDialog({ kind: 'object', row: active.row, day: active.day })}
            />
          )}
          {notice && (
            <p className="flex items-center justify-between gap-3 rounded-xl border border-teal-400/20 bg-teal-950/40 px-3 py-2 text-xs text-teal-100" role="status" data-testid="schedule-notice">
              {notice}
              <button type="button" className="text-teal-300 hover:text-white" onClick={() => setNotice(null)}>Скрыть</button>
            </p>
          )}

          {view.rows.length === 0 ? (
            <p className="rounded-2xl border border-white/10 bg-black/30 p-6 text-center text-sm text-slate-400">
              В этом месяце нет работающих осужденных.
            </p>
          ) : (
            <ScheduleGrid
              year={year}
              month={month}
              days={n}
              sections={view.sections}
              buffered={readOnly ? EMPTY_BUFFER : buffer}
              holidays={holidays}
              readOnly={readOnly}
              tourWorkerId={tourWorker}
              onToggleHoliday={(d) => void onToggleHoliday(d)}
              onCommit={onCommit}
              onDraft={onDraft}
              onDraftCancel={onDraftCancel}
              onPaste={onPaste}
              onClear={onClear}
              onRowMenu={onRowMenu}
              onSectionPaste={(s) => void onSectionPaste(s)}
              onSectionClear={(s) => void onSectionClear(s)}
              onActiveChange={onActiveChange}
              focusRequest={focusRequest}
            />
          )}
        </>
      )}

      <ScheduleImportDialog
        open={importOpen}
        shown={period}
        onClose={() => setImportOpen(false)}
        beforeWrite={saveNow}
        onImported={onImported}
      />
      <ScheduleDocumentDialog
        action={documentAction}
        compositionDate={compositionDate}
        onClose={() => setDocumentAction(null)}
        onRun={runDocument}
      />
      {menu && <RowMenu row={menu.row} anchor={menu.anchor} hasClipboard={!!clipboard.current} onAction={(a) => void onRowAction(a, menu.row)} onClose={() => setMenu(null)} />}
      {dialog?.kind === 'object' && (
        <ObjectDialog
          workerName={dialog.row.worker.name}
          baseGroup={dialog.row.workplaceGroup}
          day={dialog.day}
          days={n}
          onClose={() => setDialog(null)}
          onSave={async (object, from, to) => {
            const { row } = dialog;
            setDialog(null);
            const edits = objectRangeEdits(row.worker, year, month, from, to, object, shownOf(row.workerId));
            edit(Object.entries(edits).map(([d, text]) => ({ workerId: row.workerId, day: Number(d), text })));
            await showAlert(object
              ? `Объект "${object}" назначен с ${from} по ${to} число!`
              : `Возврат на "${row.workplaceGroup}" выполнен с ${from} по ${to} число!`);
          }}
        />
      )}
      {dialog?.kind === 'transfer' && (
        <TransferDialog
          workerName={dialog.worker.name}
          dateIso={isoDay(year, month, dialog.day)}
          onClose={() => setDialog(null)}
          onSave={async (workplace, position) => {
            const { worker, day } = dialog;
            const date = isoDay(year, month, day);
            try {
              await transferWorker(worker.id!, date, { newWorkplace: workplace, newPosition: position });
            } catch (err) {
              await showAlert(`Не удалось оформить перевод: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
              return;
            }
            setDialog(null);
            setBuffer((b) => dropEditsFrom(b, worker.id!, day));
            await reload();
            await showAlert(`Осужденный ${worker.name} переведен с ${date}`);
          }}
        />
      )}
      {dialog?.kind === 'dismiss' && (
        <DismissDialog
          workerName={dialog.worker.name}
          dateIso={isoDay(year, month, dialog.day)}
          onClose={() => setDialog(null)}
          onConfirm={async () => {
            const { worker, day } = dialog;
            const date = isoDay(year, month, day);
            try {
              await dismissWorker(worker.id!, date);
            } catch (err) {
              await showAlert(`Не удалось оформить увольнение: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
              return;
            }
            setDialog(null);
            setBuffer((b) => dropEditsFrom(b, worker.id!, day + 1));
            await reload();
            await showAlert(`Осужденный ${worker.name} уволен с ${date}`);
          }}
        />
      )}
      {dialog?.kind === 'quickEdit' && (
        <QuickEditDialog
          worker={dialog.worker}
          onClose={() => setDialog(null)}
          onSave={async (v: QuickEditValues) => {
            try {
              await quickEditWorker(dialog.worker.id!, {
                name: v.name, workplace: v.workplace, position: v.position, hireDate: v.hireDate, status: v.status,
                date: v.status === 'Уволен' ? v.fireDate : v.status === 'Переведен' ? v.transferDate : undefined,
              });
            } catch (err) {
              await showAlert(`Не удалось сохранить параметры: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
              return;
            }
            setDialog(null);
            await reload();
            await showAlert('Параметры осужденного успешно изменены!');
          }}
        />
      )}
    </div>
  );
}

function EmptySchedule({ year, month }: { year: number; month: number }) {
  const [busy, setBusy] = useState(false);
  const seed = async () => {
    setBusy(true);
    try {
      await seedDemoData(year, month);
    } catch (err) {
      await showAlert(`Не удалось заполнить демо-график: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };
  return (
    <section className="flex flex-col items-center rounded-2xl border border-white/10 bg-[#06141a]/80 px-6 py-14 text-center" data-testid="schedule-empty">
      <div className="mb-4 flex h-14 w-14 items-center justify-center rounded-2xl bg-teal-500/10 text-teal-300"><CalendarDays size={26} /></div>
      <h2 className="text-xl font-bold text-white">График пуст</h2>
      <p className="mt-2 max-w-lg text-sm text-slate-400">
        В справочнике пока нет осужденных. Вы можете заполнить 10 тестовых сотрудников с готовым графиком для быстрого ознакомления с системой.
      </p>
      <div className="mt-6 flex flex-wrap justify-center gap-3">
        <Link to="/raznoryadka/workers" className={buttonClasses('secondary')}><Users size={16} />Открыть справочник</Link>
        <Button onClick={() => void seed()} disabled={busy}>✨ Заполнить демо-график (10 чел)</Button>
      </div>
    </section>
  );
}
