// One user action = one transaction over the stores it writes. Nested tracked writes join it, so the action
// commits whole or not at all, and "zarn-refresh-data" fires once, after the commit.

import type { Table } from 'dexie';
import { db } from '../db';

export async function userAction<R>(stores: Table[], body: () => Promise<R>): Promise<R> {
  return db.transaction('rw', [...stores, db.syncQueue], body);
}
