// The roster's records as the web backend keeps them: one server table per store, field names in lower case
// joined by underscores, an empty `user_id` (the server assigns the owner). Fields that stay on this computer
// (marked local in recordFields.ts: a worker's notes, demo shift code and order, a rule's `subtractFromNorm`, a
// holiday's `manual` mark) are neither sent nor taken back.
import type { Fields } from '../../fields';
import { ROSTER_FIELDS } from '../../recordFields';
import { coerceRecord, validateRecord } from '../../validation';
import type { RosterStoreName } from '../../schema';

export const CLOUD_TABLES: Readonly<Record<RosterStoreName, string>> = {
  workers: 'raz_workers',
  shiftRules: 'raz_shift_rules',
  schedules: 'raz_schedules',
  holidays: 'raz_holidays',
  timesheetSnapshots: 'raz_timesheet_snapshots',
  scheduleSnapshots: 'raz_schedule_snapshots',
};

/** Local fields that travel, per store (the key `id` always travels): the fields of its table not marked local. */
const CLOUD_FIELDS = {} as Record<RosterStoreName, readonly string[]>;
for (const [store, fields] of Object.entries(ROSTER_FIELDS) as [RosterStoreName, Fields][]) {
  CLOUD_FIELDS[store] = Object.keys(fields).filter((f) => fields[f].cloud);
}

export const isRosterStore = (table: string): table is RosterStoreName => Object.hasOwn(CLOUD_TABLES, table);

const snake = (field: string) => field.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);

/** A local record in server form. */
export function toCloudRecord(store: RosterStoreName, record: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = { id: record.id, user_id: '' };
  for (const field of CLOUD_FIELDS[store]) {
    if (record[field] !== undefined) out[snake(field)] = record[field];
  }
  return out;
}

export class CloudRecordError extends Error {
  constructor(store: string, index: number, reason: string) {
    super(`Запись №${index + 1} таблицы «${CLOUD_TABLES[store as RosterStoreName] ?? store}» не прочитана: ${reason}`);
    this.name = 'CloudRecordError';
  }
}

/**
 * A server record in local form, with its key; values held in another type are converted as for any write.
 * Throws CloudRecordError when the record cannot be stored (no usable key, a required field missing or unreadable).
 */
export function fromCloudRecord(store: RosterStoreName, cloud: unknown, index: number): Record<string, unknown> {
  if (cloud === null || typeof cloud !== 'object' || Array.isArray(cloud)) {
    throw new CloudRecordError(store, index, 'ожидается объект');
  }
  const source = cloud as Record<string, unknown>;
  const record: Record<string, unknown> = { id: typeof source.id === 'string' && /^\d+$/.test(source.id.trim()) ? Number(source.id) : source.id };
  for (const field of CLOUD_FIELDS[store]) {
    const value = source[snake(field)];
    if (value !== undefined && value !== null) record[field] = value;
  }
  if (store === 'workers') record.group = '1';
  coerceRecord(store, record);
  if (record.id === undefined || record.id === null) throw new CloudRecordError(store, index, 'нет ключа id');
  try {
    validateRecord(store, record);
  } catch (err) {
    throw new CloudRecordError(store, index, err instanceof Error ? err.message : String(err));
  }
  return record;
}
