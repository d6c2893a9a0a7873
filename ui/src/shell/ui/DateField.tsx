// Date input: the user sees and types DD.MM.YYYY (dots appear by themselves) or picks a day in the calendar;
// the value is "YYYY-MM-DD", or "" when the field is cleared. An impossible date (31.02) is shown as an error and
// the last good value is kept, so nothing is lost by a typo. The calendar has "Очистить" and "Сегодня", and
// month and year lists (1960 to five years ahead unless `fromYear`/`toYear` say otherwise), so a date far back
// such as a hire or a birth date takes a few clicks.
//
//   <DateField label="Дата увольнения" value={dismissal} onChange={setDismissal} />
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { CalendarDays, ChevronLeft, ChevronRight } from 'lucide-react';
import { Field, inputClasses } from './Field';
import { displayToIso, isoToDisplay, maskDateInput, toIso, todayIso } from '../dates';
import { monthNames, weekdayNames } from '../calendarNames';

export interface DateFieldProps {
  value: string;
  onChange: (iso: string) => void;
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  min?: string;
  max?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  containerClassName?: string;
  'aria-label'?: string;
  /** First and last year the calendar's year list offers (1960 and five years from now by default). */
  fromYear?: number;
  toYear?: number;
}

export const DEFAULT_FROM_YEAR = 1960;
export const DEFAULT_YEARS_AHEAD = 5;

const MONTHS = monthNames('nominative', 'capital');
const WEEKDAYS = weekdayNames('short', 'capital');

export function DateField({
  value, onChange, label, hint, error, min, max, disabled, id, className = '', containerClassName, fromYear, toYear, ...aria
}: DateFieldProps) {
  const autoId = useId();
  const inputId = id ?? autoId;
  const [text, setText] = useState(() => isoToDisplay(value));
  const [invalid, setInvalid] = useState(false);
  const [open, setOpen] = useState(false);
  const boxRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (displayToIso(text) !== value) { setText(isoToDisplay(value)); setInvalid(false); }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only an outside change of the value resyncs the text; the user's own typing must not
  }, [value]);

  useEffect(() => {
    if (!open) return;
    const onDown = (e: MouseEvent) => { if (!boxRef.current?.contains(e.target as Node)) setOpen(false); };
    document.addEventListener('mousedown', onDown);
    return () => document.removeEventListener('mousedown', onDown);
  }, [open]);

  const outOfRange = !!value && ((!!min && value < min) || (!!max && value > max));

  const commit = (next: string) => {
    setText(next);
    if (next === '') { setInvalid(false); if (value !== '') onChange(''); return; }
    if (next.length < 10) { setInvalid(false); return; }
    const iso = displayToIso(next);
    setInvalid(iso === null);
    if (iso !== null && iso !== value) onChange(iso);
  };

  const shownError = error ?? (invalid ? 'Неверная дата' : outOfRange ? 'Дата вне допустимого диапазона' : undefined);

  return (
    <Field label={label} hint={hint} error={shownError} htmlFor={inputId} className={containerClassName}>
      <div className="relative" ref={boxRef}>
        <input
          id={inputId}
          type="text"
          inputMode="numeric"
          placeholder="дд.мм.гггг"
          value={text}
          disabled={disabled}
          aria-label={aria['aria-label']}
          aria-invalid={shownError ? true : undefined}
          onChange={(e) => commit(maskDateInput(e.target.value))}
          onBlur={() => { if (text.length > 0 && text.length < 10) setInvalid(true); }}
          className={`${inputClasses(!!shownError)} pr-10 tabular-nums ${className}`}
        />
        <button
          type="button"
          disabled={disabled}
          aria-label="Выбрать дату в календаре"
          title="Календарь"
          onClick={() => setOpen((v) => !v)}
          className="absolute right-1 top-1 flex h-8 w-8 items-center justify-center rounded-lg text-slate-400 transition hover:bg-white/10 hover:text-white disabled:opacity-40"
        >
          <CalendarDays size={16} />
        </button>
        {open && (
          <Calendar
            value={value}
            min={min}
            max={max}
            fromYear={fromYear ?? DEFAULT_FROM_YEAR}
            toYear={toYear ?? new Date().getFullYear() + DEFAULT_YEARS_AHEAD}
            onPick={(iso) => { setOpen(false); setText(isoToDisplay(iso)); setInvalid(false); onChange(iso); }}
          />
        )}
      </div>
    </Field>
  );
}

