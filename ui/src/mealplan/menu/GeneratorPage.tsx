// "Автогенератор раскладок" (/raskladka/menu and /raskladka/menu/generator): collects the inputs of a week, runs
// the generator, has the user approve its substitutions, shows the week with its checks, exports and saves it,
// and reopens, exports or deletes earlier weeks from the archive.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { ArrowLeft, BookMarked, Download, FileSpreadsheet, Loader2, Save, Sparkles } from 'lucide-react';
import type { ForcedSubstitutions, MealPlanEngine, PlannedDelivery, Product, WeeklyMenuResult } from '../../engine/mealplan';
import {
  generateWeeklyMenu, mealPlanCatalogue, plannedDeliveries as deliveryStore, readHeadcountByNorms, saveGeneratedWeek,
  toHeadcount, type GenerationOptions, type HeadcountByNorms, type SavedWeeklyMenu,
} from '../../data/mealplan';
import { exportMenuLayout, exportSubstitutionAct } from '../documents';
import { todayIso } from '../../shell/dates';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { PageHeader } from '../frame/PageHeader';
import { trackRaskladkaAction } from '../frame/usageEvents';
import { HeadcountByNormsPanel } from '../norms/HeadcountByNormsPanel';
import { getBreadSupplyMethod, getFishDayOfWeek, saveMealPlanRules, type BreadSupplyMethod } from '../settings/mealPlanSettings';
import {
  readAllowPerishableSubstitutions, readForcedSubstitutions, readUseDriedVegetables, saveAllowPerishableSubstitutions,
  saveForcedSubstitutions, saveUseDriedVegetables,
} from './generatorPreferences';
import { MenuArchivePanel } from './MenuArchivePanel';
import { PlannedDeliveriesCard } from './PlannedDeliveriesCard';
import { EndStockPanel, SubstitutionsPanel, SufficiencyPanel, WarningsPanel } from './resultsPanels';
import { BakingRulesCard, BreadCard, ForcedSubstitutionsCard, PeriodCard } from './setupCards';
import { StockOverviewCard } from './StockOverviewCard';
import { SubstitutionApprovalDialog } from './SubstitutionApprovalDialog';
import { SubstitutionReferenceDialog } from './SubstitutionReferenceDialog';
import { addDays, ddmmyyyy, nextMonday } from './weekDates';
import { endOfWeekStock } from './weekResults';
import { WeekView } from './WeekView';

export const GENERATOR_HEADCOUNT_DEFAULTS: Readonly<HeadcountByNorms> = Object.freeze({ norm_205_1_ik: 100 });

export const NO_PEOPLE_MESSAGE = 'Пожалуйста, укажите численность питающихся хотя бы для одной нормы.';
export const SAVED_MESSAGE = 'Все сгенерированные меню-раскладки на неделю успешно сохранены в архив!';

type ShownWeek = Pick<WeeklyMenuResult, 'menus' | 'warnings' | 'stockTimeline' | 'appliedSubstitutions' | 'weeklySufficiency'>;

interface PendingApproval { result: WeeklyMenuResult; options: GenerationOptions }

const stockOf = (products: readonly Product[]): Record<number, number> =>
  Object.fromEntries(products.filter((p) => p.id !== undefined).map((p) => [p.id!, Number(p.stock_grams) || 0]));

/** Lets the browser paint the progress text before the synchronous generation takes the thread. */
const nextPaint = () => new Promise<void>((resolve) => setTimeout(resolve, 30));

/** The norms with people on them (and, given a week's menus, a menu of that week). */
const staffedNorms = (engine: MealPlanEngine, map: HeadcountByNorms, menus?: ShownWeek['menus']) =>
  engine.ZARN_NORMS.map((n) => n.id).filter((id) => toHeadcount(map[id]) > 0 && (!menus || menus[id]));

