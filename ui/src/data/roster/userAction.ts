// One user action = one read-write transaction over the stores it touches. The tracked writes inside join it,
// so the action commits whole or not at all, and "zarn-refresh-data" fires once, after the commit.

import type { Table } from 'dexie';
import { markUserActionTransaction } from '../afterCommit';
import { db } from '../db';
import { notifyDataRefresh } from '../events';

export async function userAction<R>(stores: Table[], body: () => Promise<R>): Promise<R> {
  const result = await db.transaction('rw', [...stores, db.syncQueue], () => {
    markUserActionTransaction();
    return body();
  });
  notifyDataRefresh();
  return result;
}
