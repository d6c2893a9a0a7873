// The server recipe list (/raskladka/recipes): searchable by name or meal, each card linking to its recipe.
import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import { ClipboardList, Plus, Search } from 'lucide-react';
import { buttonClasses } from '../../shell/ui/Button';
import { inputClasses } from '../../shell/ui/Field';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { ServiceUnavailableNotice } from './ServiceUnavailableNotice';
import { getRecipes, isRecipeServiceAvailable, type ServerRecipe } from './serverRecipes';

const MEAL_COLOURS: Record<string, string> = {
  завтрак: 'border-amber-400/30 bg-amber-500/15 text-amber-200',
  обед: 'border-emerald-400/30 bg-emerald-500/15 text-emerald-200',
  ужин: 'border-indigo-400/30 bg-indigo-500/15 text-indigo-200',
};

export function RecipesPage() {
  const available = isRecipeServiceAvailable();
  const [recipes, setRecipes] = useState<ServerRecipe[]>([]);
  const [loading, setLoading] = useState(available);
  const [query, setQuery] = useState('');

  useEffect(() => {
    if (!available) return;
    let live = true;
    void getRecipes().then((list) => { if (live) { setRecipes(list); setLoading(false); } });
    return () => { live = false; };
  }, [available]);

  const needle = query.trim().toLowerCase();
  const shown = recipes.filter((r) =>
    !needle || String(r.name ?? '').toLowerCase().includes(needle) || String(r.meal_type ?? '').toLowerCase().includes(needle));

  return (
    <div data-testid="mealplan-recipes">
      <PageHeader
        title="Технологические карты (ТТК)"
        icon={<ClipboardList size={24} className="text-amber-300" />}
        lead="Рецептура и процесс приготовления блюд"
        actions={available && <Link to="/raskladka/recipes/new" className={buttonClasses('primary')}><Plus size={16} />Создать новую ТТК</Link>}
      />
      {!available ? <ServiceUnavailableNotice /> : (
        <>
          <div className="relative mb-4 max-w-xl">
            <Search size={16} className="pointer-events-none absolute left-3 top-3 text-slate-500" />
            <input type="search" value={query} onChange={(e) => setQuery(e.target.value)} placeholder="Поиск по названию или приему пищи..." aria-label="Поиск по названию или приему пищи" className={`${inputClasses(false)} pl-9`} />
          </div>
          {loading ? (
            <p className="py-16 text-center text-sm text-slate-400" role="status">Загрузка рецептов из базы...</p>
          ) : shown.length === 0 ? (
            <div className={`${surfaceClasses} px-6 py-12 text-center`}>
              <p className="text-base font-semibold text-white">{needle ? 'Ничего не найдено' : 'Рецептов еще нет'}</p>
              <p className="mt-1 text-sm text-slate-400">
                {needle ? 'Попробуйте изменить поисковый запрос.' : 'Вы еще не создали ни одной технологической карты. Нажмите "Создать новую ТТК" чтобы начать.'}
              </p>
            </div>
          ) : (
            <div className="grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-3">
              {shown.map((r) => (
                <Link key={r.id} to={`/raskladka/recipes/${encodeURIComponent(String(r.id))}`} className={`${surfaceClasses} block p-4 transition hover:border-amber-400/30`}>
                  <span className="flex items-center justify-between gap-2 text-xs">
                    <span className={`rounded-md border px-1.5 py-px font-semibold ${MEAL_COLOURS[String(r.meal_type ?? '').toLowerCase()] ?? 'border-white/10 bg-white/5 text-slate-300'}`}>{r.meal_type}</span>
                    <span className="text-slate-400">Выход: {r.yield_grams} г</span>
                  </span>
                  <span className="mt-2 block text-[15px] font-semibold text-white">{r.name}</span>
                  {r.organoleptic && <span className="mt-1 line-clamp-3 block text-xs text-slate-400">{r.organoleptic}</span>}
                </Link>
              ))}
            </div>
          )}
        </>
      )}
    </div>
  );
}
