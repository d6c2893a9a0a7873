// The headcount panel: how many people the institution feeds under each of its norms. Shows the active norms (the
// user's choice, 3 to 6 usually), lets the user add or hide norms, and stores the headcount map and the active
// list itself on every change.
import { useEffect, useRef, useState } from 'react';
import { EyeOff, Plus, RotateCcw, Users } from 'lucide-react';
import type { MealPlanEngine, Norm } from '../../engine/mealplan';
import {
  STANDARD_ACTIVE_NORM_IDS, readActiveNormIds, saveActiveNormIds, saveHeadcountByNorms, toHeadcount, withStaffedNorms,
  type HeadcountByNorms,
} from '../../data/mealplan';
import { badgeClasses } from '../frame/badgeColors';
import { normSummaryLine } from './normRows';

export interface HeadcountByNormsPanelProps {
  engine: MealPlanEngine;
  headcount: HeadcountByNorms;
  onChange: (next: HeadcountByNorms) => void;
}

/** Card frames by norm family. */
function familyFrame(id: string): string {
  if (id.startsWith('norm_205_1')) return 'border-sky-400/30 bg-sky-500/[0.06]';
  if (id === 'norm_app_4') return 'border-amber-400/30 bg-amber-500/[0.06]';
  if (id.startsWith('norm_app_5')) return 'border-indigo-400/30 bg-indigo-500/[0.06]';
  if (id === 'norm_app_3') return 'border-emerald-400/30 bg-emerald-500/[0.06]';
  return 'border-white/10 bg-white/[0.03]';
}

export function HeadcountByNormsPanel({ engine, headcount, onChange }: HeadcountByNormsPanelProps) {
  const [active, setActive] = useState<string[]>(readActiveNormIds);
  const [pickerOpen, setPickerOpen] = useState(false);
  const pickerRef = useRef<HTMLDivElement>(null);

  const updateActive = (next: string[]) => { setActive(next); saveActiveNormIds(next); };

  // A norm that has people is always shown, also when its count came from elsewhere (the generator's map).
  useEffect(() => {
    setActive((current) => {
      const next = withStaffedNorms(current, headcount);
      if (next.length === current.length) return current;
      saveActiveNormIds(next);
      return next;
    });
  }, [headcount]);

  useEffect(() => {
    if (!pickerOpen) return;
    const onDown = (e: MouseEvent) => { if (!pickerRef.current?.contains(e.target as Node)) setPickerOpen(false); };
    document.addEventListener('mousedown', onDown);
    return () => document.removeEventListener('mousedown', onDown);
  }, [pickerOpen]);

  const normsById = new Map(engine.ZARN_NORMS.map((n) => [n.id, n]));
  const activeNorms = active.map((id) => normsById.get(id)).filter((n): n is Norm => !!n);
  const inactive = engine.ZARN_NORMS.filter((n) => !active.includes(n.id));
  const total = activeNorms.reduce((sum, n) => sum + toHeadcount(headcount[n.id]), 0);

  const setCount = (id: string, value: number) => {
    const next = { ...headcount, [id]: value };
    saveHeadcountByNorms(next);
    onChange(next);
  };
  const hide = (id: string) => {
    updateActive(active.filter((a) => a !== id));
    if (toHeadcount(headcount[id]) !== 0) setCount(id, 0);
  };
  const addNorm = (id: string) => { if (!active.includes(id)) updateActive([...active, id]); setPickerOpen(false); };
  // Going back to the standard five keeps every norm that still has people: a norm with people is never hidden,
  // or its people would be fed by the menu yet missing from the panel's total.
  const resetToStandard = () => updateActive(withStaffedNorms(STANDARD_ACTIVE_NORM_IDS, headcount));

  return (
    <section className="rounded-2xl border border-white/10 bg-[#0b1329]/80 shadow-xl shadow-black/30" data-testid="mealplan-headcount">
      <div className="flex flex-wrap items-start justify-between gap-3 px-5 py-4">
        <div>
          <h2 className="flex flex-wrap items-center gap-2 text-base font-bold text-white">
            <Users size={18} className="text-amber-300" />Численность по нормам питания
            <span className="text-xs font-medium text-slate-400">(выбрано {activeNorms.length} из {engine.ZARN_NORMS.length})</span>
          </h2>
          <p className="mt-1 text-xs text-slate-400">Выберите нормы вашего учреждения (3–6 норм). Неиспользуемые категории скрыты и не мешают работе.</p>
        </div>
        <div className="flex items-center gap-3">
          <span className="rounded-xl border border-amber-400/25 bg-amber-500/10 px-3 py-1.5 text-sm text-amber-100">
            Всего: <b className="tabular-nums" data-testid="mealplan-headcount-total">{total}</b> чел.
          </span>
          <div className="relative" ref={pickerRef}>
            <button
              type="button"
              title="Добавить категорию довольствия"
              disabled={inactive.length === 0}
              onClick={() => setPickerOpen((v) => !v)}
              className="flex h-9 items-center gap-1.5 rounded-xl border border-white/15 bg-white/5 px-3 text-sm font-semibold text-slate-100 transition hover:bg-white/10 disabled:cursor-not-allowed disabled:opacity-40"
            >
              <Plus size={15} />Добавить норму
            </button>
            {pickerOpen && (
              <div className="zarn-fade-in absolute right-0 top-full z-40 mt-1 max-h-96 w-96 overflow-y-auto rounded-2xl border border-white/10 bg-[#0b1329] p-2 shadow-2xl shadow-black/60" role="listbox" aria-label="Доступные нормы довольствия">
                <p className="px-2 py-1.5 text-xs font-semibold text-slate-400">Доступные нормы довольствия:</p>
                {inactive.map((n) => {
                  const meta = engine.getNormTabMeta(n.id, n.name);
                  return (
                    <button key={n.id} type="button" role="option" aria-selected={false} onClick={() => addNorm(n.id)} className="block w-full rounded-xl px-2 py-2 text-left transition hover:bg-white/5">
                      <span className="flex items-center gap-2 text-sm font-semibold text-white">
                        {meta.shortTitle}
                        <span className={`rounded-md border px-1.5 py-px text-[10px] ${badgeClasses(meta.badgeColor)}`}>{meta.genderOrCat}</span>
                      </span>
                      <span className="block text-xs text-slate-300">{n.name}</span>
                      <span className="block text-[11px] text-slate-500">{normSummaryLine(n)}</span>
                    </button>
                  );
                })}
              </div>
            )}
          </div>
        </div>
      </div>

      <div className="grid grid-cols-[repeat(auto-fill,minmax(168px,1fr))] gap-3 border-t border-white/5 px-5 py-4">
        {activeNorms.map((n) => (
          <NormCountCard key={n.id} engine={engine} norm={n} count={toHeadcount(headcount[n.id])} onCount={(v) => setCount(n.id, v)} onHide={() => hide(n.id)} />
        ))}
      </div>

      <div className="flex flex-wrap items-center gap-2 border-t border-white/5 px-5 py-3 text-xs">
        {inactive.length > 0 && <span className="text-slate-500">Быстрые нормы:</span>}
        {inactive.slice(0, 4).map((n) => {
          const meta = engine.getNormTabMeta(n.id, n.name);
          return (
            <button key={n.id} type="button" onClick={() => addNorm(n.id)} className="rounded-lg border border-white/10 bg-white/[0.03] px-2 py-1 text-slate-300 transition hover:border-amber-400/30 hover:text-amber-100">
              + {meta.shortTitle} ({meta.genderOrCat})
            </button>
          );
        })}
        <button type="button" onClick={resetToStandard} className="ml-auto flex items-center gap-1 rounded-lg px-2 py-1 text-slate-400 transition hover:bg-white/5 hover:text-white">
          <RotateCcw size={13} />Вернуть стандартные 5 норм
        </button>
      </div>
    </section>
  );
}

