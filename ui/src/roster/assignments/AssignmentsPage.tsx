// "/raznoryadka/assignments": the shared month as a calendar of daily orders with the number of people out on
// each day, a day's preview, and the orders of one day or the whole month as files or prints.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { Download, FileArchive, Printer } from 'lucide-react';
import { onDataRefresh } from '../../data/events';
import { rosterRulesReady } from '../../data/roster/rules';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { showAlert } from '../../shell/ui/dialogs';
import { MonthPicker } from '../frame/MonthPicker';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { daysInMonth, useSharedMonth } from '../frame/sharedMonth';
import { AssignmentCalendar } from './AssignmentCalendar';
import {
  dayPreviewHtml, daySheet, downloadDay, downloadMonth, loadAssignmentsMonth, printDay, printMonth, type AssignmentsMonth,
  daysWithOrders, NO_ORDERS_IN_MONTH,
} from './assignmentOutput';
import { MONTHS_GENITIVE } from './dayDocument';
import { dailyCounts } from './dayRoster';
import { SignersDialog, type OutputMode } from './SignersDialog';
import { fireTourEvent, useTourEvent } from '../tour/tourEvents';
import {
  compositionDateForDay, isIsoDay, isoDay, saveDayDate, saveDaySigners, saveLastSigners, signersForDay, type AssignmentSigners,
} from './signers';

