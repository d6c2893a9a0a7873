// The three summary cards at the top: compensation, deduction and the final balance.

import type { Ref } from 'react';
import { Eye, FileSpreadsheet, Printer } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import type { FormKey } from '../documents/forms/formInput';

export interface SummaryCardsProps {
  locked: boolean;
  /** The calculation failed: no amount is shown at all. */
  failed: boolean;
  totalComp: number;
  totalDed: number;
  finalBalance: number;
  formatCurrency: (amount: number) => string;
  onExport: (key: FormKey) => void;
  onPrint: (key: FormKey) => void;
  onPreview: () => void;
  cardsRef: Ref<HTMLDivElement>;
}

function Waiting() {
  return <p className="mt-3 text-xs text-slate-500"> Ожидает расчета</p>;
}

export function SummaryCards({ locked, failed, totalComp, totalDed, finalBalance, formatCurrency, onExport, onPrint, onPreview, cardsRef }: SummaryCardsProps) {
  const shown = (amount: number) => (failed ? 'Ошибка расчета' : formatCurrency(locked ? amount : 0));
  const positive = failed || !locked || finalBalance >= 0;
  const formButtons = (key: FormKey) => (
    <div className="mt-3 flex flex-wrap gap-2">
      <Button size="sm" variant="secondary" icon={<FileSpreadsheet size={14} />} onClick={() => onExport(key)}>Excel</Button>
      <Button size="sm" variant="secondary" icon={<Printer size={14} />} onClick={() => onPrint(key)}>Печать / PDF</Button>
    </div>
  );
  return (
    <div ref={cardsRef} className="grid scroll-mt-24 gap-4 md:grid-cols-3" data-testid="summary-cards">
      <div className="rounded-2xl border border-emerald-500/20 bg-emerald-950/20 p-5">
        <p className="text-xs font-semibold uppercase tracking-wide text-emerald-300">Положено компенсации</p>
        <p className="mt-2 text-2xl font-bold tabular-nums text-white" data-testid="total-comp">{shown(totalComp)}</p>
        {locked ? formButtons('comp') : <Waiting />}
      </div>
      <div className="rounded-2xl border border-rose-500/20 bg-rose-950/20 p-5">
        <p className="text-xs font-semibold uppercase tracking-wide text-rose-300">Подлежит удержанию</p>
        <p className="mt-2 text-2xl font-bold tabular-nums text-white" data-testid="total-ded">{shown(totalDed)}</p>
        {locked ? formButtons('ded') : <Waiting />}
      </div>
      <div className="rounded-2xl border border-indigo-500/30 bg-indigo-950/30 p-5">
        <div className="flex items-center justify-between gap-2">
          <p className="text-xs font-semibold uppercase tracking-wide text-indigo-300">Итоговый баланс</p>
          <span
            className={`rounded-full px-2 py-0.5 text-xs font-semibold ${positive ? 'bg-emerald-500/20 text-emerald-200' : 'bg-rose-500/20 text-rose-200'}`}
            data-testid="balance-badge"
          >
            {positive ? 'К выплате' : 'К удержанию'}
          </span>
        </div>
        <p className="mt-2 text-2xl font-bold tabular-nums text-white" data-testid="total-balance">{shown(Math.abs(finalBalance))}</p>
        {locked ? (
          <div className="mt-3">
            <Button size="sm" icon={<Eye size={14} />} onClick={onPreview}>Посмотреть бланк</Button>
          </div>
        ) : (
          <Waiting />
        )}
      </div>
    </div>
  );
}
