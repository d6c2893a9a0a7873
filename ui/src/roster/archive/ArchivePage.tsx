// "/raznoryadka/archive": every frozen timesheet and schedule of all periods, grouped by year and month, with
// the chosen version shown on the right and exported or printed from its own stored data.
import { useEffect, useMemo, useState } from 'react';
import { useLiveQuery } from 'dexie-react-hooks';
import { CalendarDays, Download, FileSpreadsheet, Printer, Trash2 } from 'lucide-react';
import { db } from '../../data/db';
import { soundRecords } from '../../data/setAside';
import type { ScheduleSnapshot, TimesheetSnapshot } from '../../data/records';
import { deleteScheduleSnapshot } from '../../data/roster/schedules';
import { deleteTimesheetSnapshot } from '../../data/roster/timesheets';
import { rosterRulesReady } from '../../data/roster/rules';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { snapshotDocumentInput } from '../schedule/document/scheduleDocument';
import { downloadScheduleDocument, printScheduleDocument } from '../schedule/document/scheduleExport';
import { groupArchive, shortName, versionLabel, type ArchiveKind, type ArchivedVersion } from './archiveGroups';
import { downloadArchivedTimesheet } from './archivedTimesheet';
import { ScheduleVersionView, TimesheetVersionView } from './VersionViews';

const EMPTY_TEXT: Record<ArchiveKind, string> = {
  timesheet: 'У вас пока нет сохраненных архивов. Зайдите во вкладку "Табель" и нажмите "Заморозить версию".',
  schedule: 'У вас пока нет сохраненных графиков. Зайдите во вкладку "График" и нажмите "Заморозить версию".',
};
const DELETE_QUESTION: Record<ArchiveKind, string> = {
  timesheet: 'Вы уверены, что хотите удалить этот архивный табель?',
  schedule: 'Вы уверены, что хотите удалить этот архивный график?',
};

const logged = <T,>(store: string) => (err: unknown): T[] => {
  console.error(`[archive] Не удалось загрузить «${store}»:`, err);
  return [];
};

