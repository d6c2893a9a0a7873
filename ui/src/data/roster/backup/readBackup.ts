// Reading a roster backup file. The whole file is read and checked before anything is written, so a file
// that is damaged, of another kind, or built to harm (huge, nested without end, carrying "__proto__" keys)
// is refused with a message the user can act on and the database stays as it was.
//
// Backups of earlier versions of the program are read where they can be: numbers written as text, absent
// optional lists and fields, no "version" field. Each record goes through the same conversion and checks as
// any other write to its store.

import { DataValidationError } from '../../errors';
import type { Holiday, Schedule, ScheduleSnapshot, ShiftRule, TimesheetSnapshot, Worker } from '../../records';
import { coerceRecord, validateRecord } from '../../validation';

/** The stores a backup holds, in the order they are written back. */
export const BACKUP_STORES = [
  'workers',
  'shiftRules',
  'schedules',
  'holidays',
  'timesheetSnapshots',
  'scheduleSnapshots',
] as const;

export type BackupStore = (typeof BACKUP_STORES)[number];

export interface RosterBackup {
  workers: Worker[];
  shiftRules: ShiftRule[];
  schedules: Schedule[];
  holidays: Holiday[];
  timesheetSnapshots: TimesheetSnapshot[];
  scheduleSnapshots: ScheduleSnapshot[];
}

/**
 * The largest backup the program writes and so the largest it reads back: far above any real roster (2,000
 * people over two years with a dozen frozen versions write about 40 MB), and small enough that its text
 * (at most two bytes a character) and its parsed records fit the page together.
 */
export const MAX_BACKUP_BYTES = 256 * 1024 * 1024;
export const BACKUP_TOO_LARGE = `Файл слишком велик для резервной копии учета рабочего времени (больше ${MAX_BACKUP_BYTES / 1048576} МБ). Выберите файл резервной копии, сохраненный программой.`;
/** Records nest a few levels (a frozen schedule: data → schedules → worker → day); anything deeper is not ours. */
export const MAX_BACKUP_DEPTH = 32;

const REQUIRED_LISTS: readonly BackupStore[] = ['workers', 'shiftRules', 'schedules'];
const FORBIDDEN_KEYS = new Set(['__proto__', 'constructor', 'prototype']);

/** A file refused before anything was changed; the message is shown to the user as it stands. */
export class BackupFormatError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'BackupFormatError';
  }
}

const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * Walks the parsed tree without recursion (a hostile file must not exhaust the stack) and refuses keys that
 * could reach an object's prototype when records are copied, and nesting no record of ours has.
 */
function checkTree(root: unknown): void {
  const pending: Array<{ value: unknown; depth: number }> = [{ value: root, depth: 0 }];
  while (pending.length > 0) {
    const { value, depth } = pending.pop()!;
    if (typeof value !== 'object' || value === null) continue;
    if (depth > MAX_BACKUP_DEPTH) {
      throw new BackupFormatError('Файл не похож на резервную копию: слишком глубокая вложенность данных.');
    }
    const children = Array.isArray(value) ? value : Object.values(value);
    if (!Array.isArray(value)) {
      for (const key of Object.keys(value)) {
        if (FORBIDDEN_KEYS.has(key)) {
          throw new BackupFormatError(`Файл отклонён: в нём есть недопустимое поле «${key}».`);
        }
      }
    }
    for (const child of children) pending.push({ value: child, depth: depth + 1 });
  }
}

/** Fields earlier versions could leave out; filled so the record is stored as a current one would be. */
function fillMissing(store: BackupStore, record: Record<string, unknown>): void {
  if (typeof record.id === 'string' && /^\s*\d+\s*$/.test(record.id)) record.id = Number(record.id);
  if (store === 'schedules' && (record.days === undefined || record.days === null)) record.days = {};
  if (store === 'timesheetSnapshots' || store === 'scheduleSnapshots') {
    if (record.version === undefined || record.version === null) record.version = 0;
    if (record.name === undefined || record.name === null) record.name = '';
    if (record.createdAt === undefined || record.createdAt === null) record.createdAt = '';
  }
  if (store === 'timesheetSnapshots' && (record.data === undefined || record.data === null)) record.data = [];
}