function NormCountCard({ engine, norm, count, onCount, onHide }: {
  engine: MealPlanEngine; norm: Norm; count: number; onCount: (v: number) => void; onHide: () => void;
}) {
  const meta = engine.getNormTabMeta(norm.id, norm.name);
  const [text, setText] = useState(count === 0 ? '' : String(count));
  // Follow outside changes (a hidden norm set to 0, another screen's map) without fighting the user's typing.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- only an outside change of the count resyncs the text; the user's own typing must not
  useEffect(() => { if (toHeadcount(text.replace(',', '.')) !== count) setText(count === 0 ? '' : String(count)); }, [count]);
  return (
    <div className={`relative flex flex-col rounded-xl border p-3 ${familyFrame(norm.id)}`} data-norm-card={norm.id}>
      <button type="button" title="Скрыть эту норму (убрать из расчета)" aria-label={`Скрыть: ${norm.name}`} onClick={onHide} className="absolute right-2 top-2 rounded-lg p-1 text-slate-500 transition hover:bg-white/10 hover:text-white">
        <EyeOff size={14} />
      </button>
      <span className="flex flex-wrap items-center gap-1.5 pr-6 text-[11px]">
        <span className="text-slate-400">{norm.code}</span>
        <span className={`rounded-md border px-1.5 py-px text-[10px] font-semibold ${badgeClasses(meta.badgeColor)}`}>{meta.genderOrCat}</span>
        <span className="text-amber-200/80">{norm.bjuTargets.calories} ккал</span>
      </span>
      <p className="mt-1 text-sm font-semibold leading-snug text-white">{norm.name}</p>
      <p className="mt-0.5 flex-1 text-[11px] text-slate-500">{normSummaryLine(norm)}</p>
      <label className="mt-2 block text-xs text-slate-400">
        Питающихся:
        <span className="mt-1 flex items-center gap-1.5">
          <input
            type="text"
            inputMode="numeric"
            placeholder="0"
            value={text}
            aria-label={`Питающихся: ${norm.name}`}
            onChange={(e) => {
              // The whole part of what is typed counts; a negative or empty entry is 0.
              const typed = e.target.value.replace(/\s/g, '');
              if (!/^-?\d*([.,]\d*)?$/.test(typed)) return;
              setText(typed);
              onCount(toHeadcount(typed.replace(',', '.')));
            }}
            onBlur={() => setText(count === 0 ? '' : String(count))}
            className="h-9 w-full min-w-0 flex-1 rounded-lg border border-white/10 bg-black/30 px-2 text-right text-base font-bold tabular-nums text-white focus:border-amber-400/60 focus:outline-none focus:ring-2 focus:ring-amber-400/25"
          />
          чел.
        </span>
      </label>
    </div>
  );
}
