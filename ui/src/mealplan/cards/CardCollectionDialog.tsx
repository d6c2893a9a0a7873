// "Сборник ТТК учреждения": one workbook with the cards of every dish of a class for the norms of an institution,
// with the progress of a long run (600 sheets take a while).
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { BookCopy, FileSpreadsheet } from 'lucide-react';
import type { Dish, DishSummary, MealPlanEngine, Product } from '../../engine/mealplan';
import { getZarnOfficials } from '../../shell/settings/officials';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { Select } from '../../shell/ui/Select';
import { showAlert } from '../../shell/ui/dialogs';
import { trackRaskladkaAction } from '../frame/usageEvents';
import { buildCollectionFile, saveCardFile } from './cardExports';
import { DEFAULT_CARD_PROFILE, profileName, profileNormIds, type CardSelectionProfile } from './cardProfiles';
import type { CardWorkbookProgress } from './cardWorkbook';
import { NormPicker, ProfileChips } from './NormPicker';

export interface CardCollectionDialogProps {
  engine: MealPlanEngine;
  dishes: readonly Dish[];
  /** Class and estimate of each dish, in the order of `dishes`. */
  summaries: readonly DishSummary[];
  productsById: ReadonlyMap<number, Product>;
  onClose: () => void;
}

export function CardCollectionDialog({ engine, dishes, summaries, productsById, onClose }: CardCollectionDialogProps) {
  const tableNormIds = useMemo(() => engine.ZARN_NORMS.map((n) => n.id), [engine]);
  const [profile, setProfile] = useState<CardSelectionProfile>(DEFAULT_CARD_PROFILE);
  const [selection, setSelection] = useState<string[]>(() => profileNormIds(DEFAULT_CARD_PROFILE, tableNormIds));
  const [dishClass, setDishClass] = useState('all');
  // The run's progress goes to its line alone (CollectionProgress): a step redraws the line, not the dialog.
  const [busy, setBusy] = useState(false);
  const progress = useRef<CardWorkbookProgress>({ done: 0, total: 0, phase: 'sheets' });
  const showProgress = useRef<((p: CardWorkbookProgress) => void) | null>(null);
  const report = useCallback((p: CardWorkbookProgress) => {
    progress.current = p;
    showProgress.current?.(p);
  }, []);

  const chosen = useMemo(
    () => dishes.filter((_, i) => dishClass === 'all' || summaries[i]?.dishClass.id === dishClass),
    [dishes, summaries, dishClass],
  );
  const classOptions = engine.DISH_CLASS_TABS.map((t) => {
    const n = t.id === 'all' ? dishes.length : summaries.filter((s) => s.dishClass.id === t.id).length;
    return { value: t.id, label: t.id === 'all' ? `Все категории блюд (${n} шт.)` : `${t.label} (${n})` };
  });

  const run = async () => {
    if (chosen.length === 0) {
      await showAlert('В выбранной категории нет блюд для экспорта.');
      return;
    }
    report({ done: 0, total: chosen.length * selection.length, phase: 'sheets' });
    setBusy(true);
    try {
      const file = await buildCollectionFile(engine, chosen, productsById, selection, profile, getZarnOfficials(), report);
      await saveCardFile(file);
      trackRaskladkaAction('ttk_export', `Сборник ТТК (${chosen.length} блюд, ${profileName(profile) ?? 'Учреждение_УИС'})`);
      onClose();
    } catch (err) {
      console.error('Card collection export failed:', err);
      await showAlert(`Ошибка при выгрузке сборника ТТК: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open
      onClose={busy ? () => undefined : onClose}
      closeOnBackdrop={!busy}
      width="lg"
      testId="mealplan-card-collection"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-amber-500/15 text-amber-300"><BookCopy size={20} /></span>}
      title={<span className="flex flex-wrap items-center gap-2">Сборник ТТК учреждения<span className="rounded-full bg-amber-500/15 px-2 py-px text-[11px] font-semibold text-amber-200">Приказ ЗАРН № 327</span></span>}
      footer={
        <>
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button icon={<FileSpreadsheet size={16} />} onClick={() => void run()} disabled={busy} data-testid="mealplan-card-collection-run">
            {busy ? 'Формирование сборника...' : 'Сформировать сборник (Excel)'}
          </Button>
        </>
      }
    >
      <p className="-mt-2 mb-4 text-xs text-slate-400">Формирование единой книги Excel со всеми утвержденными блюдами по нормам учреждения</p>
      <fieldset disabled={busy} className="grid gap-4 text-sm">
        <div>
          <p className="mb-2 font-semibold text-slate-200">1. Выберите профиль учреждения:</p>
          <ProfileChips engine={engine} profile={profile} onChoose={(id) => { setProfile(id); setSelection(profileNormIds(id, tableNormIds)); }} />
        </div>
        <Select label="2. Категория блюд для сборника:" value={dishClass} onChange={setDishClass} options={classOptions} />
        <div>
          <p className="mb-2 font-semibold text-slate-200">3. Нормы довольствия для включения в сборник:</p>
          <NormPicker
            engine={engine}
            profile={profile}
            selection={selection}
            showProfiles={false}
            onChange={(p, next) => { setProfile(p); setSelection(next); }}
            extraActions={tableNormIds[0] && (
              <Button size="sm" variant="ghost" onClick={() => { setProfile('custom'); setSelection([tableNormIds[0]!]); }}>Только одна</Button>
            )}
          />
        </div>
        <p className="rounded-xl bg-amber-500/10 px-3 py-2 text-amber-100" data-testid="mealplan-card-collection-total">
          Будет выгружено: <b>{chosen.length} блюд(а)</b> × <b>{selection.length} норм(ы)</b> = <b>{chosen.length * selection.length} технологических карт</b>
        </p>
      </fieldset>
      {busy && <CollectionProgress latestRef={progress} listenRef={showProgress} />}
    </Modal>
  );
}

function CollectionProgress({ latestRef, listenRef }: {
  latestRef: { readonly current: CardWorkbookProgress };
  listenRef: { current: ((p: CardWorkbookProgress) => void) | null };
}) {
  const [progress, setProgress] = useState(latestRef.current);
  useLayoutEffect(() => {
    listenRef.current = setProgress;
    setProgress(latestRef.current); // a step made before this line was shown
    return () => { listenRef.current = null; };
  }, [latestRef, listenRef]);
  const share = progress.phase === 'file' ? 100 : Math.round((progress.done / Math.max(1, progress.total)) * 100);
  return (
    <div className="mt-4" role="status" data-testid="mealplan-card-collection-progress">
      <p className="mb-1 text-xs text-slate-300">
        {progress.phase === 'sheets' ? `Подготовлено листов: ${progress.done} из ${progress.total}` : `Запись файла (${progress.total} листов)...`}
      </p>
      <div className="h-2 overflow-hidden rounded-full bg-white/10">
        <div className="h-full bg-teal-400 transition-[width]" style={{ width: `${share}%` }} />
      </div>
    </div>
  );
}
