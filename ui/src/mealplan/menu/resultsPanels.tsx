// The results view's panels around the week: the applied substitutions, the warnings, the weekly sufficiency
// statement and the stock left at the end of the week.
import { useState } from 'react';
import { AlertTriangle, ArrowRight, ClipboardList, PackageCheck, Replace } from 'lucide-react';
import type { GenerationWarning, SubstitutionRecord, SufficiencyRow, SufficiencyStatus } from '../../engine/mealplan';
import { Button } from '../../shell/ui/Button';
import { surfaceClasses } from '../frame/PageHeader';
import { ddmmyyyy } from './weekDates';
import { endStockAmount, substitutionAmount, sufficiencyAmount } from './quantityText';
import { countByStatus, splitWarnings, type EndStockRow } from './weekResults';

const Panel = ({ children, testId, tone = 'plain' }: { children: React.ReactNode; testId: string; tone?: 'plain' | 'alert' }) => (
  <section className={`${surfaceClasses} p-5 ${tone === 'alert' ? 'border-rose-400/30' : ''}`} data-testid={testId}>{children}</section>
);

export function SubstitutionsPanel({ records, onOpenReference }: { records: readonly SubstitutionRecord[]; onOpenReference: () => void }) {
  const [expanded, setExpanded] = useState(false);
  if (records.length === 0) return null;
  const shown = expanded ? records : records.slice(0, 4);
  return (
    <Panel testId="mealplan-applied-substitutions">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 className="flex flex-wrap items-center gap-2 text-base font-bold text-white">
            <Replace size={18} className="text-amber-300" />Применённые ведомственные замены продуктов ({records.length})
            <span className="rounded-full bg-amber-500/15 px-2 py-0.5 text-[11px] font-semibold text-amber-200">Приказ № 327</span>
          </h2>
          <p className="mt-1 text-xs text-slate-400">В связи с остатками на складе или сезонным периодом калькулятор автоматически произвёл эквивалентные замены</p>
        </div>
        <div className="flex gap-2">
          <Button size="sm" variant="secondary" onClick={onOpenReference}>Справочник норм замен</Button>
          {records.length > 4 && (
            <Button size="sm" variant="secondary" onClick={() => setExpanded((e) => !e)}>{expanded ? 'Свернуть' : `Все замены (${records.length})`}</Button>
          )}
        </div>
      </div>
      <ul className="mt-3 grid gap-2 md:grid-cols-2">
        {shown.map((r, i) => (
          <li key={i} className="rounded-xl border border-white/10 bg-white/[0.03] p-3 text-xs">
            <div className="flex flex-wrap items-center justify-between gap-2">
              <span className="font-semibold text-slate-200">День {r.dayIndex} ({ddmmyyyy(r.date)})</span>
              <span className={`rounded-full px-2 py-0.5 text-[11px] font-semibold ${r.reason === 'seasonal_dried' ? 'bg-sky-500/15 text-sky-200' : 'bg-rose-500/15 text-rose-200'}`}>
                {r.reason === 'seasonal_dried' ? 'Безовощной период' : 'Дефицит на складе'}
              </span>
            </div>
            <div className="mt-1.5 flex flex-wrap items-center gap-1.5 text-sm">
              <span className="text-white">{r.fromProductName} <b>{substitutionAmount(r.fromAmount, r.fromUnit)}</b></span>
              <ArrowRight size={13} className="text-slate-400" />
              <span className="text-teal-200">{r.toProductName} <b>{substitutionAmount(r.toAmount, r.toUnit)}</b></span>
            </div>
            <p className="mt-1 text-slate-400">Норма пересчета: {r.ratioDescription}</p>
          </li>
        ))}
      </ul>
      {!expanded && records.length > 4 && <p className="mt-2 text-xs text-slate-500">+ еще {records.length - 4} замен...</p>}
    </Panel>
  );
}