export default function AssignmentsPage() {
  const [period, setPeriod] = useSharedMonth();
  const { year, month } = period;
  const [data, setData] = useState<AssignmentsMonth | null>(null);
  const [rulesReady, setRulesReady] = useState(false);
  const [day, setDay] = useState(1);
  const [preview, setPreview] = useState(false);
  const [mode, setMode] = useState<OutputMode | null>(null);
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState('');
  const [signers, setSigners] = useState<AssignmentSigners>(() => signersForDay(isoDay(year, month, 1)));
  const [date, setDate] = useState(() => compositionDateForDay(year, month, 1));

  const reload = useCallback(() => {
    loadAssignmentsMonth(year, month).then(setData, (err: unknown) => console.error('[assignments]', err));
  }, [year, month]);
  useEffect(() => { setData(null); setDay(1); reload(); }, [reload]);
  useEffect(() => onDataRefresh(reload), [reload]);
  useEffect(() => { rosterRulesReady.then(() => setRulesReady(true), (err: unknown) => console.error('[assignments] Движок не загружен:', err)); }, []);

  // The dialog starts from what is stored for the chosen day.
  const reloadDialog = useCallback(() => {
    setSigners(signersForDay(isoDay(year, month, day)));
    setDate(compositionDateForDay(year, month, day));
  }, [year, month, day]);
  useEffect(reloadDialog, [reloadDialog]);

  const ready = rulesReady && data !== null && data.year === year && data.month === month;
  const counts = useMemo(() => (ready ? dailyCounts(data.workers, data.days, year, month, daysInMonth(year, month)) : null), [ready, data, year, month]);
  const dayCount = counts?.[day - 1] ?? 0;

  const openOutput = (next: OutputMode, forDay?: number) => {
    if (forDay !== undefined && forDay !== day) {
      setDay(forDay);
      setSigners(signersForDay(isoDay(year, month, forDay)));
      setDate(compositionDateForDay(year, month, forDay));
    } else {
      reloadDialog();
    }
    setMode(next);
  };

  const confirm = async () => {
    if (!mode || !ready) return;
    setBusy(true);
    try {
      if (mode === 'excel_day' || mode === 'print_day') {
        const iso = isoDay(year, month, day);
        saveDaySigners(iso, signers);
        saveDayDate(iso, date);
        const options = { signers, compositionDate: isIsoDay(date) ? date : compositionDateForDay(year, month, day) };
        if (mode === 'excel_day') await downloadDay(data, day, options);
        else printDay(data, day, options);
      } else {
        saveLastSigners(signers);
        if (daysWithOrders(data).length === 0) {
          setMode(null);
          await showAlert(NO_ORDERS_IN_MONTH);
          return;
        }
        if (mode === 'excel_month') await downloadMonth(data, (done, total) => setProgress(`Подготовлено разнарядок: ${done} из ${total}`));
        else printMonth(data);
      }
      setMode(null);
    } catch (err) {
      console.error('[assignments]', err);
      await showAlert('Ошибка: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    } finally {
      setBusy(false);
      setProgress('');
    }
  };

  // The guided tour opens the preview of the 29th and its signers dialog, closes them, and hears when the dialog
  // opens or closes.
  useTourEvent('zarn-tour-open-assignment-modal', () => { setDay(Math.min(29, daysInMonth(year, month))); setPreview(true); });
  useTourEvent('zarn-tour-open-signers-modal', () => { setPreview(true); if (!mode) openOutput('print_day'); });
  useTourEvent('zarn-tour-force-close-assignment-modal', () => { setMode(null); setPreview(false); });
  const signersWereOpen = useRef(false);
  useEffect(() => {
    const open = mode !== null;
    if (open !== signersWereOpen.current) fireTourEvent(open ? 'zarn-tour-signers-opened' : 'zarn-tour-signers-closed');
    signersWereOpen.current = open;
  }, [mode]);

  const previewHtml = useMemo(() => {
    if (!preview || !ready) return '';
    try {
      return dayPreviewHtml(daySheet(data, day, { signers: signersForDay(isoDay(year, month, day)), compositionDate: compositionDateForDay(year, month, day) }));
    } catch (err) {
      console.error('[assignments] Просмотр не построен:', err);
      return '';
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `mode` is not read: the stored signers may change with each output, so the preview is rebuilt when the dialog closes too
  }, [preview, ready, data, day, year, month, mode]);

  return (
    <div className="flex flex-col gap-4 p-1" data-testid="assignments-page">
      <RosterPageHeader
        title="Календарь суточных разнарядок"
        subtitle="Формирование и печать суточных разнарядок вывода осужденных на работу по всем объектам и сменам."
        actions={<MonthPicker value={period} onChange={setPeriod} />}
      />
      <div className="flex flex-wrap gap-2">
        <Button icon={<FileArchive size={14} />} disabled={!ready} onClick={() => openOutput('excel_month')}>Скачать все разнарядки за месяц (ZIP-архив Excel)</Button>
        <Button variant="secondary" icon={<Printer size={14} />} disabled={!ready} onClick={() => openOutput('print_month')}>Печать всех разнарядок за месяц (PDF / Принтер)</Button>
      </div>
      <AssignmentCalendar
        year={year} month={month} counts={counts} holidays={data?.holidays ?? new Set()}
        onPreview={(d) => { setDay(d); setPreview(true); fireTourEvent('zarn-tour-assignment-day-clicked'); }}
        onOutput={(d, m) => openOutput(m, d)}
      />
      {/* Escape closes only the window on top: the signers dialog opened from the preview closes first. */}
      <Modal open={preview} onClose={() => { if (!mode) setPreview(false); }} width="xl" testId="assignment-preview"
        title={`Просмотр разнарядки: ${day} ${MONTHS_GENITIVE[month - 1]} ${year}`}
        footer={<>
          <span className="mr-auto text-sm text-slate-400" data-testid="preview-count">{dayCount} чел.</span>
          <Button id="tour-assignments-print-btn" variant="secondary" icon={<Printer size={14} />} disabled={dayCount === 0} onClick={() => openOutput('print_day')}>Печать / PDF</Button>
          <Button icon={<Download size={14} />} disabled={dayCount === 0} onClick={() => openOutput('excel_day')}>Скачать Excel</Button>
        </>}>
        {dayCount === 0 && <p className="mb-2 text-sm text-slate-400">На этот день по графику никто не выводится на работу.</p>}
        {previewHtml && (
          // The order is shown in a frame without scripts: the same document that is printed.
          <iframe title="Бланк разнарядки" sandbox="" className="h-[62vh] w-full rounded-lg bg-white" srcDoc={previewHtml} />
        )}
      </Modal>
      <SignersDialog mode={mode} year={year} month={month} day={day} signers={signers} onSigners={setSigners}
        date={date} onDate={setDate} busy={busy} progress={progress} onConfirm={() => void confirm()} onClose={() => setMode(null)} />
    </div>
  );
}
