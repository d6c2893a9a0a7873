// The month of daily orders as a calendar: weeks from Monday, the neighbouring months' days dimmed, each day with
// the number of people out and its two outputs. A click elsewhere on a day opens its preview.
import { Download, Printer } from 'lucide-react';
import type { KeyboardEvent, MouseEvent } from 'react';
import { daysInMonth } from '../frame/sharedMonth';
import type { OutputMode } from './SignersDialog';
import { weekdayNames } from '../../shell/calendarNames';

const WEEKDAYS = weekdayNames('short', 'capital');

/** Monday-first position of a weekday (0 = Monday). */
const mondayIndex = (date: Date) => (date.getDay() + 6) % 7;

export interface CalendarProps {
  year: number;
  month: number;
  /** People out per day (index 0 = day 1); null while loading. */
  counts: readonly number[] | null;
  holidays: ReadonlySet<number>;
  onPreview: (day: number) => void;
  onOutput: (day: number, mode: OutputMode) => void;
}

export function AssignmentCalendar({ year, month, counts, holidays, onPreview, onOutput }: CalendarProps) {
  const length = daysInMonth(year, month);
  const lead = mondayIndex(new Date(year, month - 1, 1));
  const previousLength = daysInMonth(month === 1 ? year - 1 : year, month === 1 ? 12 : month - 1);
  const trail = (7 - ((lead + length) % 7)) % 7;
  const now = new Date();
  const isToday = (d: number) => now.getFullYear() === year && now.getMonth() + 1 === month && now.getDate() === d;
  // The card the guided tour points at: today's in the current month, else the 1st.
  const tourDay = now.getFullYear() === year && now.getMonth() + 1 === month ? now.getDate() : 1;
  const stop = (e: MouseEvent, run: () => void) => { e.stopPropagation(); run(); };
  const onKey = (e: KeyboardEvent, day: number) => { if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); onPreview(day); } };

  return (
    <div className="rounded-2xl border border-white/10 bg-black/20 p-3" data-testid="assignments-calendar">
      <div className="grid grid-cols-7 gap-2 pb-2 text-center text-xs font-semibold uppercase text-slate-400">
        {WEEKDAYS.map((w) => <div key={w}>{w}</div>)}
      </div>
      <div className="grid grid-cols-7 gap-2">
        {Array.from({ length: lead }, (_, i) => (
          <div key={`p${i}`} className="min-h-[88px] rounded-xl border border-white/5 p-2 text-sm text-slate-600">{previousLength - lead + i + 1}</div>
        ))}
        {Array.from({ length }, (_, i) => {
          const day = i + 1;
          const weekend = mondayIndex(new Date(year, month - 1, day)) >= 5;
          const holiday = holidays.has(day);
          const count = counts?.[i];
          // The same colours as the schedule grid's header: holidays amber, weekends rose.
          const tint = holiday ? 'border-amber-400/30 bg-amber-500/10' : weekend ? 'border-rose-400/20 bg-rose-500/[0.06]' : 'border-white/10 bg-white/[0.03]';
          return (
            <div key={day} id={day === tourDay ? 'tour-assignments-day-card' : undefined} role="button" tabIndex={0} data-testid={`assignment-day-${day}`} aria-label={`Просмотр разнарядки на ${day} число`}
              onClick={() => onPreview(day)} onKeyDown={(e) => onKey(e, day)}
              className={`flex min-h-[88px] cursor-pointer flex-col gap-1 rounded-xl border p-2 transition hover:border-teal-400/50 ${tint} ${isToday(day) ? 'ring-1 ring-teal-400/70' : ''}`}>
              <div className="flex items-center justify-between gap-1">
                <span className={`text-sm font-bold ${holiday ? 'text-amber-200' : weekend ? 'text-rose-200' : 'text-white'}`}>{day}</span>
                {isToday(day) ? <span className="rounded-full bg-teal-500/20 px-1.5 text-[10px] text-teal-200">Сегодня</span>
                  : holiday && <span className="text-[10px] text-amber-200/80">праздник</span>}
              </div>
              <div className="text-xs" data-testid="day-count">
                {count === undefined ? <span className="text-slate-600">…</span>
                  : count === 0 ? <i className="text-slate-500">0 чел.</i>
                    : <span className="font-semibold text-teal-200">{count} чел.</span>}
              </div>
              <div className="mt-auto flex gap-1">
                <button type="button" title="Напечатать разнарядку" aria-label="Напечатать разнарядку" onClick={(e) => stop(e, () => onOutput(day, 'print_day'))}
                  className="rounded-md p-1 text-slate-300 hover:bg-white/10 hover:text-white"><Printer size={14} /></button>
                <button type="button" title="Скачать разнарядку в Excel" aria-label="Скачать разнарядку в Excel" onClick={(e) => stop(e, () => onOutput(day, 'excel_day'))}
                  className="rounded-md p-1 text-slate-300 hover:bg-white/10 hover:text-white"><Download size={14} /></button>
              </div>
            </div>
          );
        })}
        {Array.from({ length: trail }, (_, i) => (
          <div key={`n${i}`} className="min-h-[88px] rounded-xl border border-white/5 p-2 text-sm text-slate-600">
            {i + 1}<div className="text-[10px]">след. месяц</div>
          </div>
        ))}
      </div>
    </div>
  );
}