export function WarningsPanel({ warnings }: { warnings: readonly GenerationWarning[] }) {
  const [expanded, setExpanded] = useState(false);
  const [showNotStocked, setShowNotStocked] = useState(false);
  const { main, exhaustionCount, notStocked } = splitWarnings(warnings);
  if (main.length === 0 && notStocked.length === 0) return null;
  const shown = expanded ? main : main.slice(0, 4);
  return (
    <Panel testId="mealplan-warnings" tone={exhaustionCount > 0 ? 'alert' : 'plain'}>
      {main.length > 0 && (
        <>
          <h2 className="flex items-center gap-2 text-base font-bold text-white">
            <AlertTriangle size={18} className={exhaustionCount > 0 ? 'text-rose-300' : 'text-amber-300'} />
            {exhaustionCount > 0 ? `🚨 Заканчиваются запасы на складе (${main.length})` : `Предупреждения калькулятора (${main.length})`}
          </h2>
          <p className="mt-1 text-xs text-slate-400">
            {exhaustionCount > 0
              ? 'Позиции, которые числились в ТЫЛ-15, но запаса не хватит до конца недели. Требуется заявка на склад.'
              : 'Проверьте график списания и обеспеченность блюд.'}
          </p>
          <ul className="mt-3 flex flex-col gap-1.5 text-xs">
            {shown.map((w, i) => (
              <li key={i} className={`rounded-lg px-3 py-2 ${w.isExhaustion ? 'bg-rose-500/10 text-rose-100' : 'bg-amber-500/[0.08] text-amber-100'}`}>{w.message}</li>
            ))}
          </ul>
          {main.length > 4 && (
            <div className="mt-2 flex items-center gap-3">
              {!expanded && <span className="text-xs text-slate-500">+ еще {main.length - 4} предупреждений...</span>}
              <Button size="sm" variant="ghost" onClick={() => setExpanded((e) => !e)}>{expanded ? 'Свернуть список' : `Развернуть все (${main.length})`}</Button>
            </div>
          )}
        </>
      )}
      {notStocked.length > 0 && (
        <div className="mt-4 rounded-xl border border-white/10 bg-white/[0.02] p-3">
          <div className="flex flex-wrap items-center justify-between gap-2">
            <span className="text-sm font-semibold text-slate-200">
              Специфические позиции норм, не числящиеся в ТЫЛ-15 ({notStocked.length}){' '}
              <span className="text-xs font-normal text-slate-400">(сыр, колбаса и др. отсутствовали на складе изначально)</span>
            </span>
            <Button size="sm" variant="ghost" onClick={() => setShowNotStocked((s) => !s)}>{showNotStocked ? 'Скрыть список' : `Показать (${notStocked.length})`}</Button>
          </div>
          {showNotStocked && (
            <ul className="mt-2 flex flex-col gap-1 text-xs text-slate-300">{notStocked.map((w, i) => <li key={i}>{w.message}</li>)}</ul>
          )}
        </div>
      )}
    </Panel>
  );
}

const STATUS_CARDS: ReadonlyArray<{ status: SufficiencyStatus; title: string; note: (n: number) => string; tone: string }> = [
  { status: 'stock_exhaustion', title: '🚨 Заканчивается склад', note: (n) => (n === 0 ? 'Складских запасов хватает до конца недели' : 'Было в ТЫЛ-15, но запаса не хватит (нужна заявка)'), tone: 'border-rose-400/40 text-rose-100' },
  { status: 'perishable_delivery_needed', title: '🥛 Скоропорт к завозу', note: () => 'Молоко, творог, яйца, хлеб — регулярный завоз 2-3 раза в неделю', tone: 'border-sky-400/40 text-sky-100' },
  { status: 'sufficient', title: '🟢 В наличии (склад)', note: () => 'Остаток из ТЫЛ-15 полностью перекрывает 7 дней', tone: 'border-emerald-400/40 text-emerald-100' },
  { status: 'not_stocked', title: '⚪ Не числится в ТЫЛ-15', note: () => 'Спецпозиции норм с остатком 0 кг (сыр, колбаса и др.)', tone: 'border-white/20 text-slate-200' },
];

function statusText(r: SufficiencyRow): string {
  const amount = sufficiencyAmount(Math.abs(r.balance), r.unit);
  switch (r.status) {
    case 'sufficient': return '🟢 Достаточно на складе';
    case 'perishable_delivery_needed': return `🥛 К плановому завозу: ${amount}`;
    case 'stock_exhaustion': return `🚨 Закончится на складе (дефицит: ${amount})`;
    default: return '⚪ Не числится в ТЫЛ-15 (0 кг)';
  }
}