interface CalendarProps {
  value: string;
  min?: string;
  max?: string;
  fromYear: number;
  toYear: number;
  onPick: (iso: string) => void;
}

function Calendar({ value, min, max, fromYear, toYear, onPick }: CalendarProps) {
  const start = value || todayIso();
  const [year, setYear] = useState(+start.slice(0, 4));
  // The shown year is always in the list, also for a typed date outside the usual range.
  const years: number[] = [];
  for (let y = Math.min(fromYear, year); y <= Math.max(toYear, year); y++) years.push(y);
  const [month, setMonth] = useState(+start.slice(5, 7));
  const daysInMonth = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const leading = (new Date(Date.UTC(year, month - 1, 1)).getUTCDay() + 6) % 7;
  const today = todayIso();
  const shift = (delta: number) => {
    const m = month - 1 + delta;
    setYear(year + Math.floor(m / 12));
    setMonth(((m % 12) + 12) % 12 + 1);
  };
  return (
    <div className="zarn-fade-in absolute left-0 top-full z-[60] mt-1 w-72 rounded-2xl border border-white/10 bg-[#0b1329] p-3 shadow-2xl shadow-black/60" role="dialog" aria-label="Календарь">
      <div className="mb-2 flex items-center justify-between">
        <button type="button" aria-label="Предыдущий месяц" onClick={() => shift(-1)} className="rounded-lg p-1.5 text-slate-300 hover:bg-white/10"><ChevronLeft size={16} /></button>
        <div className="flex items-center gap-1">
          <select
            aria-label="Месяц"
            value={month}
            onChange={(e) => setMonth(+e.target.value)}
            className="rounded-lg border border-white/10 bg-[#0b1329] px-1 py-1 text-sm font-semibold text-white"
          >
            {MONTHS.map((name, i) => <option key={name} value={i + 1}>{name}</option>)}
          </select>
          <select
            aria-label="Год"
            value={year}
            onChange={(e) => setYear(+e.target.value)}
            className="rounded-lg border border-white/10 bg-[#0b1329] px-1 py-1 text-sm font-semibold tabular-nums text-white"
          >
            {years.map((y) => <option key={y} value={y}>{y}</option>)}
          </select>
        </div>
        <button type="button" aria-label="Следующий месяц" onClick={() => shift(1)} className="rounded-lg p-1.5 text-slate-300 hover:bg-white/10"><ChevronRight size={16} /></button>
      </div>
      <div className="grid grid-cols-7 gap-1 text-center text-[11px] text-slate-500">
        {WEEKDAYS.map((d) => <span key={d}>{d}</span>)}
      </div>
      <div className="mt-1 grid grid-cols-7 gap-1">
        {Array.from({ length: leading }, (_, i) => <span key={`e${i}`} />)}
        {Array.from({ length: daysInMonth }, (_, i) => {
          const iso = toIso(year, month, i + 1);
          const blocked = (!!min && iso < min) || (!!max && iso > max);
          const selected = iso === value;
          return (
            <button
              key={iso}
              type="button"
              disabled={blocked}
              onClick={() => onPick(iso)}
              className={`h-8 rounded-lg text-xs tabular-nums transition disabled:opacity-25 ${
                selected ? 'bg-teal-500 font-bold text-slate-950' : iso === today ? 'border border-teal-400/40 text-teal-200 hover:bg-white/10' : 'text-slate-200 hover:bg-white/10'
              }`}
            >
              {i + 1}
            </button>
          );
        })}
      </div>
      <div className="mt-2 flex justify-between border-t border-white/5 pt-2">
        <button type="button" disabled={!value} onClick={() => onPick('')} className="rounded-lg px-2 py-1 text-xs font-semibold text-slate-400 hover:bg-white/10 hover:text-white disabled:opacity-30">Очистить</button>
        <button type="button" onClick={() => onPick(today)} className="rounded-lg px-2 py-1 text-xs font-semibold text-teal-300 hover:bg-white/10">Сегодня</button>
      </div>
    </div>
  );
}
