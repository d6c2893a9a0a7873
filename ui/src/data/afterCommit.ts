// "zarn-refresh-data" once per user action, after it committed. A user action runs its writes in one
// transaction (see roster/userAction.ts); bulk writes inside it must not announce data that may still be rolled
// back, so their notifications are folded into the one the action fires after its commit. A bulk write made
// inside some other caller's transaction announces itself when that transaction completes.

import Dexie, { type Transaction } from 'dexie';
import { notifyDataRefresh } from './events';

const actionTransactions = new WeakSet<Transaction>();
const scheduled = new WeakSet<Transaction>();

/** Marks the current transaction as a user action's: it fires the refresh itself after the commit. */
export function markUserActionTransaction(): void {
  const tx = Dexie.currentTransaction;
  if (tx) actionTransactions.add(tx);
}

/** The tracked layer's notifier: fires now, or once when the enclosing transaction has committed. */
export function notifyAfterCommit(): void {
  const tx = Dexie.currentTransaction;
  if (!tx) {
    notifyDataRefresh();
    return;
  }
  if (actionTransactions.has(tx) || scheduled.has(tx)) return;
  scheduled.add(tx);
  tx.on('complete', () => notifyDataRefresh());
}