function readList(store: BackupStore, value: unknown): Record<string, unknown>[] {
  if (value === undefined || value === null) {
    if (REQUIRED_LISTS.includes(store)) throw new BackupFormatError('Неверный формат файла резервной копии.');
    return [];
  }
  if (!Array.isArray(value)) {
    throw new BackupFormatError(`Неверный формат файла резервной копии: «${store}» должно быть списком записей.`);
  }
  const keys = new Set<number>();
  return value.map((raw, index) => {
    if (!isPlainObject(raw)) {
      throw new BackupFormatError(`Запись №${index + 1} в «${store}» отклонена: ожидается объект с полями записи.`);
    }
    const record = { ...raw };
    fillMissing(store, record);
    try {
      coerceRecord(store, record);
      validateRecord(store, record, index);
    } catch (err) {
      if (err instanceof DataValidationError) throw new BackupFormatError(err.message);
      throw err;
    }
    if (typeof record.id === 'number') {
      if (keys.has(record.id)) {
        throw new BackupFormatError(`Запись №${index + 1} в «${store}» отклонена: ключ ${record.id} повторяется.`);
      }
      keys.add(record.id);
    }
    return record;
  });
}

/** Checks a parsed backup and returns its six lists, converted; throws BackupFormatError on any fault. */
export function checkBackup(parsed: unknown): RosterBackup {
  if (!isPlainObject(parsed)) throw new BackupFormatError('Неверный формат файла резервной копии.');
  checkTree(parsed);
  const out: Record<string, unknown[]> = {};
  // The required lists are looked at first, so a file lacking one is named as such, not by a later fault.
  for (const store of REQUIRED_LISTS) {
    if (parsed[store] === undefined || parsed[store] === null) {
      throw new BackupFormatError('Неверный формат файла резервной копии.');
    }
  }
  for (const store of BACKUP_STORES) out[store] = readList(store, parsed[store]);
  return out as unknown as RosterBackup;
}

/**
 * The deepest nesting of brackets in a JSON text, counted before parsing so that a hostile file is refused
 * before the parser (or anything after it) has to descend into it.
 */
function nestingDepth(text: string): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i++; // backslash: skip the escaped character
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) inString = true;
    else if (c === 0x5b || c === 0x7b) deepest = Math.max(deepest, ++depth);
    else if (c === 0x5d || c === 0x7d) depth--;
  }
  return deepest;
}

/** The parsed tree of a backup's text; the text itself is not kept past this call. */
function parseText(text: string): unknown {
  if (text.length > MAX_BACKUP_BYTES) throw new BackupFormatError(BACKUP_TOO_LARGE);
  if (nestingDepth(text) > MAX_BACKUP_DEPTH) {
    throw new BackupFormatError('Файл не похож на резервную копию: слишком глубокая вложенность данных.');
  }
  try {
    return JSON.parse(text);
  } catch {
    throw new BackupFormatError('Файл повреждён или обрезан: его содержимое не читается как резервная копия (JSON).');
  }
}

/** Parses and checks the text of a backup file. */
export const parseBackup = (text: string): RosterBackup => checkBackup(parseText(text));

/**
 * Reads a chosen file whole, refusing an oversized one before reading it. The file's text lives only until it
 * is parsed, so the page holds the text and the records together only for that moment.
 */
export async function readBackupFile(file: Pick<Blob, 'size' | 'text'>): Promise<RosterBackup> {
  if (file.size > MAX_BACKUP_BYTES) throw new BackupFormatError(BACKUP_TOO_LARGE);
  return checkBackup(parseText(await file.text()));
}
