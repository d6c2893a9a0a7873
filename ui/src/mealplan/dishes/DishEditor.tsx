// The dish editor dialog: name, type, the gross quantity of each ingredient per portion, and the live estimate of
// one portion. A failed save keeps the dialog and what was entered.
import { useMemo, useState } from 'react';
import { Plus, Save, Trash2 } from 'lucide-react';
import type { Dish, DishType, LossByProduct, MealPlanEngine, Product } from '../../engine/mealplan';
import { mealPlanCatalogue } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { Modal } from '../../shell/ui/Modal';
import { NumberInput } from '../../shell/ui/NumberInput';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import { formatQuantity } from '../norms/normRows';
import { DISH_TYPE_OPTIONS } from './dishTypes';
import { NutrientTiles } from './NutrientTiles';

interface Row {
  /** Keeps each row's inputs in place when a row above is removed. */
  key: number;
  productId: number;
  mass: number | null;
}

export interface DishEditorProps {
  engine: MealPlanEngine;
  dish: Dish | null;
  products: readonly Product[];
  productsById: ReadonlyMap<number, Product>;
  lossByProduct: LossByProduct;
  onClose: () => void;
  onSaved: () => void;
}

let nextRowKey = 1;

export function DishEditor({ engine, dish, products, productsById, lossByProduct, onClose, onSaved }: DishEditorProps) {
  const [name, setName] = useState(String(dish?.name ?? ''));
  const [type, setType] = useState<DishType>(dish?.type ?? 'viscous_porridge');
  const [rows, setRows] = useState<Row[]>(() =>
    (dish?.ingredients ?? []).map((r) => ({ key: nextRowKey++, productId: Number(r.productId), mass: Number(r.mass_brutto) || 0 })),
  );
  const [saving, setSaving] = useState(false);
  const [triedEmpty, setTriedEmpty] = useState(false);

  const productOptions = useMemo(() => {
    const options = products.map((p) => ({ value: String(p.id), label: String(p.name) }));
    // A row whose product was deleted keeps its key; it stays selectable so the row is not silently changed.
    for (const r of rows) {
      if (!productsById.has(r.productId) && !options.some((o) => o.value === String(r.productId))) {
        options.push({ value: String(r.productId), label: 'Неизвестно (продукт удален)' });
      }
    }
    return options;
  }, [products, productsById, rows]);

  const ingredients = rows.map((r) => ({ productId: r.productId, mass_brutto: Math.max(0, r.mass ?? 0) }));
  // Estimated again when an ingredient's product or mass changes, not for each new array of the same rows.
  const ingredientsKey = JSON.stringify(ingredients);
  const estimate = useMemo(
    () => engine.estimateDish(JSON.parse(ingredientsKey) as typeof ingredients, productsById, type, lossByProduct),
    [engine, ingredientsKey, productsById, type, lossByProduct],
  );

  const addRow = () => {
    const first = products[0];
    if (first?.id === undefined) return;
    setRows((rs) => [...rs, { key: nextRowKey++, productId: first.id!, mass: 0 }]);
  };
  const changeRow = (key: number, change: Partial<Row>) => setRows((rs) => rs.map((r) => (r.key === key ? { ...r, ...change } : r)));

  const save = async () => {
    if (name.trim() === '') { setTriedEmpty(true); return; }
    setSaving(true);
    try {
      const record = { name: name.trim(), type, ingredients };
      if (dish?.id !== undefined) await mealPlanCatalogue.updateDish(dish.id, record);
      else await mealPlanCatalogue.addDish(record);
      onSaved();
    } catch (err) {
      console.error('Failed to save dish:', err);
      await showAlert('Не удалось сохранить блюдо. Проверьте введенные данные и попробуйте еще раз.', { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      closeOnBackdrop={false}
      width="lg"
      title={dish?.id !== undefined ? 'Редактировать блюдо' : 'Новое блюдо'}
      testId="mealplan-dish-editor"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>Отмена</Button>
          <Button icon={<Save size={16} />} onClick={() => void save()} disabled={saving}>Сохранить</Button>
        </>
      }
    >
      <div className="flex flex-col gap-4">
        <div className="grid gap-3 sm:grid-cols-[1fr_14rem]">
          <TextInput
            label="Наименование блюда"
            required
            autoFocus
            placeholder="Например: Суп Полевой"
            value={name}
            onChange={(e) => { setName(e.target.value); setTriedEmpty(false); }}
            error={triedEmpty ? 'Укажите наименование блюда' : undefined}
          />
          <Select label="Тип блюда (для расчета выхода)" value={type} onChange={setType} options={DISH_TYPE_OPTIONS} />
        </div>

        <section className="rounded-xl border border-white/10">
          <div className="flex items-center justify-between gap-2 border-b border-white/5 px-4 py-2.5">
            <h3 className="text-sm font-semibold text-white">Ингредиенты (брутто)</h3>
            <Button size="sm" variant="secondary" icon={<Plus size={14} />} onClick={addRow} disabled={products.length === 0}> Добавить</Button>
          </div>
          {rows.length === 0 ? (
            <p className="px-4 py-6 text-center text-sm text-slate-400">Нет ингредиентов. Нажмите "Добавить".</p>
          ) : (
            <ul className="flex flex-col gap-2 p-3" data-testid="mealplan-dish-rows">
              {rows.map((row, i) => {
                const unit = productsById.get(row.productId)?.unit ?? 'г';
                return (
                  <li key={row.key} className="grid grid-cols-[1fr_7.5rem_2.5rem_2.25rem] items-center gap-2">
                    <Select
                      aria-label={`Продукт ${i + 1}`}
                      value={String(row.productId)}
                      onChange={(v) => changeRow(row.key, { productId: Number(v) })}
                      options={productOptions}
                    />
                    <NumberInput
                      aria-label={`Брутто ${i + 1}`}
                      placeholder="Брутто"
                      value={row.mass}
                      min={0}
                      step={0.01}
                      onChange={(v) => changeRow(row.key, { mass: v === null ? null : Math.max(0, v) })}
                    />
                    <span className="text-sm text-slate-400">{unit}</span>
                    <button
                      type="button"
                      aria-label="Удалить ингредиент"
                      title="Удалить ингредиент"
                      onClick={() => setRows((rs) => rs.filter((r) => r.key !== row.key))}
                      className="flex h-9 w-9 items-center justify-center rounded-lg text-slate-400 transition hover:bg-rose-500/15 hover:text-rose-300"
                    >
                      <Trash2 size={15} />
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </section>

        <section className="rounded-xl border border-amber-400/20 bg-amber-500/[0.06] p-4" data-testid="mealplan-dish-estimate">
          <h3 className="mb-3 text-sm font-semibold text-amber-100">Предварительный расчет (на 1 порцию)</h3>
          <NutrientTiles
            tiles={[
              ['Белки', formatQuantity(estimate.protein)],
              ['Жиры', formatQuantity(estimate.fat)],
              ['Углев.', formatQuantity(estimate.carb)],
              ['Ккал', formatQuantity(estimate.calories)],
              ['Выход (г)', formatQuantity(estimate.yield_weight)],
            ]}
          />
        </section>
      </div>
    </Modal>
  );
}
