// The product editor dialog: name, unit, nutrients per 100 and the cooking-yield multipliers. Empty or unreadable
// nutrients are saved as 0 and yields as 1; a failed save keeps the dialog and what was typed.
import { useState } from 'react';
import { Save } from 'lucide-react';
import type { Product, ProductUnit } from '../../engine/mealplan';
import { mealPlanCatalogue } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { Modal } from '../../shell/ui/Modal';
import { NumberInput } from '../../shell/ui/NumberInput';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';

const UNIT_OPTIONS: ReadonlyArray<{ value: ProductUnit; label: string }> = [
  { value: 'г', label: 'Граммы (г)' },
  { value: 'мл', label: 'Миллилитры (мл)' },
  { value: 'шт', label: 'Штуки (шт)' },
];

interface Draft {
  name: string;
  unit: ProductUnit;
  protein: number | null;
  fat: number | null;
  carb: number | null;
  viscous: number | null;
  loose: number | null;
  soup: number | null;
}

const num = (v: unknown, fallback: number) => (typeof v === 'number' && Number.isFinite(v) ? v : Number(v) || fallback);

function draftOf(p: Product | null): Draft {
  if (!p) return { name: '', unit: 'г', protein: 0, fat: 0, carb: 0, viscous: 1, loose: 1, soup: 1 };
  return {
    name: String(p.name ?? ''),
    unit: (['г', 'мл', 'шт'] as const).includes(p.unit) ? p.unit : 'г',
    protein: num(p.protein_100g, 0),
    fat: num(p.fat_100g, 0),
    carb: num(p.carb_100g, 0),
    viscous: num(p.yield_viscous, 1),
    loose: num(p.yield_loose, 1),
    soup: num(p.yield_soup, 1),
  };
}

export function ProductEditor({ product, onClose, onSaved }: { product: Product | null; onClose: () => void; onSaved: () => void }) {
  const [draft, setDraft] = useState<Draft>(() => draftOf(product));
  const [saving, setSaving] = useState(false);
  const [triedEmpty, setTriedEmpty] = useState(false);
  const set = <K extends keyof Draft>(key: K) => (value: Draft[K]) => setDraft((d) => ({ ...d, [key]: value }));

  const save = async () => {
    if (draft.name.trim() === '') { setTriedEmpty(true); return; }
    const record: Partial<Product> = {
      name: draft.name.trim(),
      unit: draft.unit,
      protein_100g: Math.max(0, draft.protein ?? 0),
      fat_100g: Math.max(0, draft.fat ?? 0),
      carb_100g: Math.max(0, draft.carb ?? 0),
      yield_viscous: draft.viscous ?? 1,
      yield_loose: draft.loose ?? 1,
      yield_soup: draft.soup ?? 1,
    };
    setSaving(true);
    try {
      if (product?.id !== undefined) await mealPlanCatalogue.updateProduct(product.id, record);
      else await mealPlanCatalogue.addProduct(record);
      onSaved();
    } catch (err) {
      console.error('Failed to save product:', err);
      await showAlert('Не удалось сохранить продукт. Проверьте введенные данные и попробуйте еще раз.', { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      closeOnBackdrop={false}
      title={product ? 'Редактировать продукт' : 'Новый продукт'}
      width="md"
      testId="mealplan-product-editor"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>Отмена</Button>
          <Button icon={<Save size={16} />} onClick={() => void save()} disabled={saving}>Сохранить</Button>
        </>
      }
    >
      <form className="flex flex-col gap-4" onSubmit={(e) => { e.preventDefault(); void save(); }}>
        <TextInput
          label="Наименование"
          required
          autoFocus
          value={draft.name}
          onChange={(e) => { set('name')(e.target.value); setTriedEmpty(false); }}
          error={triedEmpty ? 'Укажите наименование продукта' : undefined}
        />
        <Select label="Единица измерения" value={draft.unit} onChange={set('unit')} options={UNIT_OPTIONS} />
        <fieldset className="rounded-xl border border-white/10 p-4">
          <legend className="px-1 text-xs font-semibold text-amber-200">Пищевая ценность (на 100 г)</legend>
          <div className="grid grid-cols-3 gap-3">
            <NumberInput label="Белки (г)" value={draft.protein} onChange={set('protein')} min={0} step={0.1} />
            <NumberInput label="Жиры (г)" value={draft.fat} onChange={set('fat')} min={0} step={0.1} />
            <NumberInput label="Углеводы (г)" value={draft.carb} onChange={set('carb')} min={0} step={0.1} />
          </div>
        </fieldset>
        <fieldset className="rounded-xl border border-white/10 p-4">
          <legend className="px-1 text-xs font-semibold text-amber-200">Коэффициенты приварки (выход)</legend>
          <div className="grid grid-cols-3 gap-3">
            <NumberInput label="Вязкая (x)" value={draft.viscous} onChange={set('viscous')} step={0.1} />
            <NumberInput label="Рассыпч. (x)" value={draft.loose} onChange={set('loose')} step={0.1} />
            <NumberInput label="Суп (x)" value={draft.soup} onChange={set('soup')} step={0.1} />
          </div>
        </fieldset>
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
