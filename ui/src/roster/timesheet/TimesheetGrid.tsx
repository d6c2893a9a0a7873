// The month's timesheet table: a row per person with the day entries and the month's sums.
import { Download } from 'lucide-react';
import type { TimesheetRow } from '../../engine/rosterTypes';

const fmt = (v: number) => (Number.isFinite(v) ? String(Math.round(v * 100) / 100).replace('.', ',') : '');

export function TimesheetGrid({ year, month, rows, holidays, onPersonForm }: {
  year: number; month: number; rows: readonly TimesheetRow[]; holidays: ReadonlySet<number>; onPersonForm: (row: TimesheetRow) => void;
}) {
  const n = new Date(year, month, 0).getDate();
  const days = Array.from({ length: n }, (_, i) => i + 1);
  const off = (d: number) => holidays.has(d) || [0, 6].includes(new Date(year, month - 1, d).getDay());
  const th = 'border border-white/10 px-1 py-1.5 text-[10px] font-semibold text-slate-400';
  return (
    <div className="overflow-auto rounded-2xl border border-white/10 bg-black/20" data-testid="timesheet-grid">
      <table className="min-w-full border-collapse text-xs">
        <thead className="sticky top-0 bg-[#0b1d22]">
          <tr>
            <th className={`${th} min-w-[200px] text-left`}>ФИО / Должность</th>
            {days.map((d) => <th key={d} className={`${th} w-8 ${off(d) ? 'bg-rose-500/10 text-rose-200' : ''}`}>{d}</th>)}
            <th className={th}>Всего ч.</th><th className={th}>Норма</th><th className={th}>Ночные</th>
            <th className={th}>Вых/Празд</th><th className={th}>Сверхуроч.</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((r) => (
            <tr key={r.workerId} data-testid={`timesheet-row-${r.workerId}`} className="hover:bg-white/[0.03]">
              <td className="border border-white/10 px-2 py-1">
                <div className="flex items-center justify-between gap-2">
                  <div className="min-w-0">
                    <div className="truncate font-semibold text-white">{r.name}</div>
                    <div className="truncate text-[10px] text-slate-500">{r.position}</div>
                  </div>
                  <button type="button" title="Скачать табель этого человека" aria-label={`Табель: ${r.name}`} onClick={() => onPersonForm(r)} className="rounded p-1 text-slate-400 hover:bg-white/10 hover:text-teal-300"><Download size={13} /></button>
                </div>
              </td>
              {days.map((d) => {
                const e = r.dailyHours[String(d)] ?? '';
                const shown = e === '-' ? 'В' : e;
                const hours = /^\d/.test(shown);
                return (
                  <td key={d} data-day={d} className={`border border-white/10 px-0.5 py-1 text-center tabular-nums ${off(d) ? 'bg-rose-500/[0.05]' : ''} ${hours ? 'font-semibold text-white' : 'text-slate-500'}`}>{shown}</td>
                );
              })}
              <td className="border border-white/10 px-1.5 text-center font-bold text-white" data-col="total">{fmt(r.totalHours)}</td>
              <td className="border border-white/10 px-1.5 text-center text-slate-300" data-col="norm">{fmt(r.normHours)}</td>
              <td className="border border-white/10 px-1.5 text-center text-indigo-300" data-col="night">{fmt(r.nightHours)}</td>
              <td className="border border-white/10 px-1.5 text-center text-amber-300" data-col="holiday">{fmt(r.holidayHours)}</td>
              <td className={`border border-white/10 px-1.5 text-center ${r.overtimeHours > 0 ? 'text-emerald-300' : 'text-slate-400'}`} data-col="overtime">
                {r.overtimeHours > 0 ? `+${fmt(r.overtimeHours)}` : fmt(r.overtimeHours)}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
