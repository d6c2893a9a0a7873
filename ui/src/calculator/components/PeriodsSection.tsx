// "Периоды службы": one card per period, the warnings about the dates, the service length and the add button.

import { memo, useMemo, useState } from 'react';
import { CalendarRange, Plus, Trash2, TriangleAlert } from 'lucide-react';
import type { AllowanceEngine, NormEntry } from '../../engine/types';
import { Button } from '../../shell/ui/Button';
import { Checkbox } from '../../shell/ui/Checkbox';
import { DateField } from '../../shell/ui/DateField';
import { showAlert } from '../../shell/ui/dialogs';
import { Select } from '../../shell/ui/Select';
import { pluralForm, serviceLengthText } from '../documents/russianWords';
import { MAX_PERIODS, findOverlaps, invalidPeriods, totalServiceMonths } from '../model/periods';
import type { Gender, PeriodInput } from '../model/types';
import { Panel } from './Panel';

export const NORM6_ALERT =
  'Внимание: Норма № 6 (стажировка) введена Постановлением Правительства РФ № 150 и действует только с 10 февраля 2021 года. В выбранный вами период до 10.02.2021 данная норма не применялась.';
const NORM6_SUBLABEL = 'Действует только с 10.02.2021 (ПП № 150)';

/** The text inside the first pair of parentheses of a norm's name ("Полковники"). */
export function shortNormName(name: string): string {
  const m = /\(([^)]*)\)/.exec(name);
  return m ? m[1]! : '';
}

export interface PeriodsSectionProps {
  engine: AllowanceEngine;
  periods: PeriodInput[];
  gender: Gender;
  onUpdate: (id: number, patch: Partial<PeriodInput>) => void;
  onAdd: () => void;
  onDelete: (id: number) => void;
}

/** Periods drawn at once; the rest of a longer list appears on request. */
export const SHOWN_PERIODS = 50;

export const PeriodsSection = memo(function PeriodsSection({ engine, periods, gender, onUpdate, onAdd, onDelete }: PeriodsSectionProps) {
  const norms = gender === 'F' ? engine.NORMS_F : engine.NORMS_M;
  const months = useMemo(() => totalServiceMonths(periods, engine.parseDate, engine.getRoundedMonths), [periods, engine]);
  const overlaps = useMemo(() => findOverlaps(periods, engine.parseDate), [periods, engine]);
  const invalid = useMemo(() => new Set(invalidPeriods(periods, engine.parseDate)), [periods, engine]);
  const maxYear = new Date().getFullYear() + 5;
  // A stored draft may hold hundreds of periods; drawing them all would hold the screen for seconds.
  const [showAll, setShowAll] = useState(false);
  const shown = showAll || periods.length <= SHOWN_PERIODS ? periods : periods.slice(0, SHOWN_PERIODS);

  return (
    <Panel title="Периоды службы" icon={<CalendarRange size={18} className="text-indigo-300" />} testId="periods-section">
      <div className="flex flex-col gap-4">
        {shown.map((period, index) => (
          <PeriodCard
            key={period.id}
            engine={engine}
            period={period}
            position={index + 1}
            norms={norms}
            gender={gender}
            canDelete={periods.length > 1}
            invalid={invalid.has(index + 1)}
            maxDate={`${maxYear}-12-31`}
            onUpdate={onUpdate}
            onDelete={onDelete}
          />
        ))}
      </div>
      {shown.length < periods.length && (
        <div className="mt-3 flex flex-wrap items-center gap-3 text-sm text-slate-300" data-testid="periods-hidden">
          Показаны первые {SHOWN_PERIODS} периодов из {periods.length}.
          <Button variant="secondary" onClick={() => setShowAll(true)}>Показать все периоды</Button>
        </div>
      )}
      {overlaps.count > 0 && (
        <div className="mt-4 rounded-xl border border-amber-400/40 bg-amber-950/30 p-4 text-sm text-amber-100" role="alert" data-testid="overlap-warning">
          <p className="flex items-center gap-2 font-semibold">
            <TriangleAlert size={16} /> Периоды службы пересекаются
          </p>
          <ul className="mt-2 list-disc pl-6">
            {overlaps.pairs.map(([a, b]) => (
              <li key={`${a}-${b}`}>Период {a} и период {b} пересекаются по датам</li>
            ))}
          </ul>
          {overlaps.count > overlaps.pairs.length && (
            <p className="mt-1">И еще {overlaps.count - overlaps.pairs.length} {pluralForm(overlaps.count - overlaps.pairs.length, ['период пересекается', 'периода пересекаются', 'периодов пересекаются'])} с другими.</p>
          )}
          <p className="mt-2 text-amber-200/80">
            Каждый период начисляется отдельно, поэтому общие месяцы будут посчитаны дважды. Исправьте даты, если это не
            было задумано.
          </p>
        </div>
      )}
      <div className="mt-4 flex flex-wrap items-center justify-between gap-3">
        <p className="text-sm text-slate-300" data-testid="service-length">
          Выслуга: <span className="font-semibold text-white">{serviceLengthText(months)}</span>
        </p>
        {periods.length < MAX_PERIODS ? (
          <Button variant="secondary" icon={<Plus size={16} />} onClick={onAdd}> Добавить период службы</Button>
        ) : (
          <p className="text-sm text-amber-200">Расчет вмещает не более {MAX_PERIODS} периодов службы.</p>
        )}
      </div>
    </Panel>
  );
});

