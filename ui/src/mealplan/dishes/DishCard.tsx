// One dish of the dishes page: name, class, ingredients with their gross quantities, the portion's estimate and the
// way to its technological card.
import { memo } from 'react';
import { FileText, Pencil, Trash2 } from 'lucide-react';
import type { Dish, DishSummary, Product } from '../../engine/mealplan';
import { formatQuantity } from '../norms/normRows';
import { NutrientTiles } from './NutrientTiles';

const CLASS_BADGES: Record<string, string> = {
  breakfast: 'border-amber-400/30 bg-amber-500/15 text-amber-200',
  soup: 'border-orange-400/30 bg-orange-500/15 text-orange-200',
  drink: 'border-cyan-400/30 bg-cyan-500/15 text-cyan-200',
  garnish: 'border-lime-400/30 bg-lime-500/15 text-lime-200',
  fish: 'border-sky-400/30 bg-sky-500/15 text-sky-200',
  meat: 'border-rose-400/30 bg-rose-500/15 text-rose-200',
  other: 'border-purple-400/30 bg-purple-500/15 text-purple-200',
};

export interface DishCardProps {
  dish: Dish;
  summary: DishSummary | undefined;
  productsById: ReadonlyMap<number, Product>;
  onEdit: (dish: Dish) => void;
  onDelete: (dish: Dish) => void;
  onCard: (dish: Dish) => void;
}

export const DishCard = memo(function DishCard({ dish, summary, productsById, onEdit, onDelete, onCard }: DishCardProps) {
  const rows = Array.isArray(dish.ingredients) ? dish.ingredients : [];
  const e = summary?.estimate;
  return (
    <article className="flex flex-col rounded-2xl border border-white/10 bg-[#0b1329]/80 p-4 shadow-lg shadow-black/20 transition hover:border-white/20" data-dish-card={dish.name}>
      <div className="flex items-start gap-2">
        <div className="min-w-0 flex-1">
          <h3 className="text-[15px] font-semibold leading-snug text-white">{dish.name}</h3>
          {summary && (
            <span className={`mt-1.5 inline-block rounded-md border px-1.5 py-px text-[11px] font-medium ${CLASS_BADGES[summary.dishClass.id] ?? CLASS_BADGES.other}`}>
              {summary.dishClass.label}
            </span>
          )}
        </div>
        <button type="button" title="Редактировать рецептуру" aria-label={`Редактировать рецептуру: ${dish.name}`} onClick={() => onEdit(dish)} className="rounded-lg p-1.5 text-slate-400 transition hover:bg-white/10 hover:text-amber-200"><Pencil size={15} /></button>
        <button type="button" title="Удалить" aria-label={`Удалить: ${dish.name}`} onClick={() => onDelete(dish)} className="rounded-lg p-1.5 text-slate-400 transition hover:bg-rose-500/15 hover:text-rose-300"><Trash2 size={15} /></button>
      </div>

      <div className="mt-3 flex items-center justify-between text-xs">
        <span className="font-semibold text-slate-300">Ингредиенты ({rows.length})</span>
        {e && <span className="rounded-md bg-amber-500/10 px-1.5 py-px font-semibold text-amber-200" data-testid="dish-yield">Выход: ~{formatQuantity(e.yield_weight)} г</span>}
      </div>
      <ul className="mt-1.5 flex-1 space-y-0.5 text-xs">
        {rows.map((r, i) => {
          const product = productsById.get(Number(r.productId));
          return (
            <li key={i} className="flex justify-between gap-3 border-b border-dashed border-white/5 py-0.5">
              <span className={product ? 'truncate text-slate-300' : 'italic text-rose-300/80'}>{product ? product.name : 'Неизвестно'}</span>
              <span className="shrink-0 tabular-nums text-slate-400">{formatQuantity(Number(r.mass_brutto) || 0)} {product?.unit ?? 'г'}</span>
            </li>
          );
        })}
      </ul>

      {e && (
        <div className="mt-3">
          <NutrientTiles tiles={[
            ['Белки', formatQuantity(e.protein)],
            ['Жиры', formatQuantity(e.fat)],
            ['Углев.', formatQuantity(e.carb)],
            ['ккал', formatQuantity(Math.round(e.calories))],
          ]} />
        </div>
      )}
      <button
        type="button"
        onClick={() => onCard(dish)}
        className="mt-3 flex items-center justify-center gap-1.5 rounded-xl border border-amber-400/25 bg-amber-500/10 px-3 py-2 text-xs font-semibold text-amber-100 transition hover:bg-amber-500/20"
      >
        <FileText size={14} />Бланк ТТК (Приказ № 327)
      </button>
    </article>
  );
});
