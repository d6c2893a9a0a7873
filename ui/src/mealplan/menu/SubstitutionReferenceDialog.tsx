// "Таблица эквивалентных замен продуктов": the reference table of equivalent substitutions with search and
// category chips. Each row says whether the generator applies it by itself or it is there for reference only, so
// the table never promises a substitution the menu calculation does not make.
import { useMemo, useState } from 'react';
import { ArrowRight, BookMarked, Search } from 'lucide-react';
import type { SubstitutionCategory, SubstitutionReferenceRow } from '../../engine/mealplan';
import { Modal } from '../../shell/ui/Modal';
import { Button } from '../../shell/ui/Button';

const CHIPS: ReadonlyArray<{ id: 'all' | SubstitutionCategory; label: string }> = [
  { id: 'all', label: 'Все категории' },
  { id: 'dairy', label: '🥛 Молочная' },
  { id: 'meat', label: '🥩 Мясная' },
  { id: 'fish', label: '🐟 Рыбная' },
  { id: 'vegetables', label: '🥔 Овощная' },
  { id: 'fruits', label: '🍎 Фрукты / Напитки' },
  { id: 'fats', label: '🧈 Жиры / Масла' },
];

export const CATEGORY_LABELS: Readonly<Record<SubstitutionCategory, string>> = {
  dairy: 'Молочная группа',
  fats: 'Жиры и масла',
  meat: 'Мясная группа',
  fish: 'Рыбная группа',
  vegetables: 'Овощи и картофель',
  fruits: 'Фрукты и напитки',
};

/** Rows whose from or to product, description or ratio text contains the query (case-insensitive). */
export function filterReferenceRows(
  rows: readonly SubstitutionReferenceRow[],
  query: string,
  category: 'all' | SubstitutionCategory,
): SubstitutionReferenceRow[] {
  const q = query.trim().toLocaleLowerCase('ru-RU');
  return rows.filter((r) => {
    if (category !== 'all' && r.category !== category) return false;
    if (!q) return true;
    return [r.from, r.to, r.description, r.ratioText].some((t) => t.toLocaleLowerCase('ru-RU').includes(q));
  });
}

export interface SubstitutionReferenceDialogProps {
  open: boolean;
  rows: readonly SubstitutionReferenceRow[];
  onClose: () => void;
}

export function SubstitutionReferenceDialog({ open, rows, onClose }: SubstitutionReferenceDialogProps) {
  const [query, setQuery] = useState('');
  const [category, setCategory] = useState<'all' | SubstitutionCategory>('all');
  const shown = useMemo(() => filterReferenceRows(rows, query, category), [rows, query, category]);
  const referenceOnly = rows.filter((r) => r.appliedByRule === null).length;

  return (
    <Modal
      open={open}
      onClose={onClose}
      width="xl"
      zIndex={1100}
      testId="mealplan-substitution-reference"
      icon={<BookMarked size={22} className="text-amber-300" />}
      title={<>Таблица эквивалентных замен продуктов <span className="ml-2 rounded-full bg-amber-500/15 px-2 py-0.5 text-xs font-semibold text-amber-200">Приказ ЗАРН № 327</span></>}
      footer={
        <>
          <p className="mr-auto max-w-xl text-xs leading-relaxed text-slate-400" data-testid="mealplan-reference-footer">
            Замены с отметкой «Применяется генератором» калькулятор меню-раскладки выполняет сам по указанным
            коэффициентам. {referenceOnly > 0 && <>Строки с отметкой «Справочно» ({referenceOnly}) генератор не применяет: их можно
            оформить вручную.</>}
          </p>
          <Button variant="secondary" onClick={onClose}>Закрыть</Button>
        </>
      }
    >
      <p className="text-sm text-slate-400">Официальные ведомственные нормы взаимозаменяемости продуктов питания спецконтингента</p>
      <label className="mt-3 flex items-center gap-2 rounded-xl border border-white/10 bg-black/30 px-3">
        <Search size={16} className="text-slate-400" />
        <input
          value={query}
          onChange={(e) => setQuery(e.target.value)}
          placeholder="Быстрый поиск продукта (молоко, яйцо, мясо, картофель...)"
          aria-label="Поиск по таблице замен"
          className="h-10 w-full bg-transparent text-sm text-slate-100 outline-none placeholder:text-slate-500"
        />
      </label>
      <div className="mt-3 flex flex-wrap gap-1.5" role="tablist">
        {CHIPS.map((c) => (
          <button
            key={c.id}
            type="button"
            role="tab"
            aria-selected={category === c.id}
            onClick={() => setCategory(c.id)}
            className={`rounded-full border px-3 py-1 text-xs font-semibold ${category === c.id ? 'border-amber-400/50 bg-amber-500/15 text-amber-100' : 'border-white/10 text-slate-300 hover:bg-white/5'}`}
          >
            {c.label}
          </button>
        ))}
      </div>
      {shown.length === 0 ? (
        <p className="mt-6 text-center text-sm text-slate-400">По запросу «{query}» правил замен не найдено.</p>
      ) : (
        <ul className="mt-3 flex flex-col gap-2">
          {shown.map((r) => (
            <li key={r.id} data-reference-row={r.id} className="rounded-xl border border-white/10 bg-white/[0.03] p-3">
              <div className="flex flex-wrap items-center gap-2 text-sm">
                <span className="font-semibold text-white">{r.from}</span>
                <ArrowRight size={14} className="text-slate-400" />
                <span className="font-semibold text-teal-200">{r.to}</span>
                <span className="text-[11px] text-slate-500">{CATEGORY_LABELS[r.category]}</span>
                <span
                  className={`ml-auto rounded-full px-2 py-0.5 text-[11px] font-semibold ${r.appliedByRule ? 'bg-teal-500/15 text-teal-200' : 'bg-white/10 text-slate-300'}`}
                  data-applied={r.appliedByRule ? 'yes' : 'no'}
                >
                  {r.appliedByRule ? 'Применяется генератором' : 'Справочно'}
                </span>
              </div>
              <div className="mt-1 text-sm font-semibold text-amber-200">{r.ratioText}</div>
              <p className="mt-1 text-xs leading-relaxed text-slate-300">{r.description}</p>
              <p className="mt-1 text-xs leading-relaxed text-slate-400"><span className="font-semibold text-slate-300">Особенности:</span> {r.note}</p>
            </li>
          ))}
        </ul>
      )}
    </Modal>
  );
}
