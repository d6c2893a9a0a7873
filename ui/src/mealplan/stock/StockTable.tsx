// The stock list: search, the three filters and one row per product with its stock typed in kilograms, litres or
// pieces and saved row by row.
import { useEffect, useState } from 'react';
import { Save, Search } from 'lucide-react';
import type { Product } from '../../data/mealplan/records';
import { stockEntryText, stockOf } from '../../data/mealplan/stock';
import { inputClasses } from '../../shell/ui/Field';
import { surfaceClasses } from '../frame/PageHeader';
import { FilterTab } from '../frame/FilterTab';
import { ruNumber } from '../frame/ruNumber';

type Filter = 'all' | 'in_stock' | 'empty';

const unitWord = (unit: Product['unit']) => (unit === 'шт' ? 'штук' : unit === 'мл' ? 'литры' : 'килограммы');

export interface StockTableProps {
  products: readonly Product[];
  loading: boolean;
  /** Saves the typed text; answers the stored value's text, or null when it was refused or failed. */
  onSave(product: Product, text: string): Promise<string | null>;
}

export function StockTable({ products, loading, onSave }: StockTableProps) {
  const [query, setQuery] = useState('');
  const [filter, setFilter] = useState<Filter>('all');
  const needle = query.trim().toLowerCase();
  const inStock = products.filter((p) => stockOf(p) > 0).length;
  const counts: Record<Filter, number> = { all: products.length, in_stock: inStock, empty: products.length - inStock };
  const shown = products.filter(
    (p) =>
      (!needle || String(p.name ?? '').toLowerCase().includes(needle)) &&
      (filter === 'all' || (filter === 'in_stock' ? stockOf(p) > 0 : stockOf(p) === 0)),
  );
  const labels: Record<Filter, string> = { all: 'Все', in_stock: 'В наличии', empty: 'Отсутствуют' };

  return (
    <section className={surfaceClasses}>
      <div className="flex flex-wrap items-center gap-3 px-5 py-4">
        <div className="relative min-w-[14rem] flex-1">
          <Search size={16} className="pointer-events-none absolute left-3 top-3 text-slate-500" />
          <input
            type="search"
            value={query}
            onChange={(e) => setQuery(e.target.value)}
            placeholder="Поиск по названию продукта..."
            aria-label="Поиск по названию продукта"
            className={`${inputClasses(false)} pl-9`}
          />
        </div>
        <div role="tablist" aria-label="Наличие на складе" className="flex gap-1.5">
          {(Object.keys(labels) as Filter[]).map((f) => (
            <FilterTab key={f} active={filter === f} onSelect={() => setFilter(f)}>
              {labels[f]} ({counts[f]})
            </FilterTab>
          ))}
        </div>
      </div>
      <div className="overflow-x-auto border-t border-white/5">
        <table className="w-full text-sm" data-testid="stock-table">
          <thead>
            <tr className="whitespace-nowrap text-left text-xs uppercase text-slate-500">
              <th className="px-5 py-2.5 font-semibold">Наименование продукта</th>
              <th className="px-3 py-2.5 font-semibold">Остаток на складе</th>
              <th className="px-3 py-2.5 font-semibold">Ед. изм.</th>
              <th className="px-5 py-2.5 font-semibold">БЖУ / 100г</th>
            </tr>
          </thead>
          <tbody>
            {loading && products.length === 0 ? (
              <tr><td colSpan={4} className="px-5 py-10 text-center text-slate-400" role="status">Загрузка склада...</td></tr>
            ) : shown.length === 0 ? (
              <tr>
                <td colSpan={4} className="px-5 py-10 text-center text-slate-400">
                  {needle ? 'Продукты не найдены по вашему запросу' : 'Склад пуст. Загрузите отчет Excel или введите остатки вручную.'}
                </td>
              </tr>
            ) : (
              shown.map((p) => <StockRow key={p.id} product={p} onSave={onSave} />)
            )}
          </tbody>
        </table>
      </div>
    </section>
  );
}

function StockRow({ product, onSave }: { product: Product; onSave: StockTableProps['onSave'] }) {
  const stored = stockEntryText(product);
  const [text, setText] = useState(stored);
  const [saving, setSaving] = useState(false);
  useEffect(() => setText(stored), [stored]);
  const dirty = text !== stored;
  const save = async () => {
    setSaving(true);
    try {
      const saved = await onSave(product, text);
      if (saved !== null) setText(saved);
    } finally {
      setSaving(false);
    }
  };
  return (
    <tr className="border-t border-white/5 hover:bg-white/[0.03]" data-stock-row={product.name}>
      <td className="min-w-[12rem] px-5 py-2">
        <span className="block font-medium text-slate-100">{product.name}</span>
        <span className="text-[11px] text-slate-500">ID: {product.id}</span>
      </td>
      <td className="px-3 py-2">
        <div className="flex items-center gap-1.5">
          <input
            type="text"
            inputMode="decimal"
            value={text}
            onChange={(e) => setText(e.target.value)}
            onKeyDown={(e) => { if (e.key === 'Enter' && dirty) void save(); }}
            aria-label={`Остаток: ${product.name}`}
            className={`${inputClasses(false)} h-9 w-32 py-1 text-right tabular-nums ${stockOf(product) > 0 ? '' : 'text-slate-400'}`}
          />
          {dirty && (
            <button
              type="button"
              onClick={() => void save()}
              disabled={saving}
              title="Сохранить остаток"
              aria-label={`Сохранить остаток: ${product.name}`}
              className="rounded-lg bg-teal-500/20 p-2 text-teal-200 transition hover:bg-teal-500/30 disabled:opacity-50"
            >
              <Save size={15} />
            </button>
          )}
        </div>
      </td>
      <td className="whitespace-nowrap px-3 py-2 text-slate-300">{unitWord(product.unit)}</td>
      <td className="whitespace-nowrap px-5 py-2 text-xs tabular-nums text-slate-400">
        <span className="block">Б: {ruNumber(Number(product.protein_100g) || 0, 1, 1)}г / Ж: {ruNumber(Number(product.fat_100g) || 0, 1, 1)}г</span>
        <span className="block">У: {ruNumber(Number(product.carb_100g) || 0, 1, 1)}г</span>
      </td>
    </tr>
  );
}
