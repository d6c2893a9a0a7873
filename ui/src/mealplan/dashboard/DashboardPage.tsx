// The workspace's home (/raskladka): the headcount by norms, the daily and weekly need of every raw-material
// group against the warehouse stock, the headcount certificate and the ways into the other screens.
import { useMemo, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { BookOpen, ChefHat, FileSpreadsheet, Scale, UtensilsCrossed, Warehouse, type LucideIcon } from 'lucide-react';
import type { MealPlanEngine, Product } from '../../engine/mealplan';
import { mealPlanCatalogue, readHeadcountByNorms, saveHeadcountByNorms, type HeadcountByNorms } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { inputClasses } from '../../shell/ui/Field';
import { exportHeadcountCertificate } from '../documents';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { trackRaskladkaAction } from '../frame/usageEvents';
import { useCatalogueLoader } from '../frame/useCatalogueLoader';
import { HeadcountByNormsPanel } from '../norms/HeadcountByNormsPanel';
import { FoodBalanceTable } from './FoodBalanceTable';
import { balanceTiles, computeFoodBalance, isVegetableFreeMonth, seasonalWaste } from './foodBalance';
import { ruNumber } from '../frame/ruNumber';
import { monthNames } from '../../shell/calendarNames';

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

const MONTHS = monthNames('nominative', 'capital');

function monthLabel(month: number): string {
  const w = seasonalWaste(month);
  const note = month === 8 ? ' • Новый урожай' : isVegetableFreeMonth(month) ? ' • Безовощной' : '';
  return `${MONTHS[month - 1]} (картофель: ${Math.round(w.potato * 100)}%, овощи: ${Math.round(w.rootVeg * 100)}%${note})`;
}

const SHORTCUTS: ReadonlyArray<{ to: string; icon: LucideIcon; title: string; text: string }> = [
  { to: '/raskladka/menu', icon: ChefHat, title: 'Конструктор меню', text: 'Недельная раскладка на 7 дней' },
  { to: '/raskladka/dishes', icon: UtensilsCrossed, title: 'Техкарты блюд (ТТК)', text: 'Бланки Приказа № 327 и хлеб' },
  { to: '/raskladka/stock', icon: Warehouse, title: 'Склад (ТЫЛ-15)', text: 'Остатки и парсинг отчетов' },
  { to: '/raskladka/norms', icon: Scale, title: 'Справочник норм', text: 'ПП № 205 и Приказ № 189' },
];

const fmt = (n: number) => ruNumber(n, 1);

export function DashboardPage({ engine }: { engine: MealPlanEngine }) {
  const navigate = useNavigate();
  const [headcount, setHeadcount] = useState<HeadcountByNorms>(() => readHeadcountByNorms(DASHBOARD_HEADCOUNT_DEFAULTS));
  const [month, setMonth] = useState(() => new Date().getMonth() + 1);
  const [exporting, setExporting] = useState(false);
  const { data: products } = useCatalogueLoader(() => mealPlanCatalogue.listProducts(), [] as Product[], 'Failed to load products from db');

  const rows = useMemo(() => computeFoodBalance(engine.ZARN_NORMS, headcount, products, month), [engine, headcount, products, month]);
  const tiles = balanceTiles(rows, headcount);
  const waste = seasonalWaste(month);

  const exportCertificate = async () => {
    setExporting(true);
    try {
      const outcome = await exportHeadcountCertificate({ headcount, norms: engine.ZARN_NORMS });
      if (outcome === 'saved') trackRaskladkaAction('headcount_export', 'Справка довольствующихся (Excel)');
    } finally {
      setExporting(false);
    }
  };

  const toConstructor = () => {
    saveHeadcountByNorms(headcount);
    void navigate('/raskladka/menu');
  };

  return (
    <div className="flex flex-col gap-5" data-testid="mealplan-dashboard">
      <PageHeader
        badge="Приказ ЗАРН № 327 / Приказ Минюста № 189"
        title="Служба питания: Планирование контингента"
        icon={<ChefHat size={24} className="text-amber-300" />}
        lead={
          <>
            Централизованный расчет суточного списания продовольствия по минимальным нормам (ПП РФ № 205) и повышенным нормам:{' '}
            <b className="text-slate-200">Норма № 4 (Инвалиды)</b>, <b className="text-slate-200">П5 (Больные)</b>,{' '}
            <b className="text-slate-200">П5.2а (Туберкулез/ВИЧ)</b>, <b className="text-slate-200">П5.2в (Диабет)</b>
          </>
        }
        actions={
          <>
            <Button variant="secondary" icon={<FileSpreadsheet size={16} />} disabled={exporting} onClick={() => void exportCertificate()}>
              Справка по Прил. 5 (Excel)
            </Button>
            <Button icon={<BookOpen size={16} />} onClick={toConstructor}>В Конструктор раскладки</Button>
          </>
        }
      />

      <div className="grid gap-3 sm:grid-cols-2 xl:grid-cols-4">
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

      <HeadcountByNormsPanel engine={engine} headcount={headcount} onChange={setHeadcount} />

      <section className={`${surfaceClasses} flex flex-wrap items-center justify-between gap-4 px-5 py-4`}>
        <div className="min-w-0">
          <h2 className="text-sm font-bold text-white">Сезонные нормы отходов (Приложение № 8 к Приказу ЗАРН № 327)</h2>
          <p className="mt-1 text-xs text-slate-400">
            Нормы холодной очистки: Картофель: {Math.round(waste.potato * 100)}%, Морковь и свекла: {Math.round(waste.rootVeg * 100)}%
            {isVegetableFreeMonth(month) && ' • Разрешена замена свежих овощей и картофеля на сушеные/консервированные'}
          </p>
          {isVegetableFreeMonth(month) && (
            <span className="mt-2 inline-block rounded-md bg-amber-500/15 px-2 py-0.5 text-[11px] font-semibold text-amber-200">Безовощной период (п. 64)</span>
          )}
        </div>
        <label className="flex items-center gap-2 whitespace-nowrap text-xs text-slate-300">
          Месяц расчета:
          <select value={month} onChange={(e) => setMonth(Number(e.target.value))} className={`${inputClasses(false)} h-9 w-auto py-1`} aria-label="Месяц расчета">
            {MONTHS.map((_, i) => <option key={i} value={i + 1}>{monthLabel(i + 1)}</option>)}
          </select>
        </label>
      </section>

      <div className="grid gap-3 sm:grid-cols-2 xl:grid-cols-4" data-testid="balance-tiles">
        <Tile title="Контингент по нормам" value={`${tiles.totalPeople}`} unit="человек" note="ИК, инвалиды, стационар" />
        <Tile title="Суточный котел (1 день)" value={fmt(tiles.dailyKg)} unit="кг сырья" note="Списание по накладной ТЫЛ-15" />
        <Tile title="Норматив на 7 дней (неделя)" value={fmt(tiles.weeklyKg)} unit="кг фонд" note="Лимит недельного меню (п. 45)" />
        <div className={`${surfaceClasses} px-5 py-4`}>
          <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">Обеспеченность склада</p>
          <p className="mt-1 text-sm font-semibold text-slate-100">
            🟢 {tiles.sufficient} в наличии{tiles.short > 0 && <span className="text-amber-300"> • ⚠️ {tiles.short} дефицит</span>}
          </p>
          <Link to="/raskladka/stock" className="mt-1 inline-block text-xs font-semibold text-amber-300 hover:text-amber-200">Открыть ТЫЛ-15</Link>
        </div>
      </div>

      <FoodBalanceTable rows={rows} />

      <section className={`${surfaceClasses} px-5 py-4 text-sm text-slate-400`}>
        <p className="font-semibold text-slate-200">Специфика недельного котлового довольствия (Приказ ЗАРН № 327, п. 45):</p>
        <p className="mt-1 text-xs leading-relaxed">
          Рыба, крупы и мясные блюда распределяются по дням недели в разных вариациях (минтай / хек / сельдь, гречка / рис / перловка). Графа «Норма 7 дней» показывает суммарный недельный лимит, а графа «Склад» — какими именно породами и сортами сырья располагает учреждение.
        </p>
        <Link to="/raskladka/menu" className="mt-2 inline-block text-xs font-semibold text-amber-300 hover:text-amber-200">Составить меню на 7 дней →</Link>
      </section>
    </div>
  );
}

function Tile({ title, value, unit, note }: { title: string; value: string; unit: string; note: string }) {
  return (
    <div className={`${surfaceClasses} px-5 py-4`}>
      <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">{title}</p>
      <p className="mt-1 text-2xl font-bold tabular-nums text-white">{value} <span className="text-sm font-medium text-slate-400">{unit}</span></p>
      <p className="text-xs text-slate-500">{note}</p>
    </div>
  );
}
