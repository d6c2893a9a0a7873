// The month and year every roster page works on, with steps to the previous and next month.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { MONTH_NAMES, type MonthPeriod } from './sharedMonth';

export function MonthPicker({ value, onChange }: { value: MonthPeriod; onChange: (next: MonthPeriod) => void }) {
  const step = (delta: number) => {
    const m = value.month - 1 + delta;
    onChange({ year: value.year + Math.floor(m / 12), month: (((m % 12) + 12) % 12) + 1 });
  };
  const years = Array.from({ length: 11 }, (_, i) => value.year - 5 + i);
  const select = 'h-10 appearance-none bg-transparent px-2 text-sm font-semibold text-white focus:outline-none [&>option]:bg-[#0b1329]';
  return (
    <div className="flex h-10 items-center rounded-xl border border-white/10 bg-black/30" data-testid="month-picker">
      <button type="button" aria-label="Предыдущий месяц" onClick={() => step(-1)} className="flex h-10 w-9 items-center justify-center rounded-l-xl text-slate-300 hover:bg-white/10"><ChevronLeft size={16} /></button>
      <select aria-label="Месяц" value={value.month} onChange={(e) => onChange({ ...value, month: Number(e.target.value) })} className={select}>
        {MONTH_NAMES.map((name, i) => <option key={name} value={i + 1}>{name}</option>)}
      </select>
      <select aria-label="Год" value={value.year} onChange={(e) => onChange({ ...value, year: Number(e.target.value) })} className={`${select} tabular-nums`}>
        {years.map((y) => <option key={y} value={y}>{y}</option>)}
      </select>
      <button type="button" aria-label="Следующий месяц" onClick={() => step(1)} className="flex h-10 w-9 items-center justify-center rounded-r-xl text-slate-300 hover:bg-white/10"><ChevronRight size={16} /></button>
    </div>
  );
}
