// The setup view's cards: the planning period with its season, fish-day and perishable switches, the bread
// supply method, the forced substitutions and the baking rules.
import type { ReactNode } from 'react';
import { CalendarDays, Croissant, Recycle, Wheat } from 'lucide-react';
import type { ForcedSubstitutions } from '../../engine/mealplan';
import type { BreadSupplyMethod } from '../settings/mealPlanSettings';
import { Checkbox } from '../../shell/ui/Checkbox';
import { DateField } from '../../shell/ui/DateField';
import { Select } from '../../shell/ui/Select';
import { surfaceClasses } from '../frame/PageHeader';

export function SetupCard({ icon, title, lead, badge, children, testId }: {
  icon: ReactNode; title: string; lead?: ReactNode; badge?: string; children: ReactNode; testId?: string;
}) {
  return (
    <section className={`${surfaceClasses} p-5`} data-testid={testId}>
      <h2 className="flex flex-wrap items-center gap-2 text-base font-bold text-white">
        {icon}{title}
        {badge && <span className="rounded-full bg-amber-500/15 px-2 py-0.5 text-[11px] font-semibold text-amber-200">{badge}</span>}
      </h2>
      {lead && <p className="mt-1 text-xs leading-relaxed text-slate-400">{lead}</p>}
      <div className="mt-3">{children}</div>
    </section>
  );
}

const FISH_DAYS = [
  { value: '-1', label: 'Выключен' },
  { value: '0', label: 'Понедельник' },
  { value: '1', label: 'Вторник' },
  { value: '2', label: 'Среда (рекомендуется)' },
  { value: '3', label: 'Четверг' },
  { value: '4', label: 'Пятница' },
] as const;

export interface PeriodCardProps {
  startDate: string;
  onStartDate: (iso: string) => void;
  useDriedVegetables: boolean;
  onUseDriedVegetables: (on: boolean) => void;
  fishDayOfWeek: number;
  onFishDay: (day: number) => void;
  regularPerishableDelivery: boolean;
  onRegularPerishableDelivery: (on: boolean) => void;
}

export function PeriodCard(p: PeriodCardProps) {
  return (
    <SetupCard icon={<CalendarDays size={18} className="text-amber-300" />} title="Период планирования" testId="mealplan-period">
      <div className="grid gap-4 md:grid-cols-2">
        <DateField label="Дата начала (Понедельник)" value={p.startDate} onChange={p.onStartDate} />
        <Select
          label="🐟 Рыбный день (Пр.189):"
          value={String(p.fishDayOfWeek) as (typeof FISH_DAYS)[number]['value']}
          onChange={(v) => p.onFishDay(Number(v))}
          options={FISH_DAYS}
        />
      </div>
      <div className="mt-4 flex flex-col gap-3">
        <Checkbox checked={p.useDriedVegetables} onChange={p.onUseDriedVegetables} label="Безовощной период (сушеные овощи)" />
        <div>
          <Checkbox checked={p.regularPerishableDelivery} onChange={p.onRegularPerishableDelivery} label="🥛 Регулярный завоз скоропорта" />
          <p className="ml-7 mt-1 text-xs text-slate-400">
            Не заменять молоко и творог на яйца при малом остатке в ТЫЛ-15. Расход рассчитывается под плановый завоз на неделе.
          </p>
        </div>
      </div>
    </SetupCard>
  );
}

