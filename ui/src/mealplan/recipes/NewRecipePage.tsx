// A new server recipe (/raskladka/recipes/new): general facts and the product rows, saved to the hosted database.
import { useEffect, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { ArrowLeft, Plus, Save, Trash2 } from 'lucide-react';
import { Button, buttonClasses } from '../../shell/ui/Button';
import { Checkbox } from '../../shell/ui/Checkbox';
import { showAlert } from '../../shell/ui/dialogs';
import { inputClasses } from '../../shell/ui/Field';
import { NumberInput } from '../../shell/ui/NumberInput';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { ServiceUnavailableNotice } from './ServiceUnavailableNotice';
import {
  createRecipeWithIngredients, getProducts, isRecipeServiceAvailable, type MealType, type ServerProduct,
} from './serverRecipes';

interface Row { key: number; productId: string; brutto: number | null; okg: boolean }
let nextKey = 1;

const MEALS: ReadonlyArray<{ value: MealType; label: string }> = [
  { value: 'Завтрак', label: 'Завтрак' },
  { value: 'Обед', label: 'Обед' },
  { value: 'Ужин', label: 'Ужин' },
];

export function NewRecipePage() {
  const available = isRecipeServiceAvailable();
  const navigate = useNavigate();
  const [products, setProducts] = useState<ServerProduct[]>([]);
  const [productsLoading, setProductsLoading] = useState(available);
  const [name, setName] = useState('');
  const [meal, setMeal] = useState<MealType>('Обед');
  const [yieldGrams, setYieldGrams] = useState<number | null>(500);
  const [organoleptic, setOrganoleptic] = useState('');
  const [rows, setRows] = useState<Row[]>([]);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!available) return;
    let live = true;
    void getProducts().then((list) => { if (live) { setProducts(list); setProductsLoading(false); } });
    return () => { live = false; };
  }, [available]);

  const change = (key: number, patch: Partial<Row>) => setRows((rs) => rs.map((r) => (r.key === key ? { ...r, ...patch } : r)));
  const save = async () => {
    if (!name.trim() || saving) return;
    setSaving(true);
    try {
      await createRecipeWithIngredients(
        { name: name.trim(), meal_type: meal, yield_grams: Math.max(1, yieldGrams ?? 1), organoleptic: organoleptic.trim() || null },
        rows.map((r) => ({ product_id: r.productId, brutto_grams: Math.max(1, r.brutto ?? 1), is_okg: r.okg })),
      );
      navigate('/raskladka/recipes');
    } catch {
      await showAlert('Ошибка при сохранении рецепта. Проверьте консоль.', { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  return (
    <div data-testid="mealplan-recipe-new">
      <PageHeader
        title="Новая Технологическая Карта"
        lead="Заполнение рецептуры и состава блюда"
        actions={<Link to="/raskladka/recipes" className={buttonClasses('secondary', 'sm')}><ArrowLeft size={14} />К списку ТТК</Link>}
      />
      {!available ? <ServiceUnavailableNotice /> : (
        <div className="flex flex-col gap-5">
          <section className={`${surfaceClasses} grid gap-4 p-5 md:grid-cols-2`}>
            <h2 className="text-base font-bold text-white md:col-span-2">Общие сведения</h2>
            <TextInput label="Название блюда *" required placeholder="Например: Борщ сибирский на мясном бульоне" value={name} onChange={(e) => setName(e.target.value)} containerClassName="md:col-span-2" />
            <Select label="Прием пищи *" value={meal} onChange={setMeal} options={MEALS} />
            <NumberInput label="Выход порции (граммы) *" value={yieldGrams} onChange={setYieldGrams} min={1} />
            <label className="flex flex-col gap-1.5 md:col-span-2">
              <span className="text-xs font-semibold text-slate-400">Органолептические показатели (Внешний вид, вкус, цвет)</span>
              <textarea rows={3} value={organoleptic} onChange={(e) => setOrganoleptic(e.target.value)} placeholder="Внешний вид: овощи сохранили форму нарезки. Вкус: в меру соленый, кисловатый..." className={`${inputClasses(false)} h-auto py-2`} />
            </label>
          </section>
          <section className={surfaceClasses}>
            <div className="flex items-center justify-between gap-2 px-5 py-4">
              <h2 className="text-base font-bold text-white">Состав продуктов (Ингредиенты)</h2>
              <Button size="sm" variant="secondary" icon={<Plus size={14} />} disabled={products.length === 0}
                onClick={() => setRows((rs) => [...rs, { key: nextKey++, productId: String(products[0].id), brutto: 100, okg: false }])}>
                Добавить продукт
              </Button>
            </div>
            <div className="border-t border-white/5 px-5 py-4">
              {productsLoading ? <p className="text-sm text-slate-400" role="status">Загрузка справочника продуктов...</p>
                : products.length === 0 ? <p className="text-sm text-slate-400">В справочнике нет ни одного продукта. Сначала добавьте продукты в разделе "Справочник норм".</p>
                : rows.length === 0 ? <p className="text-sm text-slate-400">Добавьте ингредиенты для этого блюда</p>
                : (
                  <ul className="flex flex-col gap-2">
                    {rows.map((r) => (
                      <li key={r.key} className="grid grid-cols-[1fr_9rem_5rem_2.25rem] items-end gap-2">
                        <Select label="Продукт" value={r.productId} onChange={(v) => change(r.key, { productId: v })} options={products.map((p) => ({ value: String(p.id), label: `${p.official_name} (${p.category})` }))} />
                        <NumberInput label="Масса Брутто (г)" value={r.brutto} min={1} step={0.1} onChange={(v) => change(r.key, { brutto: v })} />
                        <Checkbox label="ОКГ" checked={r.okg} onChange={(okg) => change(r.key, { okg })} className="mb-2.5" />
                        <button type="button" aria-label="Удалить продукт" onClick={() => setRows((rs) => rs.filter((x) => x.key !== r.key))} className="mb-0.5 flex h-9 w-9 items-center justify-center rounded-lg text-slate-400 hover:bg-rose-500/15 hover:text-rose-300"><Trash2 size={15} /></button>
                      </li>
                    ))}
                  </ul>
                )}
            </div>
          </section>
          <div className="flex justify-end">
            <Button icon={<Save size={16} />} disabled={saving || !name.trim()} onClick={() => void save()}>Сохранить в базу</Button>
          </div>
        </div>
      )}
    </div>
  );
}
