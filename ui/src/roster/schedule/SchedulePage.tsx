// "/raznoryadka/schedule": the month grid of shifts with its edit buffer, saving, tools and frozen versions.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { Link } from 'react-router';
import { CalendarDays, EyeOff, FileSpreadsheet, FileUp, History, Printer, Save, Users } from 'lucide-react';
import type { Holiday, ScheduleDays, Worker } from '../../data/records';
import { Button, buttonClasses } from '../../shell/ui/Button';
import { Checkbox } from '../../shell/ui/Checkbox';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { PageLoading } from '../../shell/layout/PageLoading';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { MonthPicker } from '../frame/MonthPicker';
import { daysInMonth, useSharedMonth } from '../frame/sharedMonth';
import { buildMonthGrid, typeIntoCell, type GridWorker } from '../../data/roster/rules';
import { objectRangeEdits, toggleHoliday } from '../../data/roster/schedules';
import { dismissWorker, quickEditWorker, transferWorker } from '../../data/roster/workers';
import { seedDemoData } from '../../data/roster/demo';
import { EMPTY_BUFFER, dropEditsFrom, type CellEdit } from './editBuffer';
import { createRowCache, isEditable, toGridView, type ViewRow } from './gridView';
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
import { isoDay, useScheduleMonth } from './useScheduleMonth';
import { toStored, useScheduleEdits } from './useScheduleEdits';
import { useTourFilling } from './useTourFilling';
import * as actions from './scheduleActions';

export const SCHEDULE_TITLE = 'График смен осужденных';
const NO_CARRY = new Set(['П', 'У']);
const SHORT_WINDOW_HIDDEN = '[@media(max-height:760px)]:hidden';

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
  const {
    rulesReady, rulesError, loadRules, data, reload, snapshotId, setSnapshotId, snapshot, readOnly,
    compositionDate, setCompositionDate,
  } = useScheduleMonth(year, month);
  const { buffer, bufferRef, setBuffer, saving, saveNow, edit, onDraft, onDraftCancel, endDraft } =
    useScheduleEdits({ year, month, readOnly, data, reload });
  const tourOverlay = useTourFilling(period, setPeriod);
  const [hideInactive, setHideInactive] = useState(false);
  const [dialog, setDialog] = useState<Dialog>(null);
  const [menu, setMenu] = useState<{ row: ViewRow; anchor: DOMRect } | null>(null);
  const [active, setActive] = useState<{ row: ViewRow; day: number } | null>(null);
  const [focusRequest, setFocusRequest] = useState<CellPos | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [importOpen, setImportOpen] = useState(false);
  const [documentAction, setDocumentAction] = useState<DocumentAction | null>(null);
  const clipboard = useRef<ScheduleDays | null>(null);

  useEffect(() => {
    const previous = document.title;
    document.title = SCHEDULE_TITLE;
    return () => { document.title = previous; };
  }, []);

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

  // ---- editing ----
  const onCommit = useCallback((row: ViewRow, day: number, text: string) => {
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
  }, [readOnly, edit, endDraft]);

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

  const shownMonth = { year, month };
  const holidayList: Holiday[] = data?.holidays ?? [];
  const deleteSnapshot = async () => {
    if (snapshotId === null || !(await actions.deleteSnapshot(snapshotId))) return;
    setSnapshotId(null);
    await reload();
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
            <MonthPicker value={period} onChange={(p) => void actions.changeMonth(p, bufferRef.current.size, saveNow, setPeriod)} />
            {data.workers.length > 0 && (
              <>
                <Button variant="secondary" size="sm" icon={<Printer size={16} />} onClick={() => setDocumentAction('print')} data-testid="schedule-print">Печать</Button>
                <Button variant="secondary" size="sm" icon={<FileSpreadsheet size={16} />} onClick={() => setDocumentAction('excel')} data-testid="schedule-excel">Скачать Excel</Button>
              </>
            )}
            {!readOnly && (
              <>
                <Button variant="secondary" size="sm" icon={<FileUp size={16} />} onClick={() => setImportOpen(true)} data-testid="schedule-import">Импорт</Button>
                <Button variant="secondary" size="sm" icon={<History size={16} />} onClick={() => void actions.copyPreviousMonth(shownMonth, view, workersById, setBuffer)}>Из прош. месяца</Button>
                <Button
                  size="sm"
                  onClick={() => void actions.saveByButton(saveNow)}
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
            onFreeze={(title) => actions.freezeShown(shownMonth, title, compositionDate, view, workersById, holidayList, reload)}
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
        onRun={(action, date) => actions.runDocument(action, actions.documentInput(shownMonth, date, snapshot, view, workersById, holidayList))}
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
