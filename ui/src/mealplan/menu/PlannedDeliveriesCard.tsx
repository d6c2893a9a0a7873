// "Планируемые поставки на неделю": deliveries the generation counts on. Weight and volume are entered in
// kilograms (litres), pieces in pieces; the rows live on the screen until the week is saved.
import { Plus, Trash2, Truck } from 'lucide-react';
import type { PlannedDelivery, Product } from '../../engine/mealplan';
import { deliveryEntryFromQuantity, deliveryEntryUnit, deliveryQuantityFromEntry, newPlannedDelivery } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { DateField } from '../../shell/ui/DateField';
import { NumberInput } from '../../shell/ui/NumberInput';
import { Select } from '../../shell/ui/Select';
import { SetupCard } from './setupCards';

export interface PlannedDeliveriesCardProps {
  startDate: string;
  products: readonly Product[];
  deliveries: readonly PlannedDelivery[];
  onChange: (next: PlannedDelivery[]) => void;
}

const ENTRY_LABEL = { кг: 'Количество (кг)', л: 'Количество (л)', шт: 'Количество (шт)' } as const;

export function PlannedDeliveriesCard({ startDate, products, deliveries, onChange }: PlannedDeliveriesCardProps) {
  const byId = new Map(products.map((p) => [p.id, p]));
  const options = products.filter((p) => p.id !== undefined).map((p) => ({ value: String(p.id), label: p.name }));
  const replace = (index: number, row: PlannedDelivery) => onChange(deliveries.map((d, i) => (i === index ? row : d)));

  const add = () => {
    const row = newPlannedDelivery(products, startDate);
    if (row) onChange([...deliveries, row]);
  };
  // A product change keeps the figure the user typed in its entry unit (50 kg of potato -> 50 eggs, not 50 000).
  const changeProduct = (index: number, id: number) => {
    const row = deliveries[index];
    const entered = deliveryEntryFromQuantity(byId.get(row.productId), row.quantity_grams);
    replace(index, { ...row, productId: id, quantity_grams: deliveryQuantityFromEntry(byId.get(id), entered) });
  };

  return (
    <SetupCard icon={<Truck size={18} className="text-amber-300" />} title="Планируемые поставки на неделю" testId="mealplan-deliveries">
      {deliveries.length === 0 ? (
        <p className="text-xs text-slate-400">Поставок на эту неделю не запланировано. Все расчеты будут опираться только на текущие остатки.</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {deliveries.map((d, i) => {
            const product = byId.get(d.productId);
            const unit = deliveryEntryUnit(product);
            return (
              // The product's name gets a line of its own: beside the date and the quantity, in a card half the
              // window wide, the select kept two letters of it.
              <li key={i} className="grid items-end gap-2 rounded-xl border border-white/10 bg-white/[0.03] p-2.5 sm:grid-cols-[minmax(10rem,1fr)_9rem_auto]" data-delivery-row={i}>
                <div className="sm:col-span-3">
                  <Select label="Продукт" value={String(d.productId)} options={options} onChange={(v) => changeProduct(i, Number(v))} />
                </div>
                <DateField label="Дата поставки" value={d.date} onChange={(date) => replace(i, { ...d, date })} />
                <NumberInput
                  label={ENTRY_LABEL[unit]}
                  value={deliveryEntryFromQuantity(product, d.quantity_grams)}
                  min={1}
                  step={1}
                  decimals={unit === 'шт' ? 0 : 3}
                  onChange={(v) => replace(i, { ...d, quantity_grams: deliveryQuantityFromEntry(product, Math.max(1, v ?? 1)) })}
                />
                <Button variant="ghost" size="md" aria-label="Удалить поставку" icon={<Trash2 size={15} />} onClick={() => onChange(deliveries.filter((_, j) => j !== i))} />
              </li>
            );
          })}
        </ul>
      )}
      <Button className="mt-3" size="sm" variant="secondary" icon={<Plus size={14} />} onClick={add} disabled={products.length === 0}>
        Добавить поставку
      </Button>
    </SetupCard>
  );
}
