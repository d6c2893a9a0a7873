// The local archive of finished calculations under "zarn_calc_offline_archive".
// Every operation re-reads the stored list and changes only its own record, so entries this version
// cannot show (or an unreadable archive text) are never silently thrown away.

import { MAX_PERIODS } from './periods';
import { asPeriods, asQuantityMap, asText, isPlainObject } from './sanitize';
import { setAsideUnreadable } from '../../shell/storage/webStorage';
import { ARCHIVE_KEY, readJson, readKey, writeKey } from './storage';
import { dismissalDateOf, type ArchiveRecord, type CalcForm } from './types';

export const LOCAL_USER_ID = 'local-user';

function toRecord(raw: unknown): ArchiveRecord | null {
  if (!isPlainObject(raw)) return null;
  const id = asText(raw.id);
  if (!id) return null;
  const record: ArchiveRecord = {
    id,
    user_id: asText(raw.user_id),
    employee_fio: asText(raw.employee_fio),
    employee_rank: asText(raw.employee_rank),
    dismissal_group: asText(raw.dismissal_group),
    dism_date: asText(raw.dism_date),
    gender: asText(raw.gender),
    periods: typeof raw.periods === 'string' ? raw.periods : asPeriods(raw.periods),
    item_totals: isPlainObject(raw.item_totals) ? raw.item_totals : {},
    custom_prices: isPlainObject(raw.custom_prices) ? raw.custom_prices : {},
    updated_at: asText(raw.updated_at),
  };
  const created = asText(raw.created_at);
  if (created) record.created_at = created;
  return record;
}

/** The stored list as it is (entries untouched); an unreadable or non-list value reads as empty. */
function readRawList(): unknown[] {
  const read = readJson(ARCHIVE_KEY);
  return read.kind === 'ok' && Array.isArray(read.value) ? read.value : [];
}

/** The records the screen can show, in stored order. */
export function loadArchive(): ArchiveRecord[] {
  const read = readJson(ARCHIVE_KEY);
  if (read.kind === 'unreadable') console.error('Failed to load archive: unreadable value');
  return readRawList().map(toRecord).filter((r): r is ArchiveRecord => r !== null);
}

/** Before the first write over an unreadable archive, its text is set aside under its own key. */
function keepUnreadableArchive(): void {
  const read = readJson(ARCHIVE_KEY);
  const stored = read.kind === 'ok' && !Array.isArray(read.value) ? readKey(ARCHIVE_KEY) : read.kind === 'unreadable' ? read.text : null;
  if (stored !== null) setAsideUnreadable(ARCHIVE_KEY, stored);
}

function writeList(list: unknown[]): void {
  keepUnreadableArchive();
  writeKey(ARCHIVE_KEY, JSON.stringify(list));
}

function sameName(a: string, b: string): boolean {
  return a.trim().toLowerCase() === b.trim().toLowerCase();
}

function newId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const hex = Array.from({ length: 32 }, () => Math.floor(Math.random() * 16).toString(16)).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-4${hex.slice(13, 16)}-a${hex.slice(17, 20)}-${hex.slice(20)}`;
}

/**
 * Saves the calculation: into the record with `loadedRecordId`, else the one with the same name
 * (trimmed, case-insensitive), else a new record. Returns the record's id. Throws when storage fails.
 */
export function saveCalculation(form: CalcForm, userId = LOCAL_USER_ID, now = new Date()): string {
  const list = readRawList();
  let index = form.loadedRecordId ? list.findIndex((r) => isPlainObject(r) && asText(r.id) === form.loadedRecordId) : -1;
  if (index < 0) index = list.findIndex((r) => isPlainObject(r) && asText(r.id) && sameName(asText(r.employee_fio), form.employeeFio));
  const previous = index >= 0 ? (list[index] as Record<string, unknown>) : null;
  const nowText = now.toISOString();
  const record = {
    ...(previous ?? {}),
    id: previous ? asText(previous.id) : newId(),
    user_id: userId,
    employee_fio: form.employeeFio,
    employee_rank: form.employeeRank,
    dismissal_group: form.dismissalGroup,
    dism_date: dismissalDateOf(form),
    gender: form.gender,
    periods: form.periods,
    item_totals: form.itemTotals,
    custom_prices: { ...form.customPrices, __employeePosition: form.employeePosition, __deputyName: form.deputyName },
    updated_at: nowText,
    created_at: previous ? asText(previous.created_at) || nowText : nowText,
  };
  if (index >= 0) list[index] = record;
  else list.push(record);
  writeList(list);
  return record.id;
}

/** Writes new quantities and prices into an existing record. Throws when the record is gone or storage fails. */
export function saveQuantities(recordId: string, form: CalcForm, now = new Date()): void {
  const list = readRawList();
  const index = list.findIndex((r) => isPlainObject(r) && asText(r.id) === recordId);
  if (index < 0) throw new Error('Запись архива не найдена');
  const previous = list[index] as Record<string, unknown>;
  const oldPrices = isPlainObject(previous.custom_prices) ? previous.custom_prices : {};
  list[index] = {
    ...previous,
    item_totals: form.itemTotals,
    custom_prices: {
      ...form.customPrices,
      __employeePosition: oldPrices.__employeePosition ?? form.employeePosition,
      __deputyName: oldPrices.__deputyName ?? form.deputyName,
    },
    updated_at: now.toISOString(),
  };
  writeList(list);
}

/** Removes a record; throws when storage fails. */
export function deleteRecord(recordId: string): void {
  const list = readRawList();
  writeList(list.filter((r) => !(isPlainObject(r) && asText(r.id) === recordId)));
}

/** The form fields that loading a record sets (the climate zone stays as chosen). */
export function formFromRecord(record: ArchiveRecord, current: CalcForm): CalcForm {
  const periods = asPeriods(record.periods).slice(0, MAX_PERIODS);
  const prices = record.custom_prices;
  // Position and deputy change only when the record carries them.
  const position = typeof prices.__employeePosition === 'string' ? prices.__employeePosition : current.employeePosition;
  const deputy = typeof prices.__deputyName === 'string' ? prices.__deputyName : current.deputyName;
  const group = record.dismissal_group;
  return {
    ...current,
    employeeFio: record.employee_fio,
    employeeRank: record.employee_rank,
    dismissalGroup: group === 'A' || group === 'B' || group === 'V' || group === 'T' ? group : 'V',
    gender: record.gender === 'F' ? 'F' : 'M',
    periods: periods.length > 0 ? periods : [{ id: 1, start: '', end: '', norm: 2 }],
    itemTotals: asQuantityMap(record.item_totals),
    customPrices: asQuantityMap(record.custom_prices),
    employeePosition: position,
    deputyName: deputy,
    isLocked: true,
    loadedRecordId: record.id,
  };
}

/** Records grouped by the year of `created_at` (this year when absent), newest year first. */
export function groupByYear(records: readonly ArchiveRecord[], now = new Date()): [number, ArchiveRecord[]][] {
  const groups = new Map<number, ArchiveRecord[]>();
  for (const record of records) {
    const created = record.created_at ? new Date(record.created_at) : null;
    const year = created && !Number.isNaN(created.getTime()) ? created.getFullYear() : now.getFullYear();
    const list = groups.get(year) ?? [];
    list.push(record);
    groups.set(year, list);
  }
  return [...groups.entries()].sort((a, b) => b[0] - a[0]);
}
