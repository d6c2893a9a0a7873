// Recording of changes in `syncQueue` for the server sync. Called inside the transaction
// of the write itself, so a change and its queue entry are stored together or not at all.
// At most one entry is kept per (table, recordId): a newer change replaces the older one.

import type { Table } from 'dexie';
import type { SyncOperation, SyncQueueEntry } from './records';

type Queue = Table<SyncQueueEntry, number>;

export interface RecordedChange {
  key: number;
  /** The record as stored after the change; ignored for "delete". */
  data?: unknown;
}

function entry(table: string, operation: SyncOperation, change: RecordedChange, createdAt: string): SyncQueueEntry {
  const e: SyncQueueEntry = { table, operation, recordId: change.key, createdAt };
  if (operation === 'upsert') e.data = change.data as Record<string, unknown>;
  return e;
}

export async function recordChange(
  queue: Queue,
  table: string,
  operation: SyncOperation,
  change: RecordedChange,
): Promise<void> {
  await queue.where('recordId').equals(change.key).and((e) => e.table === table).delete();
  await queue.add(entry(table, operation, change, new Date().toISOString()));
}

/** Records several changes of one store; all entries share one `createdAt`. */
export async function recordChanges(
  queue: Queue,
  table: string,
  operation: SyncOperation,
  changes: RecordedChange[],
): Promise<void> {
  if (changes.length === 0) return;
  const keys = changes.map((c) => c.key);
  await queue.where('recordId').anyOf(keys).and((e) => e.table === table).delete();
  const createdAt = new Date().toISOString();
  await queue.bulkAdd(changes.map((c) => entry(table, operation, c, createdAt)));
}
