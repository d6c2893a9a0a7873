// The rule editor's save and delete ("Справочник правил смен").

import { db, sbShiftRules } from '../db';
import type { ShiftRule } from '../records';
import { calculateSpanHours } from './rules';
import { userAction } from './userAction';

/** The rule editor's form: times "HH:MM" or empty; hours may still be the field's text. */
export interface ShiftRuleForm {
  code: string;
  description: string;
  startTime?: string;
  endTime?: string;
  lunchStart?: string;
  lunchEnd?: string;
  totalHours: number | string;
  subtractFromNorm?: boolean;
}

const timeOrNothing = (v: string | undefined): string | undefined => (v && v.trim() ? v.trim() : undefined);

function hoursOf(v: number | string): number {
  const n = typeof v === 'number' ? v : Number(String(v).trim().replace(',', '.'));
  if (!Number.isFinite(n) || n < 0) throw new Error('Всего часов в смене: введите неотрицательное число.');
  return n;
}

/**
 * The record the editor stores: with both times the total is the entered value unless it is 0 (then the
 * computed one) and the night hours are computed; without times both are as entered (night 0 for a new rule,
 * kept for an edited one). `weekendHours` equals `totalHours`; empty times are left out.
 */
export function shiftRuleFromForm(form: ShiftRuleForm, existing?: ShiftRule): ShiftRule {
  const code = String(form.code ?? '').trim();
  const description = String(form.description ?? '').trim();
  if (!code || !description) throw new Error('Заполните код и описание смены.');
  const startTime = timeOrNothing(form.startTime);
  const endTime = timeOrNothing(form.endTime);
  const lunchStart = timeOrNothing(form.lunchStart);
  const lunchEnd = timeOrNothing(form.lunchEnd);
  const entered = hoursOf(form.totalHours);
  let totalHours = entered;
  let nightHours = existing?.nightHours ?? 0;
  if (startTime && endTime) {
    const span = calculateSpanHours({ startTime, endTime, lunchStart, lunchEnd });
    if (span) {
      totalHours = entered !== 0 ? entered : span.total;
      nightHours = span.night;
    }
  }
  const rule: ShiftRule = {
    ...(existing?.id !== undefined ? { id: existing.id } : {}),
    code,
    description,
    totalHours,
    nightHours,
    weekendHours: totalHours,
    subtractFromNorm: form.subtractFromNorm === true,
  };
  if (startTime) rule.startTime = startTime;
  if (endTime) rule.endTime = endTime;
  if (lunchStart) rule.lunchStart = lunchStart;
  if (lunchEnd) rule.lunchEnd = lunchEnd;
  return rule;
}

/** Adds the rule, or updates rule `id` (times cleared in the form are removed). Returns its key. */
export async function saveShiftRule(form: ShiftRuleForm, id?: number): Promise<number> {
  return userAction([db.shiftRules], async () => {
    if (id === undefined) return sbShiftRules.add(shiftRuleFromForm(form));
    const existing = await sbShiftRules.get(id);
    if (!existing) throw new Error('Правило смены не найдено (возможно, оно уже удалено).');
    const rule = shiftRuleFromForm(form, existing);
    const changes: Record<string, unknown> = { ...rule };
    for (const f of ['startTime', 'endTime', 'lunchStart', 'lunchEnd'] as const) changes[f] = rule[f];
    await sbShiftRules.update(id, changes);
    return id;
  });
}

export async function deleteShiftRule(id: number): Promise<void> {
  await userAction([db.shiftRules], () => sbShiftRules.delete(id));
}
