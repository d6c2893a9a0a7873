// The dishes page (/raskladka/dishes): the institution's dish catalogue with class tabs and search, each dish's
// portion estimate (all computed in one engine call per load), the recipe editor, the bakery shortcuts and the
// technological card of any dish.
import { useCallback, useMemo, useState } from 'react';
import { BookCopy, Croissant, Plus, Search, UtensilsCrossed, Wheat } from 'lucide-react';
import type { Dish, DishSummary, MealPlanEngine, Product } from '../../engine/mealplan';
import { checkAndSeedDishes, checkAndSeedProducts, mealPlanCatalogue } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { inputClasses } from '../../shell/ui/Field';
import { CardCollectionDialog } from '../cards/CardCollectionDialog';
import { TechCardViewer } from '../cards/TechCardViewer';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { MealPlanEngineGate } from '../frame/MealPlanEngineGate';
import { useCatalogueLoader, type CatalogueLoader } from '../frame/useCatalogueLoader';
import { BREAD_SHORTCUTS, breadDish } from './breadShortcuts';
import { DishCard } from './DishCard';
import { DishEditor } from './DishEditor';
import { FilterTab } from '../frame/FilterTab';

export interface DishesData {
  dishes: Dish[];
  products: Product[];
  /** This month's cleaning loss by product key. */
  lossByProduct: Map<number, number>;
}

/** The performance entry of the batch estimate of the whole catalogue. */
export const DESCRIBE_DISHES_MEASURE = 'velort:mealplan:describe-dishes';

const EMPTY: DishesData = { dishes: [], products: [], lossByProduct: new Map() };

/** Dishes, products and this month's losses; an empty catalogue is seeded first. */
export async function loadDishesData(month = new Date().getMonth() + 1): Promise<DishesData> {
  const read = () =>
    Promise.all([mealPlanCatalogue.listDishes(), mealPlanCatalogue.listProducts(), mealPlanCatalogue.lossPercentagesForMonth(month)]);
  let [dishes, products, lossByProduct] = await read();
  if (dishes.length === 0 || products.length === 0) {
    await checkAndSeedProducts();
    await checkAndSeedDishes();
    [dishes, products, lossByProduct] = await read();
  }
  return { dishes, products, lossByProduct };
}

type EditorState = { dish: Dish | null } | null;

/** The catalogue is read while the engine loads, not after it. */
export function DishesPage() {
  const catalogue = useCatalogueLoader(() => loadDishesData(), EMPTY, 'Failed to load dishes:');
  return <MealPlanEngineGate>{(engine) => <DishesView engine={engine} catalogue={catalogue} />}</MealPlanEngineGate>;
}

