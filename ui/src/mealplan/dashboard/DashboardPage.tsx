// The workspace's home (/raskladka): the headcount by norms, kept across visits, and the way into the reference
// screens. The food balance against stock comes with the stock screens.
import { useState } from 'react';
import { Link } from 'react-router';
import { ChefHat, Scale, ShoppingBasket, UtensilsCrossed, type LucideIcon } from 'lucide-react';
import type { MealPlanEngine } from '../../engine/mealplan';
import { readHeadcountByNorms, type HeadcountByNorms } from '../../data/mealplan';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { HeadcountByNormsPanel } from '../norms/HeadcountByNormsPanel';

/** The dashboard's headcount until the user enters the institution's own. */
export const DASHBOARD_HEADCOUNT_DEFAULTS: Readonly<HeadcountByNorms> = Object.freeze({
  norm_205_1_ik: 350,
  norm_205_1_ik_female: 0,
  norm_app_4: 18,
  norm_app_5: 25,
  norm_app_5_2a: 12,
  norm_app_5_pr2v: 8,
  norm_app_3: 0,
  norm_app_1: 0,
  norm_app_2: 0,
});

const SHORTCUTS: ReadonlyArray<{ to: string; icon: LucideIcon; title: string; text: string }> = [
  { to: '/raskladka/norms', icon: Scale, title: 'Справочник норм', text: '13 норм довольствия: суточный набор продуктов и БЖУ на 1 человека' },
  { to: '/raskladka/products', icon: ShoppingBasket, title: 'Справочник продуктов', text: 'БЖУ, единицы учета и коэффициенты приварки продуктов' },
  { to: '/raskladka/dishes', icon: UtensilsCrossed, title: 'Блюда (Техкарты)', text: 'Рецептуры блюд, выход порции и технологические карты по нормам' },
];

export function DashboardPage({ engine }: { engine: MealPlanEngine }) {
  const [headcount, setHeadcount] = useState<HeadcountByNorms>(() => readHeadcountByNorms(DASHBOARD_HEADCOUNT_DEFAULTS));
  return (
    <div className="flex flex-col gap-5" data-testid="mealplan-dashboard">
      <PageHeader
        badge="Модуль 03 · Питание осужденных"
        title="Расчет питания по нормам"
        icon={<ChefHat size={24} className="text-amber-300" />}
        lead="Численность питающихся по нормам довольствия, справочники норм и продуктов, технологические карты блюд учреждения."
      />
      <HeadcountByNormsPanel engine={engine} headcount={headcount} onChange={setHeadcount} />
      <div className="grid gap-3 md:grid-cols-3">
        {SHORTCUTS.map(({ to, icon: Icon, title, text }) => (
          <Link key={to} to={to} className={`${surfaceClasses} group flex gap-3 p-4 transition hover:border-amber-400/30`}>
            <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-amber-500/10 text-amber-300"><Icon size={20} /></span>
            <span>
              <span className="block text-sm font-bold text-white group-hover:text-amber-100">{title}</span>
              <span className="block text-xs leading-relaxed text-slate-400">{text}</span>
            </span>
          </Link>
        ))}
      </div>
      <section className={`${surfaceClasses} px-5 py-4 text-sm text-slate-400`}>
        <p><span className="font-semibold text-slate-200">Продовольственный баланс склада</span> — сравнение суточной и недельной потребности по нормам с остатками — появится вместе с разделом «Склад (Остатки)».</p>
      </section>
    </div>
  );
}
