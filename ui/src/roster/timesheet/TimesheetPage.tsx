// "/raznoryadka/timesheet": the year's dashboard of timesheets and the month's timesheet computed from the
// schedule (or a frozen version of it), with the form 0504421 as a file, a print and a preview.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { ArrowLeft, Download, Eye, FileSpreadsheet, Lock, Printer, Sparkles, Trash2 } from 'lucide-react';
import { sbSnapshots } from '../../data/db';
import { onDataRefresh } from '../../data/events';
import type { TimesheetSnapshot, Worker } from '../../data/records';
import { seedDemoData } from '../../data/roster/demo';
import { rosterRulesReady } from '../../data/roster/rules';
import { deleteTimesheetSnapshot, freezeMessage, freezeTimesheet } from '../../data/roster/timesheets';
import { loadWorkers } from '../../data/roster/workers';
import type { TimesheetRow } from '../../engine/rosterTypes';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { MonthPicker } from '../frame/MonthPicker';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { MONTH_NAMES, useSharedMonth } from '../frame/sharedMonth';
import { SIGNERS_EVENT, SIGNERS_KEY, readSigners } from './formSettings';
import { TimesheetGrid } from './TimesheetGrid';
import {
  downloadForm, formPreviewHtml, holidayDays, liveRows, loadTimesheetMonth, printForm, type FormRequest, type TimesheetMonth,
} from './loadTimesheet';
import { dismissedFileName, personFileName, timesheetFileName, type FormSigners } from './timesheetForm';
import { fireTourEvent, useTourEvent } from '../tour/tourEvents';

/**
 * Who the dismissed-only form lists: people who left within the month (the engine's mark). A timesheet frozen
 * before rows carried the mark falls back to the status it was frozen with.
 */
const leftInMonth = (r: TimesheetRow) => r.leftInMonth ?? (r.status === 'Уволен' || r.status === 'Переведен');
const stamp = (iso: string) => {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return iso;
  const p = (v: number) => String(v).padStart(2, '0');
  return `${p(d.getDate())}.${p(d.getMonth() + 1)}.${d.getFullYear()} ${p(d.getHours())}:${p(d.getMinutes())}`;
};

function useSigners(): FormSigners {
  const [signers, setSigners] = useState(() => readSigners());
  useEffect(() => {
    const onEvent = (e: Event) => setSigners(readSigners((e as CustomEvent).detail));
    const onStorage = (e: StorageEvent) => { if (e.key === null || e.key === SIGNERS_KEY) setSigners(readSigners()); };
    window.addEventListener(SIGNERS_EVENT, onEvent);
    window.addEventListener('storage', onStorage);
    return () => { window.removeEventListener(SIGNERS_EVENT, onEvent); window.removeEventListener('storage', onStorage); };
  }, []);
  return signers;
}

export default function TimesheetPage() {
  const [view, setView] = useState<'dashboard' | 'grid'>('dashboard');
  const [period, setPeriod] = useSharedMonth();
  const [versionId, setVersionId] = useState<number | null>(null);
  // Each request of the guided tour opens the form's preview once the month view is shown.
  const [previewRequest, setPreviewRequest] = useState(0);
  const open = (year: number, month: number) => { setPeriod({ year, month }); setVersionId(null); setView('grid'); };
  useTourEvent('zarn-tour-open-timesheet-dashboard', () => setView('dashboard'));
  useTourEvent('zarn-tour-open-timesheet-preview', () => {
    const now = new Date();
    open(now.getFullYear(), now.getMonth() + 1);
    setPreviewRequest((n) => n + 1);
  });
  return view === 'dashboard'
    ? <TimesheetDashboard onOpen={open} />
    : <TimesheetMonthView year={period.year} month={period.month} onPeriod={setPeriod} versionId={versionId} onVersion={setVersionId} onBack={() => setView('dashboard')} previewRequest={previewRequest} />;
}

