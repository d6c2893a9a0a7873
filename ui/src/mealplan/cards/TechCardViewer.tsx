// The technological card of a dish on screen: the norm to view it under, the card's norm facts, the card as the
// official sheet reads (approval block, masses per ingredient, yield, nutrition and the fixed texts), its print,
// and the workbook for the norms picked from an institution profile. The card's figures come from the engine.
import { useMemo, useState } from 'react';
import { ChevronDown, FileSpreadsheet, FileText, Printer } from 'lucide-react';
import type { Dish, MealPlanEngine, Product, TechCard } from '../../engine/mealplan';
import { getZarnOfficials, useZarnOfficials } from '../../shell/settings/officials';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { buildDishCardFile, saveCardFile } from './cardExports';
import { printCard } from './cardPrint';
import { DEFAULT_CARD_PROFILE, profileNormIds, type CardSelectionProfile } from './cardProfiles';
import { NormPicker } from './NormPicker';
import { Modal } from '../../shell/ui/Modal';
import { Select } from '../../shell/ui/Select';
import { formatQuantity } from '../norms/normRows';
import { ruNumber } from '../frame/ruNumber';

const LINE = '_______________';

export interface TechCardViewerProps {
  engine: MealPlanEngine;
  dish: Dish;
  productsById: ReadonlyMap<number, Product>;
  onClose: () => void;
}

