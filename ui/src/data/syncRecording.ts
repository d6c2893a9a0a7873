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

/**
 * Deletes the entries of `table` for `keys`. Dexie's filtered Collection.delete walks a
 * cursor and is several times slower, so matching entry keys are found first and deleted
 * by key: for one record by reading its few entries (one per store at most), for many by
 * intersecting the key-only results of the two indexes.
 */
async function removeEntries(queue: Queue, table: string, keys: number[]): Promise<void> {
  let ids: number[];
  if (keys.length === 1) {
    const entries = await queue.where('recordId').equals(keys[0]).toArray();
    ids = entries.filter((e) => e.table === table).map((e) => e.id!);
  } else {
    const [ofRecords, ofTable] = await Promise.all([
      queue.where('recordId').anyOf(keys).primaryKeys(),
      queue.where('table').equals(table).primaryKeys(),
    ]);
    const inTable = new Set(ofTable);
    ids = ofRecords.filter((id) => inTable.has(id));
  }
  if (ids.length > 0) await queue.bulkDelete(ids);
}

export async function recordChange(
  queue: Queue,
  table: string,
  operation: SyncOperation,
  change: RecordedChange,
): Promise<void> {
  await removeEntries(queue, table, [change.key]);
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
  await removeEntries(queue, table, changes.map((c) => c.key));
  const createdAt = new Date().toISOString();
  await queue.bulkAdd(changes.map((c) => entry(table, operation, c, createdAt)));
}
