// The register's operations on people: every rule of status and dates lives here, so the register page, the
// schedule grid's dialogs and the dashboard write people the same way. Each operation is one user action: its
// writes commit together (or not at all) and "zarn-refresh-data" fires once, after the commit.

import { db, sbWorkers } from '../db';
import type { CardFieldOf, Field } from '../fields';
import type { Worker, WorkerStatus } from '../records';
import { WORKER_FIELDS } from '../recordFields';
import { normalizeDateToIso } from './rules';
import { getDefaultWeeklyHours } from './settings';
import { userAction } from './userAction';

export const STATUS_ACTIVE: WorkerStatus = 'Активен';
export const STATUS_TRANSFERRED: WorkerStatus = 'Переведен';
export const STATUS_DISMISSED: WorkerStatus = 'Уволен';

type CardField = CardFieldOf<typeof WORKER_FIELDS>;

/**
 * What the card form edits: the fields marked `onCard` in the record's table. Dates are "YYYY-MM-DD" or empty;
 * numbers typed on the form may still be its text. `transferredFromId` is set by the re-hire form: the dismissed
 * record the new card follows.
 */
export type WorkerCard = Omit<Partial<Pick<Worker, CardField>>, 'name' | 'birthYear' | 'weeklyHours' | 'status'> & {
  name: string;
  birthYear?: number | string;
  weeklyHours?: number | string;
  status?: WorkerStatus | '';
};

const CARD_FIELDS = (Object.entries(WORKER_FIELDS) as [CardField, Field][]).filter(([, spec]) => spec.card);

/** The card form's values of a stored record. */
export function workerCardOf(worker: Worker): WorkerCard {
  const card: Record<string, unknown> = {};
  for (const [field, spec] of CARD_FIELDS) card[field] = worker[field] ?? spec.card?.empty;
  return card as WorkerCard;
}

const pad = (n: number) => String(n).padStart(2, '0');

/** "YYYY-MM-01" of the month of `today`. */
export function firstDayOfMonth(today: Date = new Date()): string {
  return `${today.getFullYear()}-${pad(today.getMonth() + 1)}-01`;
}

/** An empty card with the register's defaults. */
export function newWorkerCard(today: Date = new Date()): WorkerCard {
  return {
    name: '',
    category: 'не состоит',
    cellNumber: 'хо',
    birthYear: 1990,
    hireDate: firstDayOfMonth(today),
    status: STATUS_ACTIVE,
    weeklyHours: getDefaultWeeklyHours(),
  };
}

/** The re-hire form of a dismissed record: the person's data, an empty sentence, a new hire date. */
export function rehireCard(dismissed: Worker, today: Date = new Date()): WorkerCard {
  return {
    name: dismissed.name,
    position: dismissed.position,
    workplace: dismissed.workplace,
    category: dismissed.category,
    cellNumber: dismissed.cellNumber,
    birthYear: dismissed.birthYear,
    weeklyHours: dismissed.weeklyHours,
    crimeArticle: '',
    term: '',
    termStart: '',
    termEnd: '',
    hireDate: firstDayOfMonth(today),
    status: STATUS_ACTIVE,
    transferredFromId: dismissed.id,
  };
}

const TRANSFER_FIELDS = ['transferDate', 'newPosition', 'newWorkplace'] as const;

const blank = (v: unknown): boolean => v === undefined || v === null || String(v).trim() === '';
const text = (v: unknown): string => (v === undefined || v === null ? '' : String(v));

function numberOr(v: unknown, fallback: number): number {
  const n = typeof v === 'number' ? v : Number(String(v ?? '').trim().replace(',', '.'));
  return typeof v !== 'boolean' && !blank(v) && Number.isFinite(n) ? Math.trunc(n) : fallback;
}

