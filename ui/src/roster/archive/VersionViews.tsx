// The chosen version on the archive's right pane: a frozen timesheet's sums per person, or a frozen schedule's
// day codes per person, both from the version's own stored data.
import type { ReactNode } from 'react';
import { Download, Printer } from 'lucide-react';
import type { ScheduleSnapshot, TimesheetSnapshot } from '../../data/records';
import { Button } from '../../shell/ui/Button';
import { cellCode } from '../schedule/document/scheduleDocument';
import { isoDayText, snapshotTime } from './archiveGroups';
import { snapshotRows } from './archivedTimesheet';

const fmt = (v: number) => String(Math.round(v * 100) / 100).replace('.', ',');
const th = 'border border-white/10 px-2 py-1.5 text-[11px] font-semibold text-slate-400';
const td = 'border border-white/10 px-2 py-1 text-center tabular-nums';

function ViewHeader({ name, createdAt, children, actions }: { name: string; createdAt: string; children?: ReactNode; actions: ReactNode }) {
  return (
    <div className="mb-3 flex flex-wrap items-start justify-between gap-3">
      <div className="min-w-0">
        <h2 className="text-lg font-bold text-white">{name}</h2>
        <p className="text-xs text-slate-400">Снимок создан: {snapshotTime(createdAt)} {children}</p>
      </div>
      <div className="flex flex-wrap gap-2">{actions}</div>
    </div>
  );
}

export function TimesheetVersionView({ snapshot, onDownload }: { snapshot: TimesheetSnapshot; onDownload: () => void }) {
  const rows = snapshotRows(snapshot);
  return (
    <div data-testid="archive-timesheet-view">
      <ViewHeader name={snapshot.name} createdAt={snapshot.createdAt}
        actions={<Button size="sm" icon={<Download size={14} />} onClick={onDownload}>Скачать этот табель</Button>} />
      <div className="overflow-auto rounded-xl border border-white/10">
        <table className="min-w-full border-collapse text-xs">
          <thead className="bg-[#0b1d22]">
            <tr>
              <th className={`${th} text-left`}>ФИО / Должность</th>
              <th className={th}>Всего ч.</th><th className={th}>Норма</th><th className={th}>Ночные</th>
              <th className={th}>Вых/Празд</th><th className={th}>Сверхуроч.</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((r, i) => (
              <tr key={`${r.workerId}-${i}`} className="hover:bg-white/[0.03]">
                <td className="border border-white/10 px-2 py-1">
                  <div className="font-semibold text-white">{r.name}</div>
                  <div className="text-[10px] text-slate-500">{r.position}</div>
                </td>
                <td className={`${td} font-bold text-white`}>{fmt(r.totalHours)}</td>
                <td className={`${td} text-slate-300`}>{fmt(r.normHours)}</td>
                <td className={`${td} text-indigo-300`}>{fmt(r.nightHours)}</td>
                <td className={`${td} text-amber-300`}>{fmt(r.holidayHours)}</td>
                <td className={`${td} ${r.overtimeHours > 0 ? 'text-emerald-300' : 'text-slate-400'}`}>
                  {r.overtimeHours > 0 ? `+${fmt(r.overtimeHours)}` : fmt(r.overtimeHours)}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}

export function ScheduleVersionView({ snapshot, onDownload, onPrint }: { snapshot: ScheduleSnapshot; onDownload: () => void; onPrint: () => void }) {
  const data = (snapshot.data ?? {}) as Partial<ScheduleSnapshot['data']>;
  const workers = Array.isArray(data.workers) ? data.workers : [];
  const schedules = data.schedules && typeof data.schedules === 'object' ? data.schedules : {};
  const version = Number(snapshot.version) || 0;
  const composed = isoDayText(data.compositionDate);
  const n = new Date(Number(snapshot.year), Number(snapshot.month), 0).getDate() || 31;
  const days = Array.from({ length: n }, (_, i) => i + 1);
  return (
    <div data-testid="archive-schedule-view">
      <ViewHeader name={snapshot.name} createdAt={snapshot.createdAt}
        actions={<>
          <Button size="sm" variant="secondary" icon={<Printer size={14} />} onClick={onPrint}>Печать</Button>
          <Button size="sm" icon={<Download size={14} />} onClick={onDownload}>Скачать Excel</Button>
        </>}>
        <span className={`ml-1 rounded-full px-2 py-0.5 text-[10px] font-bold ${version === 0 ? 'bg-sky-500/15 text-sky-200' : 'bg-amber-500/15 text-amber-200'}`}>
          {version === 0 ? 'НУЛЁВКА' : `КОРРЕКТИРОВКА №${version}`}
        </span>
        {composed && <span className="ml-1">• Дата составления: {composed}</span>}
      </ViewHeader>
      <div className="overflow-auto rounded-xl border border-white/10">
        <table className="min-w-full border-collapse text-xs">
          <thead className="bg-[#0b1d22]">
            <tr>
              <th className={`${th} min-w-[180px] text-left`}>ФИО / Должность</th>
              <th className={`${th} text-left`}>Объект</th>
              {days.map((d) => <th key={d} className={`${th} w-8 px-1`}>{d}</th>)}
            </tr>
          </thead>
          <tbody>
            {workers.map((w, i) => {
              const cells = (w?.id !== undefined && schedules[String(w.id)]) || {};
              return (
                <tr key={`${w?.id}-${i}`} className="hover:bg-white/[0.03]">
                  <td className="border border-white/10 px-2 py-1">
                    <div className="font-semibold text-white">{String(w?.name ?? '')}</div>
                    <div className="text-[10px] text-slate-500">{String(w?.position ?? '')}</div>
                  </td>
                  <td className="border border-white/10 px-2 py-1 text-slate-300">{String(w?.workplace ?? '')}</td>
                  {days.map((d) => {
                    const code = cellCode(cells[String(d)]);
                    return <td key={d} className={`${td} px-0.5 ${code ? 'text-white' : 'text-slate-600'}`}>{code || '—'}</td>;
                  })}
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </div>
  );
}
