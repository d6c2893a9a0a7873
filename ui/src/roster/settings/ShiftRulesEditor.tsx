// "Справочник правил смен": the shift codes typed into the schedule, with their hours. While both shift times
// are filled the form shows the engine's calculation of the hours and night hours.
import { useCallback, useEffect, useState, type FormEvent } from 'react';
import { Calculator, Pencil, Plus, Trash2 } from 'lucide-react';
import type { ShiftRule } from '../../data/records';
import { sbShiftRules } from '../../data/db';
import { onDataRefresh } from '../../data/events';
import { Button } from '../../shell/ui/Button';
import { Checkbox } from '../../shell/ui/Checkbox';
import { Modal } from '../../shell/ui/Modal';
import { TextInput } from '../../shell/ui/TextInput';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { calculateSpanHours, rosterRulesReady } from '../../data/roster/rules';
import { deleteShiftRule, saveShiftRule, type ShiftRuleForm } from '../../data/roster/shiftRules';

const EMPTY: ShiftRuleForm = { code: '', description: '', startTime: '', endTime: '', lunchStart: '', lunchEnd: '', totalHours: '', subtractFromNorm: false };
const hoursText = (h: unknown) => `${String(Number(h) || 0).replace('.', ',')} ч.`;

export function ShiftRulesEditor() {
  const [rules, setRules] = useState<ShiftRule[] | null>(null);
  const [form, setForm] = useState<{ values: ShiftRuleForm; id?: number } | null>(null);
  const [ready, setReady] = useState(false);

  const reload = useCallback(() => {
    sbShiftRules.toArray().then(
      (list) => setRules(list.sort((a, b) => String(a.code).localeCompare(String(b.code), 'ru', { numeric: true }))),
      (err: unknown) => { console.error('[settings] Правила смен не загружены:', err); setRules((r) => r ?? []); },
    );
  }, []);
  useEffect(() => { reload(); rosterRulesReady.then(() => setReady(true), () => {}); }, [reload]);
  useEffect(() => onDataRefresh(reload), [reload]);

  const remove = async (rule: ShiftRule) => {
    if (!(await showConfirm('Удалить это правило?', { confirmText: 'Удалить', danger: true }))) return;
    try { await deleteShiftRule(rule.id!); } catch (err) { await showAlert(`Не удалось удалить правило: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' }); }
    reload();
  };

  const head = 'px-3 py-2 text-left text-[11px] font-semibold uppercase tracking-wide text-slate-500';
  return (
    <section id="tour-settings-shifts" className="rounded-2xl border border-white/10 bg-[#06141a]/80" data-testid="shift-rules">
      <div className="flex flex-wrap items-center justify-between gap-3 px-5 py-4">
        <div>
          <h2 className="text-base font-bold text-white">Справочник правил смен</h2>
          <p className="text-xs text-slate-500">Коды, которые вводятся в ячейки графика, и часы каждой смены.</p>
        </div>
        <Button icon={<Plus size={16} />} onClick={() => setForm({ values: { ...EMPTY } })}>Добавить правило</Button>
      </div>
      <div className="overflow-x-auto border-t border-white/5">
        <table className="w-full min-w-[640px] text-sm">
          <thead className="bg-[#071a1e]">
            <tr><th className={head}>Код</th><th className={head}>Описание</th><th className={head}>Время</th><th className={head}>Всего</th><th className={head}>Ночные</th><th className={`${head} text-right`}>Действия</th></tr>
          </thead>
          <tbody>
            {(rules ?? []).map((r) => (
              <tr key={r.id} className="border-t border-white/5" data-testid="shift-rule-row">
                <td className="px-3 py-2.5 font-bold text-teal-200">{r.code}</td>
                <td className="px-3 py-2.5 text-slate-200">
                  {r.description}
                  {r.subtractFromNorm && <span className="ml-2 rounded-md bg-amber-500/15 px-1.5 py-0.5 text-[10px] font-semibold text-amber-200">Вычитает норму</span>}
                </td>
                <td className="px-3 py-2.5 text-xs tabular-nums text-slate-300">
                  {r.startTime && r.endTime ? `${r.startTime} - ${r.endTime}${r.lunchStart && r.lunchEnd ? ` (обед: ${r.lunchStart}-${r.lunchEnd})` : ''}` : '—'}
                </td>
                <td className="px-3 py-2.5 tabular-nums text-slate-200">{hoursText(r.totalHours)}</td>
                <td className="px-3 py-2.5 tabular-nums text-slate-400">{hoursText(r.nightHours)}</td>
                <td className="px-3 py-2">
                  <div className="flex justify-end gap-1">
                    <button type="button" aria-label={`Редактировать правило ${r.code}`} onClick={() => setForm({ id: r.id, values: {
                      code: r.code, description: r.description ?? '', startTime: r.startTime ?? '', endTime: r.endTime ?? '', lunchStart: r.lunchStart ?? '', lunchEnd: r.lunchEnd ?? '',
                      totalHours: String(r.totalHours ?? ''), subtractFromNorm: !!r.subtractFromNorm,
                    } })} className="rounded-lg p-2 text-slate-400 hover:bg-white/10 hover:text-white"><Pencil size={15} /></button>
                    <button type="button" aria-label={`Удалить правило ${r.code}`} onClick={() => void remove(r)} className="rounded-lg p-2 text-slate-400 hover:bg-rose-500/15 hover:text-rose-300"><Trash2 size={15} /></button>
                  </div>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {form && (
        <RuleForm initial={form.values} id={form.id} canCalculate={ready} onClose={() => setForm(null)} onSaved={() => { setForm(null); reload(); }} />
      )}
    </section>
  );
}

function RuleForm({ initial, id, canCalculate, onClose, onSaved }: {
  initial: ShiftRuleForm; id?: number; canCalculate: boolean; onClose: () => void; onSaved: () => void;
}) {
  const [v, setV] = useState(initial);
  const [busy, setBusy] = useState(false);
  const set = (patch: Partial<ShiftRuleForm>) => setV((old) => ({ ...old, ...patch }));
  const span = canCalculate && v.startTime && v.endTime ? calculateSpanHours(v) : null;
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setBusy(true);
    try {
      await saveShiftRule(v, id);
      onSaved();
    } catch (err) {
      await showAlert(`Не удалось сохранить правило: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };
  const time = (field: 'startTime' | 'endTime' | 'lunchStart' | 'lunchEnd', label: string) => (
    <TextInput type="time" label={label} value={v[field] ?? ''} onChange={(e) => set({ [field]: e.target.value })} />
  );
  return (
    <Modal open onClose={onClose} closeOnBackdrop={false} width="lg" title={id === undefined ? 'Новое правило смены' : 'Редактировать правило смены'} testId="shift-rule-form">
      <form onSubmit={(e) => void submit(e)} className="grid gap-4 sm:grid-cols-2">
        <TextInput label="Код смены (напр. 1, 2, В, КДС)" required value={v.code} onChange={(e) => set({ code: e.target.value })} autoFocus />
        <TextInput label="Описание" required value={v.description} onChange={(e) => set({ description: e.target.value })} />
        {time('startTime', 'Начало смены')}
        {time('endTime', 'Конец смены')}
        {time('lunchStart', 'Начало обеда')}
        {time('lunchEnd', 'Конец обеда')}
        <TextInput type="number" step={0.5} min={0} label="Всего часов в смене" required value={String(v.totalHours)} onChange={(e) => set({ totalHours: e.target.value })} />
        <div className="self-end">
          {span && (
            <div className="flex flex-wrap items-center gap-2 rounded-xl border border-teal-400/20 bg-teal-950/40 px-3 py-2 text-xs text-teal-100" data-testid="shift-rule-auto">
              <Calculator size={14} />
              Авторасчет: {String(span.total).replace('.', ',')} ч. (ночных {String(span.night).replace('.', ',')} ч.)
              <button type="button" className="ml-auto font-semibold text-teal-300 hover:text-white" onClick={() => set({ totalHours: String(span.total) })}>Применить расчет</button>
            </div>
          )}
        </div>
        <div className="sm:col-span-2">
          <Checkbox checked={!!v.subtractFromNorm} onChange={(subtractFromNorm) => set({ subtractFromNorm })} label="Вычитать из нормы рабочего времени" />
          <p className="ml-7 mt-1 text-xs text-slate-500">Например, для отпусков, больничных, этапов (уменьшает норму часов за месяц)</p>
        </div>
        <div className="flex justify-end gap-2 border-t border-white/5 pt-4 sm:col-span-2">
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button type="submit" disabled={busy}>Сохранить</Button>
        </div>
      </form>
    </Modal>
  );
}