export function BreadCard({ method, onMethod }: { method: BreadSupplyMethod; onMethod: (m: BreadSupplyMethod) => void }) {
  const option = (value: BreadSupplyMethod, label: string) => (
    <button
      type="button"
      role="radio"
      aria-checked={method === value}
      onClick={() => onMethod(value)}
      className={`flex-1 rounded-xl border px-3 py-2 text-sm font-semibold ${method === value ? 'border-teal-400/60 bg-teal-500/15 text-teal-100' : 'border-white/10 text-slate-300 hover:bg-white/5'}`}
    >
      {label}
    </button>
  );
  return (
    <SetupCard
      icon={<Croissant size={18} className="text-amber-300" />}
      title="Способ обеспечения хлебом"
      lead="Выберите режим списания хлеба при расчете остатков склада и ингредиентов."
      testId="mealplan-bread-method"
    >
      <div className="flex gap-2" role="radiogroup" aria-label="Способ обеспечения хлебом">
        {option('delivery', 'Доставка готового')}
        {option('baking', 'Собственная выпечка')}
      </div>
      <p className="mt-2 text-xs text-slate-400">
        {method === 'delivery'
          ? 'Хлеб списывается готовым со склада. Дефицит готового хлеба на складе не блокирует генерацию.'
          : 'Хлеб выпекается на месте. Списывается сырье (мука ржаная/пшеничная, дрожжи, соль, масло) по нормативам выхода.'}
      </p>
    </SetupCard>
  );
}

const FORCED: ReadonlyArray<{ key: keyof ForcedSubstitutions; title: string; note: string }> = [
  { key: 'milkForEggs', title: 'Молоко вместо яиц (1 яйцо = 150 мл)', note: 'Усиленный расход излишков молока взамен порционных яиц' },
  { key: 'milkForCottageCheese', title: 'Молоко вместо творога (15 г творога = 100 мл)', note: 'При избытке молока или дефиците скоропортящегося творога' },
  { key: 'cannedForMeat', title: 'Тушенка вместо говядины (100 г = 100 г)', note: 'Плановое освежение мясных консервов (1:1 по Приказу Минюста № 189)' },
  { key: 'poultryForMeat', title: 'Птица вместо говядины (100 г = 100 г)', note: 'Расход мяса птицы (курицы) взамен блочной говядины' },
  { key: 'butterForMargarine', title: 'Сливочное масло вместо маргарина (100 г = 85 г)', note: 'Расход излишков масла коровьего (улучшение рациона питания)' },
];

export function ForcedSubstitutionsCard({ value, onChange }: { value: ForcedSubstitutions; onChange: (v: ForcedSubstitutions) => void }) {
  return (
    <SetupCard
      icon={<Recycle size={18} className="text-amber-300" />}
      title="Расход излишков / сроков годности"
      badge="Приказ № 327 / 189"
      lead="Законное списание накопившихся остатков и продуктов с истекающим сроком годности:"
      testId="mealplan-forced"
    >
      <div className="flex flex-col gap-3">
        {FORCED.map((f) => (
          <div key={f.key}>
            <Checkbox checked={value[f.key]} onChange={(on) => onChange({ ...value, [f.key]: on })} label={f.title} />
            <p className="ml-7 text-xs text-slate-400">{f.note}</p>
          </div>
        ))}
      </div>
    </SetupCard>
  );
}

export function BakingRulesCard() {
  return (
    <SetupCard
      icon={<Wheat size={18} className="text-amber-300" />}
      title="Нормы выпечки и правила сырья"
      lead="При выпечке хлеба в учреждении каждые 100 г готового продукта списываются по формулам сырья:"
    >
      <div className="grid gap-3 text-xs text-slate-300 sm:grid-cols-2">
        <div className="rounded-xl border border-white/10 bg-white/[0.03] p-3">
          <p className="font-semibold text-white">Ржано-пшеничный серый (100 г):</p>
          <p>Ржаная мука — 50 г</p><p>Пшеничная мука 2с — 30 г</p><p>Дрожжи — 2 г | Соль — 1.2 г</p><p>Растительное масло — 0.2 г</p>
        </div>
        <div className="rounded-xl border border-white/10 bg-white/[0.03] p-3">
          <p className="font-semibold text-white">Пшеничный белый 2с (100 г):</p>
          <p>Пшеничная мука 2с — 78 г</p><p>Дрожжи — 2 г | Соль — 1.0 г</p><p>Растительное масло — 0.2 г</p>
        </div>
      </div>
    </SetupCard>
  );
}
