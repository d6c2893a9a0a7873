// The product catalogue (/raskladka/products): category tabs with counts, a name search, the table of nutrients and
// cooking yields, and the editor.
import { useMemo, useState } from 'react';
import { Pencil, Plus, Search, ShoppingBasket, Trash2 } from 'lucide-react';
import type { MealPlanEngine, Product } from '../../engine/mealplan';
import { checkAndSeedProducts, mealPlanCatalogue } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { inputClasses } from '../../shell/ui/Field';
import { badgeClasses } from '../frame/badgeColors';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { MealPlanEngineGate } from '../frame/MealPlanEngineGate';
import { useCatalogueLoader, type CatalogueLoader } from '../frame/useCatalogueLoader';
import { formatQuantity } from '../norms/normRows';
import { ProductEditor } from './ProductEditor';
import { FilterTab } from '../frame/FilterTab';

async function loadProducts(): Promise<Product[]> {
  let products = await mealPlanCatalogue.listProducts();
  if (products.length === 0) {
    await checkAndSeedProducts();
    products = await mealPlanCatalogue.listProducts();
  }
  return products;
}

type EditorState = { mode: 'new' } | { mode: 'edit'; product: Product } | null;

/** The products are read while the engine loads, not after it. */
export function ProductsPage() {
  const catalogue = useCatalogueLoader(loadProducts, [] as Product[], 'Failed to load products:');
  return <MealPlanEngineGate>{(engine) => <ProductsView engine={engine} catalogue={catalogue} />}</MealPlanEngineGate>;
}

