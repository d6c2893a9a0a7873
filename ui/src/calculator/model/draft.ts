// The working draft of the calculation under "zarn_calc_draft": restored on opening, rewritten on
// every change, removed by a new calculation.

import { asClimateZone, asGender, asGroup, asPeriods, asQuantityMap, asText, isPlainObject } from './sanitize';
import { setAsideUnreadable } from '../../shell/storage/webStorage';
import { MAX_PERIODS } from './periods';
import { DRAFT_KEY, readJson, readKey, removeKey, writeKey } from './storage';
import { defaultForm, type CalcForm } from './types';

/** The form as the draft restores it; fields the draft lacks (or holds empty) keep their defaults. */
export function loadDraft(): CalcForm {
  const form = defaultForm();
  const read = readJson(DRAFT_KEY);
  if (read.kind === 'unreadable') {
    console.error('Failed to load draft', read.text.slice(0, 200));
    return form;
  }
  if (read.kind !== 'ok' || !isPlainObject(read.value)) {
    if (read.kind === 'ok') console.error('Failed to load draft', read.value);
    return form;
  }
  const d = read.value;
  for (const key of ['employeeFio', 'employeeRank', 'employeePosition', 'deputyName'] as const) {
    const text = asText(d[key]);
    if (text) form[key] = text;
  }
  form.gender = asGender(d.gender) ?? form.gender;
  form.dismissalGroup = asGroup(d.dismissalGroup) ?? form.dismissalGroup;
  // Drafts written before the climate zone existed open with the standard zone.
  form.climateZone = asClimateZone(d.climateZone) ?? form.climateZone;
  const periods = asPeriods(d.periods);
  if (periods.length > MAX_PERIODS) {
    // More periods than any calculation holds: the screen opens with the first of them, and the draft as it
    // was stays aside for the user, before the next change rewrites the draft.
    console.error(`Draft holds ${periods.length} periods; the first ${MAX_PERIODS} are opened`);
    try {
      setAsideUnreadable(DRAFT_KEY, readKey(DRAFT_KEY) ?? '');
    } catch (error) {
      console.error('Failed to keep the long draft aside', error);
    }
  }
  if (periods.length > 0) form.periods = periods.slice(0, MAX_PERIODS);
  if (isPlainObject(d.itemTotals)) form.itemTotals = asQuantityMap(d.itemTotals);
  if (isPlainObject(d.customPrices)) form.customPrices = asQuantityMap(d.customPrices);
  if (d.isLocked !== undefined) form.isLocked = d.isLocked === true;
  if (d.loadedRecordId !== undefined) {
    form.loadedRecordId = typeof d.loadedRecordId === 'string' && d.loadedRecordId ? d.loadedRecordId : null;
  }
  return form;
}

export function saveDraft(form: CalcForm): void {
  const draft = {
    employeeFio: form.employeeFio,
    employeeRank: form.employeeRank,
    employeePosition: form.employeePosition,
    deputyName: form.deputyName,
    dismissalGroup: form.dismissalGroup,
    gender: form.gender,
    periods: form.periods,
    itemTotals: form.itemTotals,
    customPrices: form.customPrices,
    isLocked: form.isLocked,
    loadedRecordId: form.loadedRecordId,
    climateZone: form.climateZone,
  };
  try {
    writeKey(DRAFT_KEY, JSON.stringify(draft));
  } catch (error) {
    console.error('Failed to save draft', error);
  }
}

export function clearDraft(): void {
  removeKey(DRAFT_KEY);
}
