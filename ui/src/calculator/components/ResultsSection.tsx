// "Итоговый расчет по предметам": the service timeline by decree and the summary statement.

import { memo } from 'react';
import type { AllowanceEngine, CalculationResult, DecreeKey } from '../../engine/types';
import type { DismissalGroup } from '../model/types';

const DECREE_STYLE: Record<DecreeKey, { label: string; className: string }> = {
  '720': { label: 'ПП 720', className: 'bg-slate-600/70' },
  '789': { label: 'ПП 789', className: 'bg-sky-700/80' },
  '150': { label: 'ПП 150', className: 'bg-indigo-600/80' },
};

const GROUP_BADGE: Record<string, string> = {
  A: 'Группа А (Льготное увольнение)',
  B: 'Группа Б (Отрицательные мотивы)',
};

const localDate = (d: Date) => d.toLocaleDateString('ru-RU');

export interface ResultsSectionProps {
  engine: AllowanceEngine;
  result: CalculationResult;
  group: DismissalGroup;
}

export const ResultsSection = memo(function ResultsSection({ engine, result, group }: ResultsSectionProps) {
  return (
    <section className="flex flex-col gap-4" data-testid="results-section">
      <h2 className="text-lg font-bold text-white">Итоговый расчет по предметам</h2>
      <Timeline engine={engine} result={result} />
      <SummaryStatement engine={engine} result={result} group={group} />
    </section>
  );
});

function Timeline({ engine, result }: { engine: AllowanceEngine; result: CalculationResult }) {
  const pieces = result.processedPeriods.map((p) => ({ p, months: engine.getRoundedMonths(p.start, p.end) }));
  const total = pieces.reduce((sum, x) => sum + x.months, 0) || 1;
  if (pieces.length === 0) return null;
  return (
    <div className="rounded-2xl border border-white/10 bg-[#0b1329]/80 p-5" data-testid="timeline">
      <h3 className="mb-3 text-sm font-bold text-slate-200">Визуальная хронология службы</h3>
      <div className="flex gap-1 overflow-hidden rounded-xl">
        {pieces.map(({ p, months }, i) => {
          const style = DECREE_STYLE[p.type];
          return (
            <div
              key={i}
              className={`${style.className} min-w-0 px-2 py-2 text-xs text-white`}
              style={{ width: `${Math.max(12, (months / total) * 100)}%` }}
              title={`${style.label} (Норма № ${p.norm})\nПериод: ${localDate(p.start)} — ${localDate(p.end)}\nПродолжительность: ${months} мес.`}
            >
              <span className="block truncate font-bold">{style.label}</span>
              <span className="block truncate">{months} мес. (Норма {p.norm})</span>
            </div>
          );
        })}
      </div>
      <div className="mt-2 flex justify-between text-xs text-slate-400">
        <span>{localDate(pieces[0]!.p.start)}</span>
        <span>{localDate(pieces[pieces.length - 1]!.p.end)}</span>
      </div>
    </div>
  );
}

function SummaryStatement({ engine, result, group }: ResultsSectionProps) {
  const sum = (pick: (r: CalculationResult['results'][number]) => number) => result.results.reduce((s, r) => s + pick(r), 0);
  const earned = sum((r) => r.earnedMoney);
  const issued = sum((r) => r.issuedMoney);
  const ded = sum((r) => r.ded);
  const balance = sum((r) => r.comp) - ded;
  const fmt = engine.formatCurrency;
  return (
    <div className="rounded-2xl border border-white/10 bg-[#0b1329]/80 p-5" data-testid="summary-statement">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h3 className="text-sm font-bold text-slate-200">Сводная ведомость расчетов</h3>
          <p className="text-xs text-slate-500">Обобщенные финансовые показатели по вашему расчету</p>
        </div>
        <span className="rounded-full bg-indigo-500/20 px-3 py-1 text-xs font-semibold text-indigo-200" data-testid="group-badge">
          {GROUP_BADGE[group] ?? 'Группа В (Смешанное / Пропорциональное)'}
        </span>
      </div>
      {result.results.length === 0 ? (
        <div className="mt-4 text-sm text-slate-400">
          <p>Заполните периоды службы и складской журнал (выданное) для отображения расчетов.</p>
          <p className="text-xs text-slate-500">Здесь появится подробная интерактивная справка-обоснование.</p>
        </div>
      ) : (
        <div className="mt-4 grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
          <Figure title="Положено за службу" value={fmt(earned)} caption="Начислено по выслуге" tone="text-emerald-200" />
          <Figure title="Выдано вещами" value={fmt(issued)} caption="Получено со склада" tone="text-sky-200" />
          <Figure
            title="Амортизация (износ)"
            value={ded === 0 ? fmt(0) : `-${fmt(ded)}`}
            caption={group === 'A' ? 'Списано (прощено)' : 'Удерживается при увольнении'}
            tone="text-rose-200"
          />
          <Figure
            title="Итоговый баланс"
            value={balance >= 0 ? `+${fmt(balance)}` : fmt(balance)}
            caption={balance >= 0 ? 'К выплате (вам положено)' : 'К удержанию (вы должны)'}
            tone={balance >= 0 ? 'text-emerald-100' : 'text-rose-100'}
            testId="statement-balance"
          />
        </div>
      )}
    </div>
  );
}

function Figure({ title, value, caption, tone, testId }: { title: string; value: string; caption: string; tone: string; testId?: string }) {
  return (
    <div className="rounded-xl border border-white/5 bg-black/20 p-3">
      <p className="text-xs text-slate-400">{title}</p>
      <p className={`mt-1 text-lg font-bold tabular-nums ${tone}`} data-testid={testId}>{value}</p>
      <p className="text-xs text-slate-500">{caption}</p>
    </div>
  );
}
