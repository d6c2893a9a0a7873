// "Справочник норм и сроков носки": what each norm provides and for how long under each decree,
// in place of the decree texts themselves, which the program does not carry.

import { memo, useMemo, useState } from 'react';
import { BookOpen } from 'lucide-react';
import type { AllowanceEngine, DecreeKey } from '../../engine/types';
import { Select } from '../../shell/ui/Select';
import { Panel } from '../components/Panel';
import type { ClimateZone, Gender } from '../model/types';
import { buildNormsReference, DECREE_TITLES, wearCellText } from './normsReference';

export interface NormsReferenceProps {
  engine: AllowanceEngine;
  gender: Gender;
  climateZone: ClimateZone;
  /** The norm shown first: that of the calculation's last period. */
  initialNorm: number;
}

const DECREES: DecreeKey[] = ['720', '789', '150'];

export const NormsReference = memo(function NormsReference({ engine, gender, climateZone, initialNorm }: NormsReferenceProps) {
  const norms = gender === 'F' ? engine.NORMS_F : engine.NORMS_M;
  const [chosen, setChosen] = useState<number | null>(null);
  const norm = norms.some((n) => n.id === (chosen ?? initialNorm)) ? (chosen ?? initialNorm) : norms[0]!.id;
  // The panel starts folded: its table (six runs of the calculation) is built only once it is opened.
  return (
    <Panel title="Справочник норм и сроков носки" icon={<BookOpen size={18} className="text-indigo-300" />} foldable defaultOpen={false} testId="norms-reference">
      <p className="mb-3 text-sm text-slate-400">
        Сроки носки и цены взяты из каталога, по которому выполняется расчет: Постановления Правительства РФ № 720,
        № 789 и № 150. Сроки показаны для выбранной климатической зоны, для службы с оружием или в подразделении охраны — там,
        где они отличаются.
      </p>
      <Select
        containerClassName="mb-3 max-w-md"
        label="Норма снабжения"
        value={String(norm)}
        options={norms.map((n) => ({ value: String(n.id), label: n.name }))}
        onChange={(v) => setChosen(parseInt(v, 10))}
      />
      <NormsTable engine={engine} gender={gender} norm={norm} climateZone={climateZone} />
    </Panel>
  );
});

function NormsTable({ engine, gender, norm, climateZone }: { engine: AllowanceEngine; gender: Gender; norm: number; climateZone: ClimateZone }) {
  const rows = useMemo(() => buildNormsReference(engine, gender, norm, climateZone), [engine, gender, norm, climateZone]);
  return (
    <div className="overflow-x-auto">
      <table className="w-full min-w-[720px] text-sm" data-testid="norms-reference-table">
        <thead>
          <tr className="text-left text-xs text-slate-400">
            <th className="py-2 pr-2">Предмет</th>
            {DECREES.map((d) => <th key={d} className="py-2 pr-2">{DECREE_TITLES[d]}</th>)}
            <th className="py-2 text-right">Цена, ₽</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.id} className="border-t border-white/5">
              <td className="py-1.5 pr-2 text-slate-100">
                {row.name}
                <span className="block text-xs text-slate-500">{row.category}</span>
              </td>
              {DECREES.map((d) => <td key={d} className="py-1.5 pr-2 tabular-nums text-slate-300">{wearCellText(row, d)}</td>)}
              <td className="py-1.5 text-right tabular-nums text-slate-300">
                {row.noCompensation ? 'без компенсации' : engine.formatCurrency(row.price)}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