function ProductsView({ engine, catalogue }: { engine: MealPlanEngine; catalogue: CatalogueLoader<Product[]> }) {
  const { data: products, loading, reload } = catalogue;
  const [tab, setTab] = useState<string>('all');
  const [query, setQuery] = useState('');
  const [editor, setEditor] = useState<EditorState>(null);

  const withCategory = useMemo(
    () => products.map((p) => ({ product: p, category: engine.getProductCategory(String(p.name ?? '')) })),
    [products, engine],
  );
  const counts = useMemo(() => {
    const out = new Map<string, number>([['all', withCategory.length]]);
    for (const { category } of withCategory) out.set(category.id, (out.get(category.id) ?? 0) + 1);
    return out;
  }, [withCategory]);
  const needle = query.trim().toLowerCase();
  const shown = withCategory.filter(
    ({ product, category }) =>
      (tab === 'all' || category.id === tab) && (!needle || String(product.name ?? '').toLowerCase().includes(needle)),
  );

  const remove = async (product: Product) => {
    if (!(await showConfirm('Вы уверены, что хотите удалить этот продукт?', { confirmText: 'Удалить', danger: true }))) return;
    try {
      await mealPlanCatalogue.deleteProduct(product.id!);
    } catch (err) {
      console.error('Failed to delete product:', err);
      await showAlert('Не удалось удалить продукт. Попробуйте еще раз.', { tone: 'error' });
    }
    await reload();
  };

  return (
    <div data-testid="mealplan-products">
      <PageHeader
        title="Справочник продуктов"
        icon={<ShoppingBasket size={24} className="text-amber-300" />}
        lead="База БЖУ, единиц учета формы ТЫЛ-15 и коэффициентов варки по стандартам ЗАРН"
        actions={<Button icon={<Plus size={16} />} onClick={() => setEditor({ mode: 'new' })}>Добавить продукт</Button>}
      />

      <div role="tablist" aria-label="Категории продуктов" className="mb-4 flex flex-wrap gap-1.5">
        {engine.PRODUCT_CATEGORY_TABS.map((t) => (
          <FilterTab key={t.id} active={t.id === tab} onSelect={() => setTab(t.id)} count={counts.get(t.id) ?? 0}>{t.label}</FilterTab>
        ))}
      </div>

      <section className={surfaceClasses}>
        <div className="flex flex-wrap items-center gap-3 px-5 py-4">
          <div className="relative min-w-[16rem] flex-1">
            <Search size={16} className="pointer-events-none absolute left-3 top-3 text-slate-500" />
            <input
              type="search"
              value={query}
              onChange={(e) => setQuery(e.target.value)}
              placeholder="Поиск продукта по наименованию..."
              aria-label="Поиск продукта по наименованию"
              className={`${inputClasses(false)} pl-9`}
            />
          </div>
          <span className="text-xs text-slate-400" data-testid="mealplan-products-shown">Показано: {shown.length} из {products.length}</span>
        </div>

        <div className="overflow-x-auto border-t border-white/5">
          <table className="w-full text-sm" data-testid="mealplan-products-table">
            <thead>
              <tr className="whitespace-nowrap text-left text-xs uppercase text-slate-500 xl:tracking-wide">
                <th className="px-5 py-2.5 font-semibold">Наименование</th>
                <th className="px-3 py-2.5 font-semibold">Категория</th>
                <th className="px-3 py-2.5 font-semibold">Ед. изм.</th>
                <th className="px-3 py-2.5 text-right font-semibold">Белки</th>
                <th className="px-3 py-2.5 text-right font-semibold">Жиры</th>
                <th className="px-3 py-2.5 text-right font-semibold">Углеводы</th>
                <th className="px-2 py-2.5 text-center font-semibold">Выход (В/Р/С)</th>
                <th className="px-4 py-2.5 text-right font-semibold">Действия</th>
              </tr>
            </thead>
            <tbody>
              {loading && products.length === 0 ? (
                <tr><td colSpan={8} className="px-5 py-10 text-center text-slate-400" role="status">Загрузка продуктов...</td></tr>
              ) : shown.length === 0 ? (
                <tr><td colSpan={8} className="px-5 py-10 text-center text-slate-400">{needle ? 'Продукты не найдены' : 'Список продуктов пуст'}</td></tr>
              ) : (
                shown.map(({ product: p, category }) => (
                  <tr key={p.id} className="border-t border-white/5 hover:bg-white/[0.03]" data-product-row={p.name}>
                    <td className="min-w-[10rem] px-5 py-2 font-medium text-slate-100">{p.name}</td>
                    <td className="px-3 py-2">
                      <span className={`whitespace-nowrap rounded-md border px-1.5 py-px text-[11px] ${badgeClasses(category.color)}`}>{category.label}</span>
                    </td>
                    <td className="px-3 py-2 text-slate-300">{p.unit}</td>
                    <td className="whitespace-nowrap px-3 py-2 text-right tabular-nums text-slate-200">{formatQuantity(Number(p.protein_100g) || 0)} г</td>
                    <td className="whitespace-nowrap px-3 py-2 text-right tabular-nums text-slate-200">{formatQuantity(Number(p.fat_100g) || 0)} г</td>
                    <td className="whitespace-nowrap px-3 py-2 text-right tabular-nums text-slate-200">{formatQuantity(Number(p.carb_100g) || 0)} г</td>
                    <td className="whitespace-nowrap px-2 py-2 text-center font-mono text-xs text-slate-300">
                      {formatQuantity(Number(p.yield_viscous) || 0)}x / {formatQuantity(Number(p.yield_loose) || 0)}x / {formatQuantity(Number(p.yield_soup) || 0)}x
                    </td>
                    <td className="whitespace-nowrap px-4 py-2 text-right">
                      <button type="button" title="Редактировать" aria-label={`Редактировать: ${p.name}`} onClick={() => setEditor({ mode: 'edit', product: p })} className="rounded-lg p-1.5 text-slate-400 transition hover:bg-white/10 hover:text-amber-200"><Pencil size={15} /></button>
                      <button type="button" title="Удалить" aria-label={`Удалить: ${p.name}`} onClick={() => void remove(p)} className="ml-1 rounded-lg p-1.5 text-slate-400 transition hover:bg-rose-500/15 hover:text-rose-300"><Trash2 size={15} /></button>
                    </td>
                  </tr>
                ))
              )}
            </tbody>
          </table>
        </div>
      </section>

      {editor && (
        <ProductEditor
          product={editor.mode === 'edit' ? editor.product : null}
          onClose={() => setEditor(null)}
          onSaved={() => { setEditor(null); void reload(); }}
        />
      )}
    </div>
  );
}