function DishesView({ engine, catalogue }: { engine: MealPlanEngine; catalogue: CatalogueLoader<DishesData> }) {
  const { data, loading, reload } = catalogue;
  const { dishes, products, lossByProduct } = data;
  const [tab, setTab] = useState<string>('all');
  const [query, setQuery] = useState('');
  const [editor, setEditor] = useState<EditorState>(null);
  const [cardDish, setCardDish] = useState<Dish | null>(null);
  const [collectionOpen, setCollectionOpen] = useState(false);

  const productsById = useMemo(() => new Map(products.filter((p) => p.id !== undefined).map((p) => [p.id!, p])), [products]);
  // One batch call for the whole catalogue: every dish's class and portion estimate.
  const summaries = useMemo<DishSummary[]>(() => {
    if (dishes.length === 0) return [];
    try {
      // Timed for bench/mealplan-dishes.mjs; the result does not depend on the clock.
      /* eslint-disable react-hooks/purity -- the clock only times the call for the benchmark's measure */
      const start = performance.now();
      const out = engine.describeDishes(dishes, productsById, lossByProduct);
      performance.measure(DESCRIBE_DISHES_MEASURE, { start, end: performance.now(), detail: { dishes: dishes.length } });
      /* eslint-enable react-hooks/purity */
      return out;
    } catch (err) {
      console.error('Failed to estimate dishes:', err);
      return [];
    }
  }, [engine, dishes, productsById, lossByProduct]);

  const counts = useMemo(() => {
    const out = new Map<string, number>([['all', dishes.length]]);
    for (const s of summaries) out.set(s.dishClass.id, (out.get(s.dishClass.id) ?? 0) + 1);
    return out;
  }, [dishes, summaries]);

  const needle = query.trim().toLowerCase();
  const shown = dishes
    .map((dish, i) => ({ dish, summary: summaries[i] as DishSummary | undefined }))
    .filter(({ dish, summary }) =>
      (tab === 'all' || summary?.dishClass.id === tab) && (!needle || String(dish.name ?? '').toLowerCase().includes(needle)));

  const onEdit = useCallback((dish: Dish) => setEditor({ dish }), []);
  const onCard = useCallback((dish: Dish) => setCardDish(dish), []);
  const onDelete = useCallback(async (dish: Dish) => {
    if (!(await showConfirm('Вы уверены, что хотите удалить это блюдо?', { confirmText: 'Удалить', danger: true }))) return;
    try {
      await mealPlanCatalogue.deleteDish(dish.id!);
    } catch (err) {
      console.error('Failed to delete dish:', err);
      await showAlert('Не удалось удалить блюдо. Попробуйте еще раз.', { tone: 'error' });
    }
    await reload();
  }, [reload]);

  return (
    <div data-testid="mealplan-dishes">
      <PageHeader
        badge="100+ ТТК по Приказу 327"
        title="Технологические карты (Блюда)"
        icon={<UtensilsCrossed size={24} className="text-amber-300" />}
        lead="Готовые ведомственные ТТК для скачивания на любую норму довольствия + конструктор рецептур учреждения без ручного расчета брутто/нетто и отходов."
        actions={
          <>
            <Button
              variant="secondary"
              icon={<BookCopy size={16} />}
              onClick={() => setCollectionOpen(true)}
              disabled={dishes.length === 0}
            >
              Сборник ТТК учреждения
            </Button>
            <Button icon={<Plus size={16} />} onClick={() => setEditor({ dish: null })} disabled={products.length === 0}>Добавить блюдо</Button>
          </>
        }
      />

      <section className={`${surfaceClasses} mb-5 flex flex-wrap items-center gap-4 p-4`} data-testid="mealplan-bread">
        <div className="flex h-11 w-11 shrink-0 items-center justify-center rounded-xl border border-amber-400/25 bg-amber-500/10 text-amber-300">
          <Wheat size={22} />
        </div>
        <div className="min-w-[14rem] flex-1">
          <h2 className="flex flex-wrap items-center gap-2 text-sm font-bold text-white">
            Выпечка хлеба в учреждении
            <span className="rounded-full bg-amber-500/15 px-2 py-px text-[11px] font-semibold text-amber-200">п. 94–98 Приказа № 327</span>
          </h2>
          <p className="mt-0.5 text-xs text-slate-400">Технологические карты собственной хлебопекарни: расчет расхода муки 1с/2с, ржаной, дрожжей, соли и масла</p>
        </div>
        <div className="flex flex-wrap gap-2">
          {BREAD_SHORTCUTS.map((b) => (
            <Button key={b.key} size="sm" variant="secondary" icon={<Croissant size={14} />} onClick={() => setCardDish(breadDish(b, dishes, products))} disabled={loading && products.length === 0}>
              {b.label}
            </Button>
          ))}
        </div>
      </section>

      <div className="mb-4 flex flex-wrap items-center gap-3">
        <div role="tablist" aria-label="Категории блюд" className="flex flex-1 flex-wrap gap-1.5">
          {engine.DISH_CLASS_TABS.map((t) => (
            <FilterTab key={t.id} active={t.id === tab} onSelect={() => setTab(t.id)} count={counts.get(t.id) ?? 0}>{t.label}</FilterTab>
          ))}
        </div>
        <div className="relative w-full sm:w-72">
          <Search size={16} className="pointer-events-none absolute left-3 top-3 text-slate-500" />
          <input
            type="search"
            value={query}
            onChange={(e) => setQuery(e.target.value)}
            placeholder="Поиск техкарты по названию..."
            aria-label="Поиск техкарты по названию"
            className={`${inputClasses(false)} pl-9`}
          />
        </div>
      </div>

      {loading && dishes.length === 0 ? (
        <p className="py-16 text-center text-sm text-slate-400" role="status">Загрузка базы блюд...</p>
      ) : shown.length === 0 ? (
        <p className={`${surfaceClasses} py-12 text-center text-sm text-slate-400`}>Блюда в этой категории не найдены.</p>
      ) : (
        <div className="grid grid-cols-[repeat(auto-fill,minmax(270px,1fr))] gap-3" data-testid="mealplan-dish-grid">
          {shown.map(({ dish, summary }) => (
            <DishCard key={dish.id} dish={dish} summary={summary} productsById={productsById} onEdit={onEdit} onDelete={onDelete} onCard={onCard} />
          ))}
        </div>
      )}

      {editor && (
        <DishEditor
          engine={engine}
          dish={editor.dish}
          products={products}
          productsById={productsById}
          lossByProduct={lossByProduct}
          onClose={() => setEditor(null)}
          onSaved={() => { setEditor(null); void reload(); }}
        />
      )}
      {collectionOpen && (
        <CardCollectionDialog engine={engine} dishes={dishes} summaries={summaries} productsById={productsById} onClose={() => setCollectionOpen(false)} />
      )}
      {cardDish && <TechCardViewer engine={engine} dish={cardDish} productsById={productsById} onClose={() => setCardDish(null)} />}
    </div>
  );
}