export function GeneratorPage({ engine }: { engine: MealPlanEngine }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const [products, setProducts] = useState<Product[]>([]);
  const [loading, setLoading] = useState(true);

  const [step, setStep] = useState<'setup' | 'results'>('setup');
  const [startDate, setStartDate] = useState(() => nextMonday(todayIso()));
  const [headcount, setHeadcount] = useState<HeadcountByNorms>(() => readHeadcountByNorms(GENERATOR_HEADCOUNT_DEFAULTS));
  const [useDried, setUseDried] = useState(readUseDriedVegetables);
  const [fishDay, setFishDay] = useState(getFishDayOfWeek);
  const [allowPerishable, setAllowPerishable] = useState(readAllowPerishableSubstitutions);
  const [breadMethod, setBreadMethod] = useState<BreadSupplyMethod>(getBreadSupplyMethod);
  const [forced, setForced] = useState<ForcedSubstitutions>(readForcedSubstitutions);
  const [deliveries, setDeliveries] = useState<PlannedDelivery[]>([]);

  const [shown, setShown] = useState<ShownWeek | null>(null);
  const [selectedNorm, setSelectedNorm] = useState('');
  const [pending, setPending] = useState<PendingApproval | null>(null);
  const [running, setRunning] = useState(false);
  const [saving, setSaving] = useState(false);
  const [referenceOpen, setReferenceOpen] = useState(false);
  // Each week shown brings the results' top into view: the button that asked for it sits at the bottom of the
  // long setup view, and the substitutions and checks come first.
  const resultsTop = useRef<HTMLDivElement>(null);
  const [shownCount, setShownCount] = useState(0);
  useEffect(() => {
    if (shownCount > 0) resultsTop.current?.scrollIntoView({ block: 'start' });
  }, [shownCount]);

  const loadProducts = useCallback(async () => {
    try {
      setProducts(await mealPlanCatalogue.listProducts());
    } catch (err) {
      console.error('Failed to load products for the generator', err);
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => { void loadProducts(); }, [loadProducts]);
  const stock = useMemo(() => stockOf(products), [products]);

  const showWeek = (week: ShownWeek, map: HeadcountByNorms) => {
    setShown(week);
    const ids = staffedNorms(engine, map, week.menus);
    setSelectedNorm(ids[0] ?? Object.keys(week.menus)[0] ?? '');
    setStep('results');
    setShownCount((n) => n + 1);
  };

  const runGeneration = async (options: GenerationOptions): Promise<WeeklyMenuResult | null> => {
    const result = await generateWeeklyMenu(options);
    if (!result.success) {
      await showAlert(result.warnings[0]?.message ?? 'Ошибка генерации', { tone: 'error' });
      return null;
    }
    trackRaskladkaAction('menu_generate', `Сгенерировано меню (${Object.keys(result.menus).length} норм)`);
    return result;
  };

  const generate = async () => {
    if (staffedNorms(engine, headcount).length === 0) {
      await showAlert(NO_PEOPLE_MESSAGE, { tone: 'warning' });
      return;
    }
    setRunning(true);
    await nextPaint();
    const options: GenerationOptions = {
      headcount,
      startDate,
      breadSupplyMethod: breadMethod,
      useDriedVegetables: useDried,
      fishDayOfWeek: fishDay,
      allowPerishableSubstitutions: allowPerishable,
      forcedSubstitutions: forced,
      disabledRuleIds: [],
      plannedDeliveries: deliveries,
    };
    try {
      const result = await runGeneration(options);
      if (!result) return;
      if (result.appliedSubstitutions.length > 0) setPending({ result, options });
      else showWeek(result, headcount);
    } catch (err) {
      console.error('Menu generation failed', err);
      await showAlert('Критическая ошибка при генерации меню', { tone: 'error' });
    } finally {
      setRunning(false);
    }
  };

  const approve = async (rejected: string[]) => {
    const waiting = pending;
    setPending(null);
    if (!waiting) return;
    if (rejected.length === 0) {
      showWeek(waiting.result, headcount);
      return;
    }
    setRunning(true);
    await nextPaint();
    try {
      const result = await runGeneration({ ...waiting.options, disabledRuleIds: rejected });
      if (result) showWeek(result, headcount);
    } catch (err) {
      console.error('Menu generation failed', err);
      await showAlert('Критическая ошибка при генерации меню', { tone: 'error' });
    } finally {
      setRunning(false);
    }
  };

  const save = async () => {
    if (!shown) return;
    setSaving(true);
    try {
      await saveGeneratedWeek({
        startDate,
        headcount,
        result: shown,
        breadSupplyMethod: breadMethod,
        useDriedVegetables: useDried,
        fishDayOfWeek: fishDay,
        deliveries,
        normNames: engine.ZARN_NORMS.map((n) => ({ id: n.id, name: n.name })),
      });
      await showAlert(SAVED_MESSAGE);
    } catch (err) {
      console.error('Failed to save the week', err);
      await showAlert('Ошибка при сохранении меню', { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  const exportWeek = async (menus: ShownWeek['menus'], start: string) => {
    const outcome = await exportMenuLayout({ menus, products, startDate: start, norms: engine.ZARN_NORMS });
    if (outcome === 'saved') trackRaskladkaAction('excel_export', `Раскладка с ${ddmmyyyy(start)}`);
  };

  const exportAct = (records: ShownWeek['appliedSubstitutions'] | undefined, start: string) =>
    exportSubstitutionAct({ startDate: start, records: records ?? [] });

  // An archived week comes back with its own inputs; what a generation alone knows (warnings, the statement,
  // the stock timeline) is not stored and shows empty. Its stored deliveries come back into the list, so that
  // saving it again keeps them.
  const openArchived = async (week: SavedWeeklyMenu) => {
    let stored: PlannedDelivery[] = [];
    try {
      stored = (await deliveryStore.plannedDeliveriesBetween(week.weekStartDate, week.weekEndDate ?? addDays(week.weekStartDate, 6)))
        .map(({ date, productId, quantity_grams }) => ({ date, productId, quantity_grams }));
    } catch (err) {
      console.error('Failed to read the saved week\'s deliveries', err);
    }
    setStartDate(week.weekStartDate);
    setHeadcount({ ...week.headcount });
    setBreadMethod(week.breadSupplyMethod === 'delivery' ? 'delivery' : 'baking');
    setUseDried(!!week.useDriedVegetables);
    setFishDay(Number.isInteger(week.fishDayOfWeek) ? week.fishDayOfWeek : fishDay);
    setDeliveries(stored);
    showWeek(
      { menus: week.menus, appliedSubstitutions: week.appliedSubstitutions ?? [], warnings: [], stockTimeline: {}, weeklySufficiency: [] },
      week.headcount,
    );
  };

  const back = () => {
    if (step === 'results') setStep('setup');
    else navigate(pathname.replace(/\/+$/, '') === '/raskladka/menu' ? '/raskladka' : '/raskladka/menu');
  };

  const endStock = useMemo(() => (shown ? endOfWeekStock(shown, products, stock) : []), [shown, products, stock]);
  const resultNorms = useMemo(() => {
    if (!shown) return [];
    const staffed = staffedNorms(engine, headcount, shown.menus);
    return staffed.length > 0 ? staffed : engine.ZARN_NORMS.map((n) => n.id).filter((id) => shown.menus[id]);
  }, [shown, headcount, engine]);

  return (
    <div className="flex flex-col gap-5" data-testid="mealplan-generator" data-step={step}>
      <div ref={resultsTop} className="scroll-mt-4">
        <Button variant="ghost" size="sm" icon={<ArrowLeft size={15} />} onClick={back}>Назад</Button>
      </div>
      <PageHeader
        title="Автогенератор раскладок"
        icon={<Sparkles size={24} className="text-amber-300" />}
        lead="Планирование меню на неделю с учетом остатков склада, поставок и численности по приказам"
        actions={<Button variant="secondary" icon={<BookMarked size={16} />} onClick={() => setReferenceOpen(true)}>Справочник замен (Приказ № 327)</Button>}
      />

      {loading ? (
        <p className="text-sm text-slate-400">Загрузка базы данных...</p>
      ) : step === 'setup' ? (
        <>
          <HeadcountByNormsPanel engine={engine} headcount={headcount} onChange={setHeadcount} />
          <div className="grid gap-5 xl:grid-cols-2">
            <PeriodCard
              startDate={startDate}
              onStartDate={setStartDate}
              useDriedVegetables={useDried}
              onUseDriedVegetables={(on) => { setUseDried(on); saveUseDriedVegetables(on); }}
              fishDayOfWeek={fishDay}
              onFishDay={(d) => { setFishDay(d); try { saveMealPlanRules({ fishDayOfWeek: d }); } catch (err) { console.error('Failed to save zarn_fish_day_of_week', err); } }}
              regularPerishableDelivery={!allowPerishable}
              onRegularPerishableDelivery={(regular) => { setAllowPerishable(!regular); saveAllowPerishableSubstitutions(!regular); }}
            />
            <BreadCard
              method={breadMethod}
              onMethod={(m) => { setBreadMethod(m); try { saveMealPlanRules({ breadSupplyMethod: m }); } catch (err) { console.error('Failed to save zarn_bread_supply_method', err); } }}
            />
            <ForcedSubstitutionsCard value={forced} onChange={(v) => { setForced(v); saveForcedSubstitutions(v); }} />
            <BakingRulesCard />
          </div>
          <MenuArchivePanel selectedStartDate={startDate} onOpen={(w) => void openArchived(w)} onExport={(w) => exportWeek(w.menus, w.weekStartDate)}
            onExportAct={(w) => exportAct(w.appliedSubstitutions, w.weekStartDate)}
          />
          <div className="grid gap-5 xl:grid-cols-2">
            <StockOverviewCard products={products} stock={stock} />
            <PlannedDeliveriesCard startDate={startDate} products={products} deliveries={deliveries} onChange={setDeliveries} />
          </div>
          <div className="flex justify-end">
            <Button size="lg" icon={running ? <Loader2 size={18} className="animate-spin" /> : <Sparkles size={18} />} disabled={running} onClick={() => void generate()}>
              {running ? 'Составляем меню на неделю...' : 'Сгенерировать раскладки на неделю'}
            </Button>
          </div>
        </>
      ) : shown ? (
        <>
          <SubstitutionsPanel records={shown.appliedSubstitutions} onOpenReference={() => setReferenceOpen(true)} />
          <WarningsPanel warnings={shown.warnings} />
          <SufficiencyPanel rows={shown.weeklySufficiency} />
          <WeekView engine={engine} menus={shown.menus} normIds={resultNorms} selectedNormId={selectedNorm} onSelectNorm={setSelectedNorm} />
          <EndStockPanel rows={endStock} />
          <div className="flex flex-wrap justify-end gap-2">
            <Button variant="secondary" icon={<ArrowLeft size={16} />} onClick={() => setStep('setup')}>Назад к настройкам</Button>
            <Button variant="secondary" icon={<Download size={16} />} onClick={() => void exportWeek(shown.menus, startDate)}>Скачать меню-раскладку (Excel)</Button>
            <Button variant="secondary" icon={<FileSpreadsheet size={16} />} disabled={shown.appliedSubstitutions.length === 0} onClick={() => void exportAct(shown.appliedSubstitutions, startDate)}>Акт замены продуктов (Excel)</Button>
            <Button icon={<Save size={16} />} disabled={saving} onClick={() => void save()}>{saving ? 'Сохранение...' : 'Сохранить все раскладки'}</Button>
          </div>
        </>
      ) : null}

      {pending && (
        <SubstitutionApprovalDialog records={pending.result.appliedSubstitutions} onConfirm={(ids) => void approve(ids)} onClose={() => setPending(null)} />
      )}
      <SubstitutionReferenceDialog open={referenceOpen} rows={engine.SUBSTITUTION_REFERENCE} onClose={() => setReferenceOpen(false)} />
    </div>
  );
}
