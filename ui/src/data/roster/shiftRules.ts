// The rule editor's save and delete ("Справочник правил смен").

import type { ShiftRule } from '../records';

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

/**
 * The record the editor stores: with both times the total is the entered value unless it is 0 (then the
 * computed one) and the night hours are computed; without times both are as entered (night 0 for a new rule).
 * `weekendHours` equals `totalHours`; empty times are left out.
 */
export function shiftRuleFromForm(form: ShiftRuleForm, existing?: ShiftRule): ShiftRule {
  throw new Error(`shiftRuleFromForm: not built yet (${form.code}, ${existing?.id})`);
}

/** Adds the rule, or updates rule `id`. Returns its key. */
export async function saveShiftRule(form: ShiftRuleForm, id?: number): Promise<number> {
  throw new Error(`saveShiftRule: not built yet (${form.code}, ${id})`);
}

export async function deleteShiftRule(id: number): Promise<void> {
  throw new Error(`deleteShiftRule: not built yet (${id})`);
}