export function SufficiencyPanel({ rows }: { rows: readonly SufficiencyRow[] }) {
  const [open, setOpen] = useState(false);
  const [filter, setFilter] = useState<SufficiencyStatus | null>(null);
  if (rows.length === 0) return null;
  const counts = countByStatus(rows);
  const shown = filter ? rows.filter((r) => r.status === filter) : rows;
  return (
    <Panel testId="mealplan-sufficiency">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 className="flex flex-wrap items-center gap-2 text-base font-bold text-white">
            <ClipboardList size={18} className="text-amber-300" />Контроль обеспеченности продуктами на неделю
            <span className="rounded-full bg-white/10 px-2 py-0.5 text-xs font-semibold text-slate-300">{rows.length} позиций</span>
          </h2>
          <p className="mt-1 text-xs text-slate-400">Сравнение общей потребности на неделю со складом ТЫЛ-15. Скоропорт (молоко, творог, яйца) вынесен отдельно с расчетом регулярного завоза.</p>
        </div>
        <Button size="sm" variant="secondary" onClick={() => setOpen((o) => !o)}>{open ? 'Свернуть ведомость' : 'Развернуть ведомость'}</Button>
      </div>
      <div className="mt-3 grid gap-2 sm:grid-cols-2 xl:grid-cols-4">
        {STATUS_CARDS.map((c) => (
          <button
            key={c.status}
            type="button"
            aria-pressed={filter === c.status}
            data-status={c.status}
            onClick={() => { setFilter((f) => (f === c.status ? null : c.status)); setOpen(true); }}
            className={`rounded-xl border bg-white/[0.03] p-3 text-left ${c.tone} ${filter === c.status ? 'ring-2 ring-amber-300/50' : ''}`}
          >
            <span className="block text-xs font-semibold">{c.title}</span>
            <span className="block text-2xl font-bold">{counts[c.status]}</span>
            <span className="block text-[11px] text-slate-400">{c.note(counts[c.status])}</span>
          </button>
        ))}
      </div>
      {open && (
        <div className="mt-3 overflow-x-auto">
          <table className="w-full text-left text-xs" data-testid="mealplan-sufficiency-table">
            <thead className="text-slate-400">
              <tr><th className="py-1.5 pr-3">Продукт</th><th className="pr-3">Потребность (7 дней)</th><th className="pr-3">Склад (ТЫЛ-15)</th><th className="pr-3">Баланс</th><th>Статус / Обеспечение</th></tr>
            </thead>
            <tbody>
              {shown.map((r) => (
                <tr key={r.productId} className="border-t border-white/5 text-slate-200" data-product={r.productName}>
                  <td className="py-1.5 pr-3">{r.productName}</td>
                  <td className="pr-3">{sufficiencyAmount(r.totalWeeklyDemand, r.unit)}</td>
                  <td className="pr-3">
                    {sufficiencyAmount(r.initialStock, r.unit)}
                    {r.weeklyDeliveries > 0 && <span className="text-teal-300"> + поставки {sufficiencyAmount(r.weeklyDeliveries, r.unit)}</span>}
                  </td>
                  <td className={`pr-3 font-semibold ${r.balance < 0 ? 'text-rose-300' : 'text-emerald-300'}`}>{r.balance >= 0 ? '+' : '−'}{sufficiencyAmount(Math.abs(r.balance), r.unit)}</td>
                  <td>{statusText(r)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </Panel>
  );
}

const END_TEXT: Record<EndStockRow['state'], string> = {
  sufficient: 'Достаточно на складе',
  perishable: 'Скоропорт: плановый завоз на неделе',
  exhausted: 'Закончится на складе (было в ТЫЛ-15)',
  delivered_exhausted: 'Закончится на складе (поставок недели не хватит)',
  not_stocked: 'Не числится в ТЫЛ-15 (0 кг)',
};

export function EndStockPanel({ rows }: { rows: readonly EndStockRow[] }) {
  if (rows.length === 0) return null;
  return (
    <Panel testId="mealplan-end-stock">
      <h2 className="flex items-center gap-2 text-base font-bold text-white"><PackageCheck size={18} className="text-amber-300" />Остаток на конец недели</h2>
      <ul className="mt-3 grid gap-1 text-xs sm:grid-cols-2 xl:grid-cols-3">
        {rows.map((r) => (
          <li key={r.productId} className="flex items-center justify-between gap-2 rounded-lg bg-white/[0.03] px-2.5 py-1.5" data-end-stock={r.name}>
            <span className="min-w-0">
              <span className="block truncate text-slate-200" title={r.name}>{r.name}</span>
              <span className={`block text-[11px] ${r.state === 'sufficient' ? 'text-slate-500' : r.state === 'perishable' ? 'text-sky-300' : 'text-rose-300'}`}>{END_TEXT[r.state]}</span>
            </span>
            <span className={`shrink-0 font-semibold ${r.end < 0 ? 'text-rose-200' : 'text-teal-200'}`}>
              {r.end < 0 ? `завоз ${endStockAmount(-r.end, r.unit)}` : endStockAmount(r.end, r.unit)}
            </span>
          </li>
        ))}
      </ul>
    </Panel>
  );
}
