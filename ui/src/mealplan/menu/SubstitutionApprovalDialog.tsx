// "Согласование эквивалентных замен": the substitutions of a generated week, one group per rule, all checked at
// first. Confirming passes the rule ids of the unchecked groups; the screen regenerates without them.
import { useMemo, useState } from 'react';
import { ArrowRight, ClipboardCheck } from 'lucide-react';
import type { SubstitutionRecord } from '../../engine/mealplan';
import { Modal } from '../../shell/ui/Modal';
import { Button } from '../../shell/ui/Button';
import { groupSubstitutions } from './substitutionGroups';
import { approvalAmount } from './quantityText';

export interface SubstitutionApprovalDialogProps {
  records: readonly SubstitutionRecord[];
  onConfirm: (rejectedRuleIds: string[]) => void;
  onClose: () => void;
}

export function SubstitutionApprovalDialog({ records, onConfirm, onClose }: SubstitutionApprovalDialogProps) {
  const groups = useMemo(() => groupSubstitutions(records), [records]);
  const [rejected, setRejected] = useState<ReadonlySet<string>>(() => new Set());
  const toggle = (id: string) =>
    setRejected((cur) => {
      const next = new Set(cur);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  const checked = groups.length - rejected.size;

  return (
    <Modal
      open
      onClose={onClose}
      width="xl"
      closeOnBackdrop={false}
      testId="mealplan-substitution-approval"
      icon={<ClipboardCheck size={22} className="text-amber-300" />}
      title={<>Согласование эквивалентных замен <span className="ml-2 rounded-full bg-teal-500/15 px-2 py-0.5 text-xs font-semibold text-teal-200">{checked} из {groups.length} активно</span></>}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>Отмена (назад к параметрам)</Button>
          <Button
            variant="danger"
            onClick={() => { setRejected(new Set(groups.map((g) => g.ruleId))); onConfirm(groups.map((g) => g.ruleId)); }}
          >
            Отклонить все замены
          </Button>
          <Button onClick={() => onConfirm(groups.filter((g) => rejected.has(g.ruleId)).map((g) => g.ruleId))}>
            Подтвердить и показать меню
          </Button>
        </>
      }
    >
      <p className="text-sm leading-relaxed text-slate-300">
        Генератор подобрал замены по Приказу Минюста № 189 / Приказу ЗАРН № 327. Вы можете отключить ненужные замены
        (например, если ожидается завоз скоропорта).
      </p>
      <div className="mt-3 flex flex-wrap items-center justify-between gap-2">
        <span className="text-xs font-semibold text-slate-400">Снимите галочки с замен, которые вы НЕ хотите применять:</span>
        <span className="flex gap-2">
          <Button size="sm" variant="secondary" onClick={() => setRejected(new Set())}>Выбрать все</Button>
          <Button size="sm" variant="secondary" onClick={() => setRejected(new Set(groups.map((g) => g.ruleId)))}>Снять все</Button>
        </span>
      </div>
      <ul className="mt-3 flex flex-col gap-2">
        {groups.map((g) => {
          const on = !rejected.has(g.ruleId);
          const forced = g.reasons.includes('forced_surplus');
          return (
            <li key={g.ruleId}>
              <button
                type="button"
                role="checkbox"
                aria-checked={on}
                data-rule-id={g.ruleId}
                onClick={() => toggle(g.ruleId)}
                className={`w-full rounded-xl border p-3 text-left transition ${on ? 'border-teal-400/40 bg-teal-500/[0.07]' : 'border-white/10 bg-white/[0.02] opacity-60'}`}
              >
                <span className="flex flex-wrap items-center gap-2">
                  <span className={`flex h-5 w-5 items-center justify-center rounded-md border text-xs font-bold ${on ? 'border-teal-400 bg-teal-500 text-slate-950' : 'border-white/25'}`}>{on ? '✓' : ''}</span>
                  <span className="font-semibold text-white">{g.fromProductName}</span>
                  <ArrowRight size={14} className="text-slate-400" />
                  <span className="font-semibold text-teal-200">{g.toProductName}</span>
                  <span className={`ml-auto rounded-full px-2 py-0.5 text-[11px] font-semibold ${forced ? 'bg-amber-500/15 text-amber-200' : 'bg-rose-500/15 text-rose-200'}`}>
                    {forced ? '🎯 Расход излишков / сроков' : '⚠️ Дефицит на складе'}
                  </span>
                </span>
                <span className="mt-1 block text-xs text-slate-300">{g.ratioDescription}</span>
                <span className="mt-1 block text-xs text-slate-400">
                  Итого: {approvalAmount(g.fromTotal, g.fromUnit)} заменено на {approvalAmount(g.toTotal, g.toUnit)}
                </span>
                <span className="block text-xs text-slate-500">Дни недели: {g.dayIndexes.join(', ')}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </Modal>
  );
}
