// The generated week of one norm: a tab per norm with people, and a card per day with its nutrients against the
// norm's targets, the ОКГ index, the meals' shares of the day's calories and the dishes of each meal.
import type { DayMenu, MealPlanEngine } from '../../engine/mealplan';
import { surfaceClasses } from '../frame/PageHeader';
import { ddmmyyyy } from './weekDates';
import { dayMeals, mealShares, normOkgGrams, percentOfTarget } from './weekChecks';
import { ruNumber } from '../frame/ruNumber';

export interface WeekViewProps {
  engine: MealPlanEngine;
  menus: Readonly<Record<string, readonly DayMenu[]>>;
  normIds: readonly string[];
  selectedNormId: string;
  onSelectNorm: (id: string) => void;
}

const fmt = (n: number) => ruNumber(Math.round(n), 0);

export function WeekView({ engine, menus, normIds, selectedNormId, onSelectNorm }: WeekViewProps) {
  const norm = engine.normById(selectedNormId);
  const days = menus[selectedNormId] ?? [];
  const normOkg = norm ? normOkgGrams(norm) : 0;
  return (
    <section className="flex flex-col gap-3" data-testid="mealplan-week">
      <div className="flex flex-wrap gap-1.5" role="tablist" aria-label="Нормы">
        {normIds.map((id) => {
          const meta = engine.getNormTabMeta(id, engine.normById(id)?.name);
          return (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={id === selectedNormId}
              data-norm-id={id}
              onClick={() => onSelectNorm(id)}
              className={`rounded-xl border px-3 py-1.5 text-left text-xs ${id === selectedNormId ? 'border-amber-400/60 bg-amber-500/15 text-amber-50' : 'border-white/10 text-slate-300 hover:bg-white/5'}`}
            >
              <span className="block font-semibold">{meta.shortTitle}</span>
              <span className="block text-[10px] text-slate-400">{meta.subtitle}</span>
            </button>
          );
        })}
      </div>
      <div className="grid gap-3 lg:grid-cols-2">
        {days.map((day, i) => {
          const t = norm?.bjuTargets;
          const metric = (label: string, value: number, target: number | undefined, unit: string) => {
            const pct = percentOfTarget(value, target ?? 0);
            return (
              <span className="rounded-lg bg-white/[0.04] px-2 py-1">
                <b className="text-slate-300">{label}</b> {fmt(value)}{unit}{target ? ` / ${fmt(target)}` : ''}{' '}
                {target ? <span className={pct >= 100 ? 'text-emerald-300' : 'text-amber-300'}>({pct}%)</span> : null}
              </span>
            );
          };
          const okgMet = day.okgGrams >= normOkg;
          return (
            <article key={day.date} className={`${surfaceClasses} p-4`} data-day={i + 1}>
              <header className="flex flex-wrap items-baseline justify-between gap-2">
                <h3 className="text-base font-bold text-white">День {i + 1}</h3>
                <span className="text-xs text-slate-400">{ddmmyyyy(day.date)}</span>
              </header>
              <div className="mt-2 flex flex-wrap gap-1.5 text-[11px] text-slate-200">
                {metric('Б:', day.nutrients.protein, t?.protein, ' г')}
                {metric('Ж:', day.nutrients.fat, t?.fat, ' г')}
                {metric('У:', day.nutrients.carb, t?.carb, ' г')}
                {metric('', day.nutrients.calories, t?.calories, ' ккал')}
              </div>
              <p className="mt-2 text-[11px] text-slate-300">
                Показатель ОКГ: <b>{fmt(day.okgGrams)} г</b>{' '}
                <span className={okgMet ? 'text-emerald-300' : 'text-rose-300'}>{okgMet ? '(Норма выполнена)' : `(Дефицит, норма ${fmt(normOkg)} г)`}</span>
              </p>
              <p className="mt-1 text-[11px] text-slate-300">
                Калорийность по приемам:{' '}
                {mealShares(day, selectedNormId).map((s, k) => (
                  <span key={s.label} className={s.inRange ? 'text-emerald-300' : 'text-amber-300'}>
                    {k > 0 ? ', ' : ''}{s.label}: {s.percent}% ({s.rangeText})
                  </span>
                ))}
              </p>
              <dl className="mt-3 flex flex-col gap-1.5 text-xs">
                {dayMeals(day).map((m) => (
                  <div key={m.label} className="grid grid-cols-[6.5rem_minmax(0,1fr)] gap-2">
                    <dt className="font-semibold text-amber-200/90">{m.label}</dt>
                    <dd className="text-slate-200">{m.dishes.length > 0 ? m.dishes.map((d) => d.name).join(', ') : '—'}</dd>
                  </div>
                ))}
              </dl>
            </article>
          );
        })}
      </div>
    </section>
  );
}
