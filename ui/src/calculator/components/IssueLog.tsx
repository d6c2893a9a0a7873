// "Журнал выдачи со склада": per category, the items with what was earned, what was issued, the
// accounting price and the deduction.

import { memo, useState } from 'react';
import { CircleHelp, PackageOpen } from 'lucide-react';
import type { Item, ItemResult } from '../../engine/types';
import { NumberInput } from '../../shell/ui/NumberInput';
import { displayItemName } from '../model/activeItems';
import type { DismissalGroup, PeriodInput, QuantityMap } from '../model/types';
import { Panel } from './Panel';

export interface IssueLogProps {
  groups: [string, Item[]][];
  results: ReadonlyMap<string, ItemResult>;
  periods: readonly PeriodInput[];
  group: DismissalGroup;
  itemTotals: QuantityMap;
  customPrices: QuantityMap;
  disabled: boolean;
  /** The most pieces the calculation counts for one item. */
  maxIssued: number;
  onIssued: (itemId: string, value: number | null) => void;
  onPrice: (itemId: string, value: number | null) => void;
  onDetail: (itemId: string) => void;
}

export function IssueLog(props: IssueLogProps) {
  const { groups } = props;
  return (
    <Panel title="Журнал выдачи со склада" icon={<PackageOpen size={18} className="text-indigo-300" />} testId="issue-log">
      {groups.length === 0 ? (
        <p className="text-sm text-slate-500">Выберите норму в периодах службы, чтобы появился список предметов.</p>
      ) : (
        <div className="flex flex-col gap-6">
          {groups.map(([category, items]) => (
            <div key={category}>
              <h3 className="mb-2 text-sm font-bold uppercase tracking-wide text-indigo-200">{category}</h3>
              <div className="overflow-x-auto">
                <table className="w-full min-w-[720px] text-sm">
                  <thead>
                    <tr className="text-left text-xs text-slate-400">
                      <th className="py-2 pr-2 font-semibold">Предмет</th>
                      <th className="w-24 py-2 pr-2 text-right font-semibold">Положено</th>
                      <th className="w-32 py-2 pr-2 font-semibold">Всего выдано</th>
                      <th className="w-36 py-2 pr-2 font-semibold">Цена бух. (₽)</th>
                      <th className="w-40 py-2 text-right font-semibold">Сумма удержания</th>
                    </tr>
                  </thead>
                  <tbody>
                    {items.map((item) => (
                      <IssueRow
                        key={item.id}
                        item={item}
                        {...rowFigures(props.results.get(item.id))}
                        name={displayItemName(item.name, props.periods)}
                        group={props.group}
                        issued={props.itemTotals[item.id]}
                        price={props.customPrices[item.id]}
                        disabled={props.disabled}
                        maxIssued={props.maxIssued}
                        onIssued={props.onIssued}
                        onPrice={props.onPrice}
                        onDetail={props.onDetail}
                      />
                    ))}
                  </tbody>
                </table>
              </div>
            </div>
          ))}
        </div>
      )}
    </Panel>
  );
}

/** The few figures a row shows, as plain values, so that unchanged rows skip re-rendering. */
function rowFigures(result: ItemResult | undefined) {
  return {
    hasResult: !!result,
    earnedQty: result?.earnedQty ?? 0,
    amortMoney: result?.amortMoney ?? 0,
    monthsLeft: result ? result.deductionLines.reduce((sum, l) => sum + l.monthsLeft, 0) : 0,
  };
}

interface IssueRowProps {
  item: Item;
  hasResult: boolean;
  earnedQty: number;
  amortMoney: number;
  monthsLeft: number;
  name: string;
  group: DismissalGroup;
  issued: number | '' | undefined;
  price: number | '' | undefined;
  disabled: boolean;
  maxIssued: number;
  onIssued: (itemId: string, value: number | null) => void;
  onPrice: (itemId: string, value: number | null) => void;
  onDetail: (itemId: string) => void;
}

const IssueRow = memo(function IssueRow({
  item, hasResult, earnedQty, amortMoney, monthsLeft, name, group, issued, price, disabled, maxIssued, onIssued, onPrice, onDetail,
}: IssueRowProps) {
  const deducts = hasResult && amortMoney > 0 && group !== 'A';
  const [bounded, setBounded] = useState(false);
  // A count stored before the bound existed is shown as the calculation counts it.
  const shownIssued = issued === '' || issued === undefined ? null : Math.min(issued, maxIssued);
  return (
    <tr className="border-t border-white/5 align-top" data-testid={`item-${item.id}`}>
      <td className="py-2 pr-2">
        <div className="flex items-start gap-1.5">
          <span className="text-slate-100">{name}</span>
          {hasResult && (
            <button
              type="button"
              title="Посмотреть детализированный расчет по этому предмету"
              aria-label={`Детализированный расчет: ${name}`}
              onClick={() => onDetail(item.id)}
              className="shrink-0 rounded-md p-0.5 text-indigo-300 transition hover:bg-white/10 hover:text-white"
            >
              <CircleHelp size={15} />
            </button>
          )}
        </div>
        {item.id.includes('belie_natelnoe') && <p className="mt-1 text-xs text-slate-500">* 1 комплект = 2 футболкам (или 2 компл. маек и трусов)</p>}
        {item.id.includes('rubashka') && <p className="mt-1 text-xs text-slate-500">* Сюда плюсуются белые и с коротким рукавом</p>}
      </td>
      <td className="py-2 pr-2 text-right tabular-nums text-slate-200" data-testid="earned">{hasResult ? earnedQty.toFixed(2) : '0.00'}</td>
      <td className="py-2 pr-2">
        <NumberInput
          aria-label={`Всего выдано: ${name}`}
          value={shownIssued}
          decimals={0}
          min={0}
          max={maxIssued}
          step={1}
          clampToMax
          onClamped={() => setBounded(true)}
          placeholder="0"
          disabled={disabled}
          onChange={(v) => {
            if (v === null || v < maxIssued) setBounded(false);
            onIssued(item.id, v);
          }}
        />
        {bounded && <p className="mt-1 text-xs text-amber-300" role="status">Не более {maxIssued} шт.</p>}
      </td>
      <td className="py-2 pr-2">
        <div title={deducts ? 'Закупочная цена предмета по накладной / из бухгалтерии' : 'Удержание по этому предмету не начисляется'}>
          <NumberInput
            aria-label={`Цена бух.: ${name}`}
            value={price === '' || price === undefined ? null : price}
            min={0}
            step={1}
            placeholder={deducts ? (item.price ? String(Math.round(item.price)) : 'Цена') : '—'}
            disabled={disabled || !deducts}
            onChange={(v) => onPrice(item.id, v)}
          />
        </div>
      </td>
      <td className="py-2 text-right tabular-nums" data-testid="deduction">
        {deducts ? (
          <>
            <span className="font-semibold text-rose-200">{amortMoney.toFixed(2)} ₽</span>
            <span className="block text-xs text-slate-500">недонос {monthsLeft} мес.</span>
          </>
        ) : (
          <span className="text-slate-600">—</span>
        )}
      </td>
    </tr>
  );
});
