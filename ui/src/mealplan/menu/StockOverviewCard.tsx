// "Состояние склада (остатки)": what each product has on stock, read from the database, with a quick search.
import { useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Search, Warehouse } from 'lucide-react';
import type { Product } from '../../engine/mealplan';
import { SetupCard } from './setupCards';
import { stockAmount } from './quantityText';

export function StockOverviewCard({ products, stock }: { products: readonly Product[]; stock: Readonly<Record<number, number>> }) {
  const [query, setQuery] = useState('');
  const q = query.trim().toLocaleLowerCase('ru-RU');
  const shown = useMemo(
    () => products.filter((p) => !q || p.name.toLocaleLowerCase('ru-RU').includes(q)),
    [products, q],
  );
  const inStock = products.filter((p) => (stock[p.id ?? -1] ?? 0) > 0).length;
  return (
    <SetupCard
      icon={<Warehouse size={18} className="text-amber-300" />}
      title="Состояние склада (остатки)"
      lead={<>Остатки продуктов считываются напрямую из базы данных · <Link to="/raskladka/stock" className="font-semibold text-teal-300 hover:text-teal-200">Настроить остатки ➔</Link></>}
      testId="mealplan-stock-overview"
    >
      <div className="flex flex-wrap items-center gap-3">
        <label className="flex min-w-0 flex-1 items-center gap-2 rounded-xl border border-white/10 bg-black/30 px-3">
          <Search size={15} className="text-slate-400" />
          <input
            value={query}
            onChange={(e) => setQuery(e.target.value)}
            placeholder="Быстрый поиск остатка..."
            aria-label="Быстрый поиск остатка"
            className="h-9 w-full bg-transparent text-sm text-slate-100 outline-none placeholder:text-slate-500"
          />
        </label>
        <span className="text-xs font-semibold text-slate-300">В наличии: {inStock} / {products.length}</span>
      </div>
      <ul className="mt-3 grid max-h-72 gap-1 overflow-y-auto pr-1 text-xs sm:grid-cols-2">
        {shown.map((p) => {
          const text = stockAmount(stock[p.id ?? -1] ?? 0, p.unit);
          return (
            <li key={p.id} className="flex items-center justify-between gap-2 rounded-lg bg-white/[0.03] px-2.5 py-1.5">
              <span className="truncate text-slate-200" title={p.name}>{p.name}</span>
              <span className={`shrink-0 font-semibold ${text === 'нет' ? 'text-slate-500' : 'text-teal-200'}`}>{text}</span>
            </li>
          );
        })}
      </ul>
    </SetupCard>
  );
}