function TimesheetDashboard({ onOpen }: { onOpen: (year: number, month: number) => void }) {
  const now = new Date();
  const [year, setYear] = useState(now.getFullYear());
  const [workers, setWorkers] = useState<Worker[]>([]);
  const [snapshots, setSnapshots] = useState<TimesheetSnapshot[]>([]);
  const signers = useSigners();
  const reload = useCallback(() => {
    loadWorkers().then(setWorkers, (err: unknown) => console.error('[timesheet] Сотрудники не загружены:', err));
    sbSnapshots.where({ year }).then(setSnapshots, (err: unknown) => console.error('[timesheet] Снимки не загружены:', err));
  }, [year]);
  useEffect(reload, [reload]);
  useEffect(() => onDataRefresh(reload), [reload]);

  const downloadMonth = async (month: number, snapshot: TimesheetSnapshot | null) => {
    try {
      await rosterRulesReady;
      const data = await loadTimesheetMonth(year, month);
      const rows = snapshot ? (snapshot.data as TimesheetRow[]) : liveRows(year, month, data);
      await downloadForm({ year, month, rows, holidays: holidayDays(data.holidays), version: snapshot ? Number(snapshot.version) : 0, signers },
        timesheetFileName(year, month, snapshot ? Number(snapshot.version) : null));
    } catch (err) {
      await showAlert('Ошибка при генерации документа: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    }
  };

  const moves = (month: number, status: string, field: 'transferDate' | 'fireDate') =>
    workers.filter((w) => w.status === status && typeof w[field] === 'string' && String(w[field]).startsWith(`${year}-${String(month).padStart(2, '0')}`)).length;

  return (
    <div className="flex flex-col gap-4 p-1" data-testid="timesheet-dashboard">
      <RosterPageHeader
        title="Дашборд табелей учета рабочего времени"
        subtitle={`Сводный реестр табелей за ${year} год: учет фактически отработанных часов, ночных смен и праздников.`}
        actions={
          <div className="flex items-center gap-1">
            <Button size="sm" variant="secondary" onClick={() => setYear(year - 1)} aria-label="Предыдущий год">‹</Button>
            <span className="w-14 text-center font-semibold tabular-nums text-white" data-testid="dashboard-year">{year}</span>
            <Button size="sm" variant="secondary" onClick={() => setYear(year + 1)} aria-label="Следующий год">›</Button>
          </div>
        }
      />
      <div className="grid gap-3 sm:grid-cols-2 xl:grid-cols-4">
        {MONTH_NAMES.map((name, i) => {
          const month = i + 1;
          const transfers = moves(month, 'Переведен', 'transferDate');
          const dismissals = moves(month, 'Уволен', 'fireDate');
          const versions = snapshots.filter((s) => Number(s.month) === month).sort((a, b) => Number(a.version) - Number(b.version));
          const current = year === now.getFullYear() && month === now.getMonth() + 1;
          return (
            <div key={name} id={current ? 'tour-timesheet-current-month-card' : undefined} className={`flex flex-col gap-2 rounded-2xl border p-4 ${current ? 'border-teal-400/40 bg-teal-500/[0.06]' : 'border-white/10 bg-black/20'}`} data-testid={`month-card-${month}`}>
              <div className="flex items-center justify-between">
                <span className="font-semibold text-white">{name}</span>
                {current && <span className="rounded-full bg-teal-500/20 px-2 py-0.5 text-[10px] text-teal-200">Текущий</span>}
              </div>
              <div className="text-xs text-slate-500">{String(month).padStart(2, '0')}.{year}</div>
              <div className="text-xs text-slate-400">
                {transfers + dismissals === 0 ? 'Движения кадров нет' : `Переводы: ${transfers} · Увольнения: ${dismissals}`}
              </div>
              <div className="text-[11px] font-semibold uppercase tracking-wide text-slate-500">Доступные версии:</div>
              <ul className="flex flex-col gap-1 text-xs">
                <li className="flex items-center justify-between gap-2 text-slate-300">
                  <span>Живой расчет (Текущий)</span>
                  <button type="button" aria-label={`Скачать живой расчет ${name}`} onClick={() => void downloadMonth(month, null)} className="rounded p-1 hover:bg-white/10"><Download size={13} /></button>
                </li>
                {versions.map((s) => (
                  <li key={s.id} className="flex items-center justify-between gap-2 text-slate-300">
                    <span className="truncate">{s.name}</span>
                    <button type="button" aria-label={`Скачать ${s.name}`} onClick={() => void downloadMonth(month, s)} className="rounded p-1 hover:bg-white/10"><Download size={13} /></button>
                  </li>
                ))}
              </ul>
              <Button size="sm" className="mt-auto" id={current ? 'tour-timesheet-open-btn' : undefined}
                onClick={() => { if (current) fireTourEvent('zarn-tour-timesheet-open-btn-clicked'); onOpen(year, month); }}>Открыть табель</Button>
            </div>
          );
        })}
      </div>
    </div>
  );
}

function TimesheetMonthView({ year, month, onPeriod, versionId, onVersion, onBack, previewRequest }: {
  year: number; month: number; onPeriod: (p: { year: number; month: number }) => void;
  versionId: number | null; onVersion: (id: number | null) => void; onBack: () => void; previewRequest: number;
}) {
  const [data, setData] = useState<TimesheetMonth | null>(null);
  const [rulesReady, setRulesReady] = useState(false);
  const [title, setTitle] = useState('');
  const [notice, setNotice] = useState('');
  const [preview, setPreview] = useState(false);
  const [seeding, setSeeding] = useState(false);
  const signers = useSigners();
  useEffect(() => { if (previewRequest > 0) setPreview(true); }, [previewRequest]);
  useTourEvent('zarn-tour-force-close-timesheet-modal', () => setPreview(false));

  const reload = useCallback(() => {
    loadTimesheetMonth(year, month).then(setData, (err: unknown) => console.error('[timesheet]', err));
  }, [year, month]);
  useEffect(() => { setData(null); reload(); }, [reload]);
  useEffect(() => onDataRefresh(reload), [reload]);
  useEffect(() => { rosterRulesReady.then(() => setRulesReady(true), (err: unknown) => console.error('[timesheet] Движок не загружен:', err)); }, []);

  const snapshot = data?.snapshots.find((s) => s.id === versionId) ?? null;
  const live = useMemo(() => (rulesReady && data ? liveRows(year, month, data) : null), [rulesReady, data, year, month]);
  const rows: TimesheetRow[] | null = snapshot ? (snapshot.data as TimesheetRow[]) : live;
  const holidays = useMemo(() => holidayDays(data?.holidays ?? []), [data]);
  const version = snapshot ? Number(snapshot.version) : 0;
  const request = (list: readonly TimesheetRow[]): FormRequest => ({ year, month, rows: list, holidays, version, signers });
  const fileName = timesheetFileName(year, month, snapshot ? version : null);
  const moved = rows?.filter(leftInMonth) ?? [];

  const freeze = async () => {
    if (!title.trim()) { await showAlert('Введите название для снимка табеля!'); return; }
    if (!live) return;
    try {
      const saved = await freezeTimesheet(year, month, title, live);
      setTitle('');
      reload();
      setNotice(freezeMessage(saved.version));
      fireTourEvent('zarn-tour-snapshot-saved');
      setTimeout(() => setNotice(''), 3500);
    } catch (err) {
      await showAlert('Не удалось заморозить табель: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    }
  };
  const removeVersion = async () => {
    if (!snapshot?.id || !(await showConfirm('Удалить выбранный снимок табеля?', { confirmText: 'Удалить', danger: true }))) return;
    await deleteTimesheetSnapshot(snapshot.id);
    onVersion(null);
    reload();
  };
  const seed = async () => {
    setSeeding(true);
    try { await seedDemoData(year, month); reload(); } catch (err) {
      await showAlert('Не удалось заполнить демо-табель: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    } finally { setSeeding(false); }
  };

  return (
    <div className="flex flex-col gap-4 p-1" data-testid="timesheet-page">
      <RosterPageHeader
        title="Табель учета рабочего времени"
        subtitle={`${MONTH_NAMES[month - 1]} ${year} · форма 0504421`}
        actions={<>
          <Button variant="secondary" size="sm" icon={<ArrowLeft size={14} />} onClick={onBack}>Назад к дашборду</Button>
          <MonthPicker value={{ year, month }} onChange={(p) => { onPeriod(p); onVersion(null); }} />
          <select aria-label="Версия табеля" value={versionId ?? ''} onChange={(e) => onVersion(e.target.value ? Number(e.target.value) : null)}
            className="h-10 rounded-xl border border-white/10 bg-black/30 px-2 text-sm text-white [&>option]:bg-[#0b1329]">
            <option value="">Текущий расчет (Живой)</option>
            {data?.snapshots.map((s) => <option key={s.id} value={s.id}>{s.name} · Версия {s.version}</option>)}
          </select>
          {snapshot && <Button variant="danger" size="sm" icon={<Trash2 size={14} />} onClick={() => void removeVersion()} aria-label="Удалить версию">Удалить</Button>}
          {moved.length > 0 && <Button variant="secondary" size="sm" onClick={() => void downloadForm(request(moved), dismissedFileName(year, month))}>Табель уволенных</Button>}
          <Button size="sm" icon={<FileSpreadsheet size={14} />} disabled={!rows?.length} onClick={() => rows && void downloadForm(request(rows), fileName)}>Экспорт в Excel</Button>
          <Button variant="secondary" size="sm" icon={<Printer size={14} />} disabled={!rows?.length} onClick={() => rows && printForm(request(rows))}>Печать</Button>
          <Button variant="secondary" size="sm" icon={<Eye size={14} />} disabled={!rows} onClick={() => setPreview(true)}>Предпросмотр бланка</Button>
        </>}
      />
      {snapshot ? (
        <div className="flex flex-wrap items-center gap-3 rounded-2xl border border-amber-400/30 bg-amber-500/10 px-4 py-3 text-sm text-amber-100" data-testid="timesheet-snapshot-banner">
          <Lock size={16} />
          <span>Вы просматриваете <b>архивный снимок</b> табеля, сохраненный {stamp(snapshot.createdAt)}. Изменения в графике на него не влияют.</span>
          <Button size="sm" variant="secondary" onClick={() => rows && printForm(request(rows))}>Печать</Button>
          <Button size="sm" variant="ghost" onClick={() => onVersion(null)}>Вернуться к текущему</Button>
        </div>
      ) : (
        <div id="tour-timesheet-freeze-section" className="flex flex-wrap items-end gap-3 rounded-2xl border border-white/10 bg-black/20 px-4 py-3">
          <label className="flex min-w-[280px] flex-1 flex-col gap-1 text-xs text-slate-400">
            Название табеля для заморозки (напр. "0" — нулёвка, или "Табель за 20 число")
            <input value={title} onChange={(e) => setTitle(e.target.value)} aria-label="Название табеля для заморозки" className="h-10 rounded-xl border border-white/15 bg-black/30 px-3 text-sm text-white" />
          </label>
          <Button id="tour-timesheet-freeze-btn" icon={<Lock size={14} />} disabled={!live} onClick={() => void freeze()}>Заморозить версию</Button>
          {notice && <span role="status" className="text-sm text-emerald-300">{notice}</span>}
        </div>
      )}
      {rows === null ? (
        <div className="py-10 text-center text-sm text-slate-500">Загрузка…</div>
      ) : rows.length === 0 ? (
        <div className="flex flex-col items-center gap-3 rounded-2xl border border-dashed border-white/10 px-6 py-12 text-center" data-testid="timesheet-empty">
          <div className="text-lg font-semibold text-white">Нет данных для расчета табеля</div>
          <p className="max-w-xl text-sm text-slate-400">Для расчета табеля требуются данные осужденных и график смен. Вы можете сгенерировать 10 демонстрационных сотрудников с готовым табелем в один клик:</p>
          {!snapshot && <Button icon={<Sparkles size={14} />} disabled={seeding} onClick={() => void seed()}>✨ Заполнить демо-табель (10 чел)</Button>}
        </div>
      ) : (
        <TimesheetGrid year={year} month={month} rows={rows} holidays={holidays}
          onPersonForm={(r) => void downloadForm(request([r]), personFileName(r.name, year, month))} />
      )}
      <Modal open={preview} onClose={() => setPreview(false)} width="xl" testId="timesheet-preview"
        title={`Официальный бланк табеля: ${MONTH_NAMES[month - 1]} ${year} (Форма 0504421)`}
        footer={<>
          <span className="mr-auto text-sm text-slate-400">{rows?.length ?? 0} чел.</span>
          <Button variant="secondary" icon={<Printer size={14} />} disabled={!rows?.length} onClick={() => rows && printForm(request(rows))}>Печать / PDF</Button>
          <Button icon={<Download size={14} />} disabled={!rows?.length} onClick={() => rows && void downloadForm(request(rows), fileName)}>Скачать Excel</Button>
        </>}>
        <div id="tour-timesheet-modal">
          {preview && rows && (
            // The form is shown in a frame without scripts: the document is the same one that is printed.
            <iframe title="Бланк табеля" sandbox="" className="h-[65vh] w-full rounded-lg bg-white" srcDoc={formPreviewHtml(request(rows))} />
          )}
        </div>
      </Modal>
    </div>
  );
}