/** The record of the new post that a transfer creates; it follows `from` (the key of the transferred record). */
function newPostRecord(
  base: Partial<Worker> & { name: string },
  from: number,
  post: { position: string; workplace: string; hireDate: string },
  weeklyHours: number | undefined,
): Worker {
  const record: Worker = {
    name: base.name,
    group: '1',
    position: post.position,
    workplace: post.workplace,
    crimeArticle: text(base.crimeArticle),
    term: text(base.term),
    termStart: text(base.termStart),
    termEnd: text(base.termEnd),
    category: text(base.category) || 'не состоит',
    cellNumber: text(base.cellNumber) || 'хо',
    birthYear: numberOr(base.birthYear, 1990),
    hireDate: post.hireDate,
    isActive: true,
    status: STATUS_ACTIVE,
    transferredFromId: from,
  };
  if (weeklyHours !== undefined) record.weeklyHours = weeklyHours;
  return record;
}

async function mustGet(workerId: number): Promise<Worker> {
  const worker = await sbWorkers.get(workerId);
  if (!worker) throw new Error('Осужденный не найден в базе данных (возможно, он уже удален).');
  return worker;
}

/**
 * Saves the card form: a new record, or the edited record `editingId`. A transfer ("Переведен" with a transfer
 * date and a new post) creates the record of the new post, or updates the one an earlier transfer created.
 * Returns the key of the saved card.
 */
export async function saveWorkerCard(card: WorkerCard, editingId?: number): Promise<number> {
  const status: WorkerStatus = card.status || STATUS_ACTIVE;
  const weeklyHours = numberOr(card.weeklyHours, 40);
  const record: Worker = {
    ...card,
    name: text(card.name).trim(),
    birthYear: numberOr(card.birthYear, 1990),
    weeklyHours,
    status,
    isActive: status === STATUS_ACTIVE,
    fireDate: status === STATUS_DISMISSED ? text(card.fireDate) : '',
  };
  if (record.transferredFromId === undefined) delete record.transferredFromId;
  const isTransfer = status === STATUS_TRANSFERRED && !blank(card.transferDate) && !blank(card.newPosition);
  const newPost = (from: number) =>
    newPostRecord(record, from, {
      position: text(card.newPosition).trim(),
      workplace: blank(card.newWorkplace) ? text(card.workplace) : text(card.newWorkplace).trim(),
      hireDate: text(card.transferDate),
    }, weeklyHours);

  return userAction([db.workers], async () => {
    if (editingId !== undefined) {
      const existing = await mustGet(editingId);
      if (isTransfer) {
        const next = newPost(editingId);
        let targetId = existing.transferredToId;
        // An earlier transfer's record is overwritten rather than doubled; if it is gone, a new one is made.
        if (targetId === undefined || (await sbWorkers.update(targetId, { ...next, id: targetId })) === 0) {
          targetId = await sbWorkers.add(next);
        }
        record.transferredToId = targetId;
      }
      await sbWorkers.update(editingId, { ...record, id: editingId });
      return editingId;
    }
    if (card.transferredFromId !== undefined) record.group = '1';
    if (isTransfer) {
      const id = await sbWorkers.add({ ...record, isActive: false });
      const targetId = await sbWorkers.add(newPost(id));
      await sbWorkers.update(id, { transferredToId: targetId });
      return id;
    }
    return sbWorkers.add(record);
  });
}

/** The grid's transfer ("Оформление перевода"): from `date` the person works in the new post on a new record. */
export async function transferWorker(
  workerId: number,
  date: string,
  target: { newWorkplace: string; newPosition: string },
): Promise<number> {
  const newWorkplace = text(target.newWorkplace).trim().toUpperCase();
  const newPosition = text(target.newPosition).trim();
  if (!newWorkplace || !newPosition) throw new Error('Заполните все поля перевода!');
  return userAction([db.workers], async () => {
    const old = await mustGet(workerId);
    // The weekly norm goes with the person: a 36-hour worker stays on 36 hours in the new post.
    const weekly = old.weeklyHours === undefined ? undefined : numberOr(old.weeklyHours, 40);
    const newId = await sbWorkers.add(
      newPostRecord(old, workerId, { position: newPosition, workplace: newWorkplace, hireDate: date }, weekly),
    );
    await sbWorkers.update(workerId, {
      status: STATUS_TRANSFERRED,
      transferDate: date,
      newPosition,
      newWorkplace,
      isActive: false,
      transferredToId: newId,
    });
    return newId;
  });
}

