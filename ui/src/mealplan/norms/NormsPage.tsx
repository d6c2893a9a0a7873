// The norm reference page (/raskladka/norms): one tab per food norm, the chosen norm's daily targets and its daily
// product set per person.
import { useState } from 'react';
import { Link } from 'react-router';
import { BookOpenText, Flame, Scale } from 'lucide-react';
import type { MealPlanEngine, Norm } from '../../engine/mealplan';
import { buttonClasses } from '../../shell/ui/Button';
import { badgeClasses } from '../frame/badgeColors';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { formatQuantity, normQuantityUnit, normRowGroups, normRows } from './normRows';

const GROUP_CLASSES: Record<string, string> = {
  'Мясо / Рыба': 'border-rose-400/30 bg-rose-500/10 text-rose-200',
  'Молочная группа': 'border-sky-400/30 bg-sky-500/10 text-sky-200',
  'Хлебопродукты': 'border-amber-400/30 bg-amber-500/10 text-amber-200',
  'Котловое довольствие': 'border-white/10 bg-white/5 text-slate-300',
};

export function NormsPage({ engine }: { engine: MealPlanEngine }) {
  const norms = engine.ZARN_NORMS;
  const [selectedId, setSelectedId] = useState(norms[0]?.id ?? '');
  const selected = norms.find((n) => n.id === selectedId) ?? norms[0];

  return (
    <div data-testid="mealplan-norms">
      <PageHeader
        badge="Законодательные стандарты питания УИС"
        title="Справочник норм довольствия"
        lead="Официальные нормы суточного набора продуктов (в граммах брутто на 1 человека) по Постановлению Правительства РФ № 205 и повышенным нормам Приказа Минюста России № 189."
        actions={
          <Link
            to="/raskladka/docs"
            title="Открыть первоисточники: ПП РФ № 205, Приказ Минюста № 189, Приказ ЗАРН № 327"
            className={buttonClasses('secondary', 'sm')}
          >
            <BookOpenText size={14} />База НПА (№ 205, № 189, № 327)
          </Link>
        }
      />

      <div role="tablist" aria-label="Нормы довольствия" className="mb-5 grid grid-cols-[repeat(auto-fill,minmax(136px,1fr))] gap-2">
        {norms.map((norm) => {
          const meta = engine.getNormTabMeta(norm.id, norm.name);
          const active = norm.id === selected?.id;
          return (
            <button
              key={norm.id}
              type="button"
              role="tab"
              aria-selected={active}
              data-norm-id={norm.id}
              onClick={() => setSelectedId(norm.id)}
              className={`flex flex-col items-start gap-1 rounded-xl border px-3 py-2 text-left transition ${
                active
                  ? 'border-amber-400/50 bg-amber-500/10 shadow-lg shadow-amber-950/30'
                  : 'border-white/10 bg-white/[0.03] hover:border-white/20 hover:bg-white/[0.06]'
              }`}
            >
              <span className={`whitespace-nowrap text-sm font-bold ${active ? 'text-amber-100' : 'text-white'}`}>{meta.shortTitle}</span>
              <span className={`rounded-md border px-1.5 py-px text-[10px] font-semibold ${badgeClasses(meta.badgeColor)}`}>{meta.genderOrCat}</span>
              <span className="line-clamp-1 text-[11px] leading-snug text-slate-400" title={meta.subtitle}>{meta.subtitle}</span>
            </button>
          );
        })}
      </div>

      {selected && <NormCard norm={selected} />}
    </div>
  );
}

function NormCard({ norm }: { norm: Norm }) {
  const rows = normRows(norm);
  const t = norm.bjuTargets;
  return (
    <div className="flex flex-col gap-5" role="tabpanel" data-testid="mealplan-norm-card">
      <section className={`${surfaceClasses} p-5`}>
        <p className="text-xs font-semibold uppercase tracking-wide text-amber-300">{norm.code}</p>
        <h2 className="mt-1 text-xl font-bold text-white">{norm.name}</h2>
        <p className="mt-1.5 text-sm leading-relaxed text-slate-400">{norm.description}</p>

        <div className="mt-4 grid grid-cols-2 gap-3 xl:grid-cols-4">
          <Tile label="Энергетическая ценность" value={formatQuantity(t.calories)} unit="ккал/сут" accent />
          <Tile label="Белки (сутки)" value={formatQuantity(t.protein)} unit="г" />
          <Tile label="Жиры (сутки)" value={formatQuantity(t.fat)} unit="г" />
          <Tile label="Углеводы (сутки)" value={formatQuantity(t.carb)} unit="г" />
        </div>

        <div className="mt-4 flex items-start gap-3 rounded-xl border border-emerald-400/20 bg-emerald-500/[0.07] px-4 py-3 text-sm">
          <Scale size={18} className="mt-0.5 shrink-0 text-emerald-300" />
          <div>
            <p className="font-semibold text-emerald-100">Овоще-крупяная группа (ОКГ)</p>
            <p className="text-slate-300">
              Рассчитывается ежедневно по формуле Приказа № 327:{' '}
              <span className="font-mono text-emerald-200">(Крупа + Макароны) × 5 + Картофель + Овощи</span>
            </p>
          </div>
        </div>
      </section>

      <section className={surfaceClasses}>
        <div className="flex flex-wrap items-center justify-between gap-2 px-5 py-4">
          <h3 className="text-base font-bold text-white">Суточный набор продуктов на 1 человека</h3>
          <span className="rounded-full bg-amber-500/15 px-2.5 py-0.5 text-xs font-semibold text-amber-200">Позиций в норме: {rows.length}</span>
        </div>
        <div className="overflow-x-auto border-t border-white/5">
          <table className="w-full text-sm" data-testid="mealplan-norm-table">
            <thead>
              <tr className="whitespace-nowrap text-left text-xs uppercase tracking-wide text-slate-500">
                <th className="px-5 py-2.5 font-semibold">Наименование продукта</th>
                <th className="px-5 py-2.5 text-right font-semibold">Норма (г / шт)</th>
                <th className="px-5 py-2.5 font-semibold">Категория</th>
              </tr>
            </thead>
            <tbody>
              {rows.map(({ product, quantity }) => (
                <tr key={product} className="border-t border-white/5 hover:bg-white/[0.03]">
                  <td className="px-5 py-2 text-slate-100">{product}</td>
                  <td className="whitespace-nowrap px-5 py-2 text-right font-semibold tabular-nums text-white">
                    {formatQuantity(quantity)} <span className="font-normal text-slate-400">{normQuantityUnit(product)}</span>
                  </td>
                  <td className="px-5 py-2">
                    <span className="flex flex-wrap gap-1">
                      {normRowGroups(product).map((g) => (
                        <span key={g} className={`rounded-md border px-1.5 py-px text-[11px] ${GROUP_CLASSES[g]}`}>{g}</span>
                      ))}
                    </span>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </section>
    </div>
  );
}

function Tile({ label, value, unit, accent }: { label: string; value: string; unit: string; accent?: boolean }) {
  return (
    <div className={`rounded-xl border px-4 py-3 ${accent ? 'border-amber-400/25 bg-amber-500/[0.08]' : 'border-white/10 bg-black/20'}`}>
      <p className="flex items-center gap-1.5 text-xs text-slate-400">{accent && <Flame size={13} className="text-amber-300" />}{label}</p>
      <p className="mt-1 text-2xl font-bold tabular-nums text-white">{value} <span className="text-sm font-medium text-slate-400">{unit}</span></p>
    </div>
  );
}