export function TechCardViewer({ engine, dish, productsById, onClose }: TechCardViewerProps) {
  const tableNormIds = useMemo(() => engine.ZARN_NORMS.map((n) => n.id), [engine]);
  const [normId, setNormId] = useState(() => (tableNormIds.includes('norm_205_1_ik') ? 'norm_205_1_ik' : tableNormIds[0] ?? 'norm_205_1_ik'));
  const [profile, setProfile] = useState<CardSelectionProfile>(DEFAULT_CARD_PROFILE);
  const [selection, setSelection] = useState<string[]>(() => profileNormIds(DEFAULT_CARD_PROFILE, tableNormIds));
  const [pickerOpen, setPickerOpen] = useState(false);
  const [exporting, setExporting] = useState(false);
  const card = useMemo<TechCard | null>(() => {
    try {
      return engine.buildTechCard(dish, productsById, normId);
    } catch (err) {
      console.error('Failed to build the technological card:', err);
      return null;
    }
  }, [engine, dish, productsById, normId]);

  const exportExcel = async () => {
    setExporting(true);
    try {
      await saveCardFile(await buildDishCardFile(engine, dish, productsById, selection, normId, profile, getZarnOfficials()));
    } catch (err) {
      console.error('Card export failed:', err);
      void showAlert(`Ошибка при экспорте в Excel: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setExporting(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      width="xl"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-amber-500/15 text-amber-300"><FileText size={20} /></span>}
      title={<span className="flex flex-wrap items-center gap-2">Технологическая карта<span className="rounded-full bg-amber-500/15 px-2 py-px text-[11px] font-semibold text-amber-200">Приказ ЗАРН № 327</span></span>}
      testId="mealplan-techcard"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>Закрыть</Button>
          <Button variant="secondary" icon={<Printer size={16} />} title="Распечатать карточку" disabled={!card} onClick={() => card && printCard(card, getZarnOfficials())}>
            Печать
          </Button>
          <Button icon={<FileSpreadsheet size={16} />} disabled={exporting} onClick={() => void exportExcel()} data-testid="mealplan-techcard-excel">
            {exporting ? 'Формирование...' : selection.length > 1 ? `Скачать Excel (${selection.length} норм)` : 'Скачать Excel'}
          </Button>
        </>
      }
    >
      <p className="-mt-2 mb-4 text-xs text-slate-400">Официальный ведомственный бланк технологической карты</p>
      <div className="mb-4 grid gap-3 md:grid-cols-[19rem_1fr]">
        <Select
          label="Просмотр:"
          value={normId}
          onChange={setNormId}
          options={engine.ZARN_NORMS.map((n) => {
            const meta = engine.getNormTabMeta(n.id, n.name);
            return { value: n.id, label: `${meta.shortTitle} — ${meta.subtitle}` };
          })}
        />
        {card && (
          <div className="rounded-xl border border-white/10 bg-black/20 px-3 py-2 text-xs leading-relaxed text-slate-300">
            <p className="font-semibold text-amber-200">{card.normCode}</p>
            <p>{card.complianceNote}</p>
            <p className="mt-1 flex flex-wrap gap-x-4 text-slate-400">
              <span>Коэффициент закладки: <b className="text-white">{ruNumber(card.normMultiplier, 2, 2)}×</b></span>
              <span>Выход блюда: <b className="text-white">{formatQuantity(card.yieldWeightGrams)} г</b></span>
            </p>
          </div>
        )}
      </div>
      <div className="mb-4 rounded-xl border border-white/10 bg-white/[0.02]">
        <button
          type="button"
          aria-expanded={pickerOpen}
          onClick={() => setPickerOpen((v) => !v)}
          className="flex w-full items-center justify-between gap-2 px-3 py-2 text-left text-sm font-semibold text-slate-200"
        >
          <span>Нормы учреждения <span className="text-amber-300">({selection.length})</span></span>
          <ChevronDown size={16} className={`transition-transform ${pickerOpen ? 'rotate-180' : ''}`} />
        </button>
        {pickerOpen && (
          <div className="border-t border-white/10 p-3">
            <p className="text-sm font-semibold text-white">Выбор норм учреждения для выгрузки ТТК</p>
            <p className="mb-3 text-xs text-slate-400">Каждая отмеченная норма будет сохранена на отдельный лист Excel с точным пересчетом закладки</p>
            <NormPicker
              engine={engine}
              profile={profile}
              selection={selection}
              onChange={(nextProfile, next) => {
                setProfile(nextProfile);
                setSelection(next);
                if (nextProfile !== 'custom' && !next.includes(normId) && next[0]) setNormId(next[0]);
              }}
              extraActions={
                <Button size="sm" variant="ghost" onClick={() => { setProfile('custom'); setSelection([normId]); }}>Только текущая</Button>
              }
            />
          </div>
        )}
      </div>
      {card ? <CardSheet card={card} /> : <p role="alert" className="text-rose-300">Не удалось рассчитать технологическую карту этого блюда.</p>}
    </Modal>
  );
}

function CardSheet({ card }: { card: TechCard }) {
  const o = useZarnOfficials();
  const institution = o.institution.trim() || 'учреждения УИС';
  const approval = o.bossName.trim()
    ? `${o.bossRank} ${LINE} / ${o.bossName} /`
    : `${o.bossRank.trim() || 'полковник внутренней службы'} ${LINE} / ${LINE} /`;
  const supply = o.deputySupplyName.trim()
    ? `${o.deputySupplyRank} ${LINE} / ${o.deputySupplyName} /`
    : `${o.deputySupplyRank.trim() || 'подполковник внутренней службы'} ${LINE} / ${LINE} /`;
  const canteen = o.canteenName.trim()
    ? `${o.canteenRank.trim() ? `${o.canteenRank.trim()} ` : ''}${LINE} / ${o.canteenName} /`
    : `${o.canteenTitle.trim() || 'заведующий столовой'} ${LINE} / ${LINE} /`;
  const n = card.nutrition;
  const cell = 'border border-slate-400 px-2 py-1';
  return (
    <div className="overflow-x-auto rounded-lg bg-white p-6 font-serif text-[13px] leading-snug text-black shadow-inner" data-testid="mealplan-techcard-sheet">
      <div className="ml-auto w-[27rem] max-w-full text-center">
        <p className="font-bold">УТВЕРЖДАЮ</p>
        <p>Начальник {institution}</p>
        <p>{approval}</p>
        <p className="text-[10px] text-slate-600">(звание, подпись, фамилия, инициалы)</p>
        <p>«___» ____________ 20__ г.</p>
      </div>
      <h3 className="mt-4 text-center text-base font-bold">Технологическая карта № {card.number}</h3>
      <p className="mt-2"><span className="font-semibold">Источник рецептуры:</span> {card.sourceRecipe}</p>
      <p><span className="font-semibold">Наименование блюда (изделия):</span> {card.dishName}</p>
      <p><span className="font-semibold">Категория:</span> {card.categoryLabel}</p>
      <p><span className="font-semibold">Норма довольствия:</span> {card.normName}</p>
      <table className="mt-3 w-full min-w-[680px] border-collapse text-[12px]">
        <thead className="bg-[#f2f2f2] text-center align-middle text-[11px]">
          <tr>
            <th className={`${cell} w-[30%]`}>Наименование сырья, пищевых продуктов</th>
            <th className={`${cell} w-[12%]`}>Масса брутто на 1 порцию (г)</th>
            <th className={`${cell} w-[12%]`}>Масса нетто или п/ф (г)</th>
            <th className={`${cell} w-[12%]`}>Масса готового продукта (г)</th>
            <th className={cell}>Технологический процесс изготовления, оформления и подачи, органолептика, условия и сроки выдачи</th>
          </tr>
        </thead>
        <tbody>
          {card.ingredients.map((row, i) => (
            <tr key={i}>
              <td className={`${cell} font-semibold`}>{row.productName}{row.unit !== 'г' ? `, ${row.unit}` : ''}</td>
              <td className={`${cell} text-center tabular-nums`}>{formatQuantity(row.massBrutto)}</td>
              <td className={`${cell} text-center tabular-nums`}>{formatQuantity(row.massNetto)}</td>
              <td className={`${cell} text-center tabular-nums`}>{formatQuantity(row.massFinished)}</td>
              {i === 0 && (
                <td className={`${cell} align-top text-[11px]`} rowSpan={card.ingredients.length}>
                  <p className="font-semibold">Технологический процесс:</p>
                  <p className="whitespace-pre-line">{card.techProcess}</p>
                  <p className="mt-1.5 font-semibold">Органолептические показатели:</p>
                  <p className="whitespace-pre-line">{card.organoleptic}</p>
                  <p className="mt-1.5 font-semibold">Условия и сроки выдачи:</p>
                  <p className="whitespace-pre-line">{card.servingConditions}</p>
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </table>
      <p className="mt-3 font-semibold">Расчетный выход блюда на 1 порцию: {formatQuantity(card.yieldWeightGrams)} г</p>
      <p className="tabular-nums">
        Белки: {formatQuantity(n.protein)} г, Жиры: {formatQuantity(n.fat)} г, Углеводы: {formatQuantity(n.carb)} г, Калорийность: {formatQuantity(n.calories)} ккал
      </p>
      <div className="mt-5 grid gap-3 text-[12px]">
        <p><span className="font-semibold">Начальник отдела тылового обеспечения:</span> {supply}<br /><span className="text-[10px] text-slate-600">(звание, подпись, Ф.И.О.)</span></p>
        <p><span className="font-semibold">Начальник (заведующий) столовой:</span> {canteen}<br /><span className="text-[10px] text-slate-600">(звание, подпись, Ф.И.О.)</span></p>
      </div>
    </div>
  );
}
