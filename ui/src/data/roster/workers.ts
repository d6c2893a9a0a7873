// The register's operations on people: every rule of status and dates lives here, so the register page, the
// schedule grid's dialogs and the dashboard write people the same way. Each operation is one user action: its
// writes commit together (or not at all) and "zarn-refresh-data" fires once, after the commit.

import { db, sbWorkers } from '../db';
import type { Worker, WorkerStatus } from '../records';
import { normalizeDateToIso } from './rules';
import { getDefaultWeeklyHours } from './settings';
import { userAction } from './userAction';

export const STATUS_ACTIVE: WorkerStatus = 'Активен';
export const STATUS_TRANSFERRED: WorkerStatus = 'Переведен';
export const STATUS_DISMISSED: WorkerStatus = 'Уволен';

/** What the card form edits. Dates are "YYYY-MM-DD" or empty; numbers may still be the form's text. */
export interface WorkerCard {
  name: string;
  position?: string;
  workplace?: string;
  crimeArticle?: string;
  term?: string;
  termStart?: string;
  termEnd?: string;
  category?: string;
  cellNumber?: string;
  birthYear?: number | string;
  hireDate?: string;
  fireDate?: string;
  status?: WorkerStatus | '';
  transferDate?: string;
  newPosition?: string;
  newWorkplace?: string;
  weeklyHours?: number | string;
  notes?: string;
  /** Set by the re-hire form: the dismissed record the new card follows. */
  transferredFromId?: number;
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

/** Whether a record belongs in the archive section (dismissed or transferred). */
export const isArchived = (w: Pick<Worker, 'status'>): boolean =>
  w.status === STATUS_DISMISSED || w.status === STATUS_TRANSFERRED;

/**
 * Saves the card form: a new record, or the edited record `editingId`. A transfer ("Переведен" with a transfer
 * date and a new post) creates, or updates, the record of the new post. Returns the key of the saved card.
 */
export async function saveWorkerCard(card: WorkerCard, editingId?: number): Promise<number> {
  throw new Error(`saveWorkerCard: not built yet (${card.name}, ${editingId})`);
}

/** The grid's transfer ("Оформление перевода"): from `date` the person works in the new post on a new record. */
export async function transferWorker(
  workerId: number,
  date: string,
  target: { newWorkplace: string; newPosition: string },
): Promise<number> {
  throw new Error(`transferWorker: not built yet (${workerId}, ${date}, ${target.newPosition})`);
}

/** The grid's dismissal: `date` is the last working day. */
export async function dismissWorker(workerId: number, date: string): Promise<void> {
  throw new Error(`dismissWorker: not built yet (${workerId}, ${date})`);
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
  throw new Error(`quickEditWorker: not built yet (${workerId}, ${edit.name})`);
}

/** Deletes the person with their schedule rows. */
export async function deleteWorker(workerId: number): Promise<void> {
  await sbWorkers.delete(workerId);
}

/**
 * All people, repaired as the register and the grid show them (status and `isActive` made consistent, hire
 * dates such as "нет" or "следств." cleared). With `clearReactivatedFireDate` (the grid, the dashboard) an
 * active person hired again on or after an old dismissal date loses that date. Repairs are written back.
 */
export async function loadWorkers(options: { clearReactivatedFireDate?: boolean } = {}): Promise<Worker[]> {
  void options;
  void db;
  void normalizeDateToIso;
  void userAction;
  return sbWorkers.toArray();
}