export async function exportScheduleVersion(snapshot: ScheduleSnapshot, mode: 'file' | 'print'): Promise<void> {
  try {
    await rosterRulesReady;
  } catch (err) {
    const prefix = mode === 'file' ? 'Ошибка экспорта графика: ' : 'Ошибка печати графика: ';
    await showAlert(prefix + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    return;
  }
  const input = snapshotDocumentInput(snapshot, { layout: 'archive' });
  if (mode === 'file') await downloadScheduleDocument(input);
  else printScheduleDocument(input);
}

export default function ArchivePage() {
  const [tab, setTab] = useState<ArchiveKind>('timesheet');
  const [selected, setSelected] = useState<{ kind: ArchiveKind; id: number } | null>(null);
  const timesheets = useLiveQuery(() => db.timesheetSnapshots.toArray().then((all) => soundRecords('timesheetSnapshots', all)).catch(logged<TimesheetSnapshot>('timesheetSnapshots')), []);
  const schedules = useLiveQuery(() => db.scheduleSnapshots.toArray().then((all) => soundRecords('scheduleSnapshots', all)).catch(logged<ScheduleSnapshot>('scheduleSnapshots')), []);

  const list: readonly ArchivedVersion[] = useMemo(() => (tab === 'timesheet' ? timesheets : schedules) ?? [], [tab, timesheets, schedules]);
  const groups = useMemo(() => groupArchive(list), [list]);
  const chosenTimesheet = selected?.kind === 'timesheet' ? timesheets?.find((s) => s.id === selected.id) ?? null : null;
  const chosenSchedule = selected?.kind === 'schedule' ? schedules?.find((s) => s.id === selected.id) ?? null : null;

  // A version deleted elsewhere (or by a sync) leaves nothing chosen.
  useEffect(() => {
    if (selected && timesheets && schedules && !chosenTimesheet && !chosenSchedule) setSelected(null);
  }, [selected, timesheets, schedules, chosenTimesheet, chosenSchedule]);

  const choose = (id: number) => {
    setSelected({ kind: tab, id });
    // On a narrow window the view sits under the list: bring it into sight.
    if (window.matchMedia && !window.matchMedia('(min-width: 1024px)').matches) {
      requestAnimationFrame(() => document.querySelector('[data-testid="archive-view"]')?.scrollIntoView({ block: 'start', behavior: 'smooth' }));
    }
  };
  const download = (kind: ArchiveKind, version: ArchivedVersion) => {
    if (kind === 'timesheet') void downloadArchivedTimesheet(version as TimesheetSnapshot);
    else void exportScheduleVersion(version as ScheduleSnapshot, 'file');
  };
  const remove = async (kind: ArchiveKind, version: ArchivedVersion) => {
    if (version.id === undefined || !(await showConfirm(DELETE_QUESTION[kind], { confirmText: 'Удалить', danger: true }))) return;
    try {
      if (kind === 'timesheet') await deleteTimesheetSnapshot(version.id);
      else await deleteScheduleSnapshot(version.id);
      if (selected?.kind === kind && selected.id === version.id) setSelected(null);
    } catch (err) {
      console.error('[archive] Версия не удалена:', err);
      await showAlert('Не удалось удалить архив: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
    }
  };

  const tabClass = (active: boolean) =>
    `flex items-center gap-2 rounded-xl px-4 py-2 text-sm font-semibold transition ${active ? 'bg-teal-500/15 text-teal-100 ring-1 ring-teal-400/30' : 'text-slate-400 hover:bg-white/5 hover:text-white'}`;

  return (
    <div className="flex flex-col gap-4 p-1" data-testid="archive-page">
      <RosterPageHeader
        title="Архив сохраненных версий"
        subtitle="Замороженные первичные («нулёвки») и корректировочные версии табелей и графиков сменности"
      />
      <div role="tablist" aria-label="Вид архива" className="flex w-fit gap-1 rounded-2xl border border-white/10 bg-black/20 p-1">
        <button type="button" role="tab" aria-selected={tab === 'timesheet'} className={tabClass(tab === 'timesheet')} onClick={() => setTab('timesheet')}>
          <FileSpreadsheet size={15} />Табели ({timesheets?.length ?? 0})
        </button>
        <button type="button" role="tab" aria-selected={tab === 'schedule'} className={tabClass(tab === 'schedule')} onClick={() => setTab('schedule')}>
          <CalendarDays size={15} />Графики сменности ({schedules?.length ?? 0})
        </button>
      </div>

      <div className="grid items-start gap-4 lg:grid-cols-[minmax(260px,340px)_1fr]">
        <div className="flex max-h-[calc(100vh-15rem)] flex-col gap-4 overflow-y-auto rounded-2xl border border-white/10 bg-black/20 p-3" data-testid="archive-list">
          {list.length === 0 ? (
            <p className="px-2 py-6 text-center text-sm text-slate-400">{EMPTY_TEXT[tab]}</p>
          ) : groups.map((year) => (
            <section key={year.year} className="flex flex-col gap-2">
              <h2 className="px-1 text-sm font-bold text-teal-200">{year.title}</h2>
              {year.months.map((month) => (
                <div key={month.month} className="flex flex-col gap-1.5">
                  <h3 className="px-1 font-mono text-[11px] tracking-[0.2em] text-slate-500">{month.title}</h3>
                  {month.versions.map((v) => {
                    const active = selected?.kind === tab && selected.id === v.id;
                    return (
                      <div key={v.id} data-testid={`archive-entry-${v.id}`}
                        className={`rounded-xl border px-3 py-2 transition ${active ? 'border-teal-400/50 bg-teal-500/10' : 'border-white/10 bg-white/[0.02] hover:bg-white/5'}`}>
                        <button type="button" data-testid="archive-open" className="flex w-full items-center justify-between gap-2 text-left" onClick={() => v.id !== undefined && choose(v.id)}>
                          <span className="min-w-0 truncate text-sm font-semibold text-white">{shortName(v.name)}</span>
                          <span className={`shrink-0 rounded-full px-2 py-0.5 text-[10px] font-bold ${Number(v.version) === 0 ? 'bg-sky-500/15 text-sky-200' : 'bg-amber-500/15 text-amber-200'}`}>
                            {versionLabel(tab, v.version)}
                          </span>
                        </button>
                        <div className="mt-1.5 flex flex-wrap gap-1">
                          <Button size="sm" variant="ghost" icon={<Download size={13} />} onClick={() => download(tab, v)}>Скачать Excel</Button>
                          {tab === 'schedule' && (
                            <Button size="sm" variant="ghost" icon={<Printer size={13} />} onClick={() => void exportScheduleVersion(v as ScheduleSnapshot, 'print')}>Печать графика</Button>
                          )}
                          <Button size="sm" variant="ghost" icon={<Trash2 size={13} />} className="text-rose-300 hover:text-rose-200" onClick={() => void remove(tab, v)} aria-label={`Удалить архив ${shortName(v.name)}`}>Удалить архив</Button>
                        </div>
                      </div>
                    );
                  })}
                </div>
              ))}
            </section>
          ))}
        </div>

        <div className="min-w-0 rounded-2xl border border-white/10 bg-black/20 p-4" data-testid="archive-view">
          {tab === 'timesheet' ? (
            chosenTimesheet ? <TimesheetVersionView snapshot={chosenTimesheet} onDownload={() => void downloadArchivedTimesheet(chosenTimesheet)} />
              : <Placeholder title="Выберите архивный табель слева" text="Здесь отобразится подробный расчет выбранного архивного табеля." />
          ) : chosenSchedule ? (
            <ScheduleVersionView snapshot={chosenSchedule} onDownload={() => void exportScheduleVersion(chosenSchedule, 'file')} onPrint={() => void exportScheduleVersion(chosenSchedule, 'print')} />
          ) : <Placeholder title="Выберите архивный график слева" text="Здесь отобразится подробный график сменности осужденных выбранной версии." />}
        </div>
      </div>
    </div>
  );
}

function Placeholder({ title, text }: { title: string; text: string }) {
  return (
    <div className="flex min-h-[280px] flex-col items-center justify-center gap-2 text-center">
      <div className="text-lg font-semibold text-white">{title}</div>
      <p className="max-w-md text-sm text-slate-400">{text}</p>
    </div>
  );
}
