// The balance table: each raw-material group's day and week need against the warehouse, with its filters.
import { useState } from 'react';
import { Link } from 'react-router';
import type { BalanceRow } from './foodBalance';
import { surfaceClasses } from '../frame/PageHeader';
import { FilterTab } from '../frame/FilterTab';
import { ruNumber } from '../frame/ruNumber';

type Filter = 'all' | 'short' | 'enough';

const isShort = (r: BalanceRow) => r.bruttoKg > 0 && (r.status === 'deficit' || r.status === 'empty');
const isEnough = (r: BalanceRow) => r.bruttoKg > 0 && r.status === 'sufficient';

/** A dashboard name without the words that every name of its group repeats. */
const shortName = (name: string) => name.replace(/Рыба /g, '').replace(/Крупа /g, '').replace(/ свежий/g, '');

export function FoodBalanceTable({ rows }: { rows: readonly BalanceRow[] }) {
  const [filter, setFilter] = useState<Filter>('all');
  const shown = rows.filter((r) => filter === 'all' || (filter === 'short' ? isShort(r) : isEnough(r)));
  const tabs: Array<[Filter, string]> = [
    ['all', `Все (${rows.length})`],
    ['short', 'Дефицит < 7 дн.'],
    ['enough', `Запас 7+ дн. (${rows.filter(isEnough).length})`],
  ];
  return (
    <section className={surfaceClasses} data-testid="food-balance">
      <div className="flex flex-wrap items-end justify-between gap-3 px-5 py-4">
        <div className="min-w-0 max-w-2xl">
          <h2 className="text-base font-bold text-white">Баланс продовольствия: Суточный расход vs 7 дней vs Склад</h2>
          <p className="mt-1 text-xs leading-relaxed text-slate-400">
            Сверка недельного норматива питания с фактическими остатками склада (ТЫЛ-15) и учет ротации блюд.
          </p>
        </div>
        <div role="tablist" aria-label="Отбор групп" className="flex flex-wrap gap-1.5">
          {tabs.map(([f, label]) => (
            <FilterTab key={f} active={filter === f} onSelect={() => setFilter(f)}>
              {label}
            </FilterTab>
          ))}
        </div>
      </div>
      <div className="overflow-x-auto border-t border-white/5">
        <table className="w-full text-sm">
          <thead>
            <tr className="text-left text-xs uppercase text-slate-500">
              <th className="px-5 py-2.5 font-semibold">Продукт / Сырьевая группа</th>
              <th className="px-3 py-2.5 text-right font-semibold">Расход 1 день</th>
              <th className="px-3 py-2.5 text-right font-semibold">Норма 7 дней</th>
              <th className="px-3 py-2.5 font-semibold">Склад (ТЫЛ-15) & Сорта</th>
              <th className="px-3 py-2.5 font-semibold">Запас на неделю</th>
              <th className="px-5 py-2.5 font-semibold">Разбивка по нормам</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((r) => <BalanceTableRow key={r.key} row={r} />)}
          </tbody>
        </table>
      </div>
    </section>
  );
}

function BalanceTableRow({ row: r }: { row: BalanceRow }) {
  const [open, setOpen] = useState(false);
  const norms = open ? r.breakdown : r.breakdown.slice(0, 2);
  return (
    <tr className="border-t border-white/5 align-top hover:bg-white/[0.03]" data-balance-row={r.key}>
      <td className="min-w-[12rem] px-5 py-2.5">
        <span className="block font-semibold text-slate-100">{r.name}</span>
        <span className="block text-xs text-slate-500">{r.groupDesc}</span>
        {r.wastePrc !== null && <span className="mt-1 inline-block rounded-md bg-sky-500/10 px-1.5 text-[11px] text-sky-300">Сезонный отход: {r.wastePrc}%</span>}
      </td>
      <td className="whitespace-nowrap px-3 py-2.5 text-right tabular-nums">
        <span className="block font-semibold text-slate-100">{ruNumber(r.bruttoKg, 2)} {r.unit}</span>
        <span className="block text-xs text-slate-500">в котел: {ruNumber(r.nettoKg, 2)} {r.unit}</span>
      </td>
      <td className="whitespace-nowrap px-3 py-2.5 text-right tabular-nums">
        <span className="block font-semibold text-slate-100">{ruNumber(r.weeklyBruttoKg, 2)} {r.unit}</span>
        <span className="block text-xs text-slate-500">фонд недели</span>
      </td>
      <td className="min-w-[11rem] px-3 py-2.5">
        {r.totalStockQty > 0 ? (
          <>
            <span className="block font-semibold tabular-nums text-slate-100">Всего: {ruNumber(r.totalStockQty, 1)} {r.unit}</span>
            {r.matchedStockItems.map((i) => (
              <span key={i.name} className="block text-xs text-slate-400">{shortName(i.name)}: {ruNumber(i.stockQty, 1)} {i.unit}</span>
            ))}
          </>
        ) : (
          <>
            <span className="block text-slate-500">0 {r.unit} на складе</span>
            <Link to="/raskladka/stock" className="text-xs font-semibold text-amber-300 hover:text-amber-200">+ Внести в ТЫЛ-15</Link>
          </>
        )}
      </td>
      <td className="whitespace-nowrap px-3 py-2.5">
        {r.status === 'zero_norm' ? (
          <span className="text-slate-500">—</span>
        ) : r.status === 'empty' ? (
          <>
            <span className="block font-semibold text-rose-300">Дефицит 100%</span>
            <span className="block text-xs text-slate-400">Нужно {ruNumber(r.weeklyBruttoKg, 2)} {r.unit}</span>
          </>
        ) : (
          <>
            <span className={`block font-semibold ${r.status === 'sufficient' ? 'text-emerald-300' : 'text-amber-300'}`}>Запас: {ruNumber(r.coverageDays, 1)} дн.</span>
            <span className="block text-xs text-slate-400">{r.status === 'sufficient' ? 'Хватит на неделю' : `Нехватка: -${ruNumber(r.deficitKg, 1)} ${r.unit}`}</span>
          </>
        )}
      </td>
      <td className="min-w-[12rem] px-5 py-2.5 text-xs text-slate-400">
        {norms.map((b) => (
          <span key={b.normName} className="block">{b.normName.split('(')[0].trim()}: <span className="tabular-nums text-slate-200">{ruNumber(b.kg, 2)} {r.unit}</span></span>
        ))}
        {r.breakdown.length > 2 && (
          <button type="button" onClick={() => setOpen(!open)} className="mt-0.5 font-semibold text-amber-300 hover:text-amber-200">
            {open ? 'Свернуть' : `Еще ${r.breakdown.length - 2} норм(ы)...`}
          </button>
        )}
      </td>
    </tr>
  );
}