/** The grid's dismissal: `date` is the last working day. */
export async function dismissWorker(workerId: number, date: string): Promise<void> {
  await userAction([db.workers], async () => {
    await mustGet(workerId);
    await sbWorkers.update(workerId, { status: STATUS_DISMISSED, fireDate: date, isActive: false });
  });
}

/** The grid's quick edit ("Параметры осужденного"). `date` is the transfer or dismissal date for those statuses. */
export interface QuickEdit {
  name: string;
  workplace: string;
  position: string;
  hireDate: string;
  status: WorkerStatus;
  date?: string;
}

export async function quickEditWorker(workerId: number, edit: QuickEdit): Promise<void> {
  const name = text(edit.name).trim();
  const position = text(edit.position).trim();
  const workplace = text(edit.workplace).trim().toUpperCase();
  if (!name || !position || !workplace) throw new Error('Заполните обязательные поля!');
  const changes: Record<string, unknown> = {
    name,
    position,
    workplace,
    hireDate: text(edit.hireDate),
    status: edit.status,
    isActive: edit.status === STATUS_ACTIVE,
  };
  const dropTransfer = () => TRANSFER_FIELDS.forEach((f) => (changes[f] = undefined));
  if (edit.status === STATUS_DISMISSED) {
    changes.fireDate = text(edit.date);
    dropTransfer();
  } else if (edit.status === STATUS_TRANSFERRED) {
    changes.transferDate = text(edit.date);
    changes.fireDate = undefined;
  } else {
    changes.fireDate = undefined;
    dropTransfer();
  }
  await userAction([db.workers], async () => {
    await mustGet(workerId);
    await sbWorkers.update(workerId, changes);
  });
}

/** Deletes the person with their schedule rows. */
export async function deleteWorker(workerId: number): Promise<void> {
  await userAction([db.workers, db.schedules], () => sbWorkers.delete(workerId));
}

const KNOWN_STATUSES: readonly string[] = [STATUS_ACTIVE, STATUS_TRANSFERRED, STATUS_DISMISSED];

/** The repairs a stored record needs before it is shown (empty when none). */
export function workerRepairs(w: Worker, clearReactivatedFireDate: boolean): Partial<Worker> {
  const changes: Partial<Worker> = {};
  const status = typeof w.status === 'string' ? w.status : '';
  if (status !== STATUS_DISMISSED && status !== STATUS_TRANSFERRED && w.isActive !== true) {
    changes.isActive = true;
    changes.status = (KNOWN_STATUSES.includes(status) ? status : STATUS_ACTIVE) as WorkerStatus;
  }
  const hire = typeof w.hireDate === 'string' ? w.hireDate : undefined;
  if (hire !== undefined && (hire === 'н' || hire === 'нет' || /следств/i.test(hire) || /^\s/.test(hire))) {
    changes.hireDate = normalizeDateToIso(hire) ?? '';
  }
  if (clearReactivatedFireDate && (changes.status ?? status) === STATUS_ACTIVE && !blank(w.fireDate)) {
    const h = normalizeDateToIso(changes.hireDate ?? w.hireDate);
    const f = normalizeDateToIso(w.fireDate);
    if (h && f && h >= f) changes.fireDate = '';
  }
  return changes;
}

/**
 * All people, repaired as the register and the grid show them (status and `isActive` made consistent, hire
 * dates such as "нет" or "следств." cleared). With `clearReactivatedFireDate` (the grid, the dashboard) an
 * active person hired again on or after an old dismissal date loses that date. Repairs are written back in
 * one action.
 */
export async function loadWorkers(options: { clearReactivatedFireDate?: boolean } = {}): Promise<Worker[]> {
  const workers = await sbWorkers.toArray();
  const repairs = workers
    .map((w) => [w, workerRepairs(w, options.clearReactivatedFireDate === true)] as const)
    .filter(([, changes]) => Object.keys(changes).length > 0);
  if (repairs.length === 0) return workers;
  await userAction([db.workers], async () => {
    for (const [w, changes] of repairs) await sbWorkers.update(w.id!, changes);
  });
  return sbWorkers.toArray();
}