interface PeriodCardProps {
  engine: AllowanceEngine;
  period: PeriodInput;
  position: number;
  norms: readonly NormEntry[];
  gender: Gender;
  canDelete: boolean;
  invalid: boolean;
  maxDate: string;
  onUpdate: (id: number, patch: Partial<PeriodInput>) => void;
  onDelete: (id: number) => void;
}

// Memoised: editing one period of a long list redraws that card only.
const PeriodCard = memo(function PeriodCard({ engine, period, position, norms, gender, canDelete, invalid, maxDate, onUpdate: onUpdateById, onDelete: onDeleteById }: PeriodCardProps) {
  const onUpdate = (patch: Partial<PeriodInput>) => onUpdateById(period.id, patch);
  const onDelete = () => onDeleteById(period.id);
  const end = engine.parseDate(period.end);
  const endsBeforeSplit = !!end && end.getTime() < engine.SPLIT_DATE.getTime();
  const norm = norms.find((n) => n.id === period.norm);
  const shortName = norm ? shortNormName(norm.name) : '';
  const options = norms.map((n) => ({
    value: String(n.id),
    label: n.id === 6 && endsBeforeSplit ? `${n.name} — ${NORM6_SUBLABEL}` : n.name,
    disabled: n.id === 6 && endsBeforeSplit,
  }));
  if (!norm) options.push({ value: String(period.norm), label: `Норма № ${period.norm} (не предусмотрена для выбранного пола)`, disabled: true });

  const chooseNorm = (value: string) => {
    const next = parseInt(value, 10);
    if (!Number.isInteger(next)) return;
    onUpdate({ norm: next });
    if (next === 6 && endsBeforeSplit) void showAlert(NORM6_ALERT);
  };

  return (
    <div className="rounded-xl border border-white/10 bg-black/20 p-4" data-testid={`period-${position}`}>
      <div className="mb-3 flex items-center justify-between">
        <h3 className="text-sm font-bold text-indigo-200">Период ({shortName || `№ ${position}`})</h3>
        {canDelete && (
          <button
            type="button"
            title="Удалить период"
            aria-label={`Удалить период ${position}`}
            onClick={onDelete}
            className="rounded-lg p-1.5 text-slate-400 transition hover:bg-rose-500/15 hover:text-rose-300"
          >
            <Trash2 size={16} />
          </button>
        )}
      </div>
      <div className="grid gap-3 md:grid-cols-3">
        <DateField label="Начало" aria-label={`Начало периода ${position}`} value={period.start} min="1960-01-01" max={maxDate} onChange={(start) => onUpdate({ start })} />
        <DateField label="Конец" aria-label={`Конец периода ${position}`} value={period.end} min="1960-01-01" max={maxDate} onChange={(end) => onUpdate({ end })} />
        <Select label="Норма" aria-label={`Норма периода ${position}`} value={String(period.norm)} options={options} onChange={chooseNorm} />
      </div>
      {invalid && (
        <p className="mt-2 text-xs text-rose-300" role="alert">
          Дата начала позже даты окончания или дата не читается — этот период не учитывается в расчете.
        </p>
      )}
      {period.norm === 6 && endsBeforeSplit && (
        <p className="mt-3 rounded-lg border border-amber-400/30 bg-amber-950/30 p-3 text-xs text-amber-100" data-testid="norm6-warning">
          ⚠️ <b>Внимание:</b> Норма № 6 (стажировка) утверждена Постановлением Правительства РФ № 150 и действует{' '}
          <b>только с 10 февраля 2021 года</b>. В выбранный вами период до 10.02.2021 данная норма законодательством не
          предусматривалась.
        </p>
      )}
      <div className="mt-3">
        <Checkbox
          checked={period.withWeapon === true}
          onChange={(checked) => onUpdate({ withWeapon: checked })}
          label="Служба с оружием / подразделение охраны"
        />
        {period.withWeapon ? (
          <div className="mt-2 space-y-1 text-xs text-slate-300">
            <p>🎯 Срок носки ремня поясного сокращен до <b>6 лет</b> (вместо 10 лет)</p>
            {gender === 'F' && <p>🛡️ Включено начисление <b>плащ-накидки</b> (сноска 15 к Норме 4)</p>}
          </div>
        ) : (
          gender === 'F' && <p className="mt-2 text-xs text-slate-500">* Плащ-накидка женщинам положена только в подразделениях охраны</p>
        )}
      </div>
    </div>
  );
});
