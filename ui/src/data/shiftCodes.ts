// The standard shift codes every roster relies on: seeded when the database is created and
// checked, and repaired where needed, each time the database is opened by the page.

import type Dexie from 'dexie';
import type { ShiftRule, SyncQueueEntry } from './records';

type StandardRule = Omit<ShiftRule, 'id'>;

const NO_TIMES = { totalHours: 0, nightHours: 0, weekendHours: 0 };

/** Codes in the order they are added. Fields a code leaves out are absent from its rule. */
export const STANDARD_SHIFT_RULES: readonly StandardRule[] = [
  { code: '1', description: 'Дневная смена', startTime: '08:00', endTime: '20:00', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 11, nightHours: 0, weekendHours: 11 },
  { code: '2', description: 'Ночная смена', startTime: '20:00', endTime: '08:00', lunchStart: '01:00', lunchEnd: '02:00', totalHours: 11, nightHours: 7, weekendHours: 11 },
  { code: '3', description: 'Пятидневка', startTime: '08:40', endTime: '16:40', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 7, nightHours: 0, weekendHours: 5 },
  { code: 'В', description: 'Выходной', ...NO_TIMES },
  { code: 'Б', description: 'Больничный', ...NO_TIMES },
  { code: 'КДС', description: 'Длительные свидания (КДС)', startTime: '', endTime: '', ...NO_TIMES },
  { code: 'О', description: 'Отпуск', ...NO_TIMES },
];

/** A brand-new database starts with these five; the start-up check adds the rest. */
const INITIAL_CODES = ['1', '2', '3', 'В', 'Б'];
const CHECKED_CODES = ['1', '2', '3', 'КДС'];

/** The fields a repair rewrites; those the standard rule lacks are removed. */
const REPAIRED_FIELDS = [
  'startTime', 'endTime', 'lunchStart', 'lunchEnd', 'totalHours', 'nightHours', 'weekendHours', 'description',
] as const;

const standardRule = (code: string): StandardRule => STANDARD_SHIFT_RULES.find((r) => r.code === code)!;

export const normalizeShiftCode = (code: unknown): string =>
  typeof code === 'string' ? code.trim().toUpperCase() : '';

/** Rules for the first creation of the database. */
export function initialShiftRules(): StandardRule[] {
  return INITIAL_CODES.map((code) => ({ ...standardRule(code) }));
}

const isBlank = (v: unknown): boolean => v === undefined || v === null || String(v).trim() === '';

/** Whether a stored rule of a checked code has drifted from its standard. */
export function needsRepair(code: string, rule: ShiftRule): boolean {
  if (code !== 'КДС' && (isBlank(rule.startTime) || isBlank(rule.endTime))) return true;
  if (code === '3' && rule.startTime === '08:00' && rule.endTime === '16:00') return true;
  if (code === '1' && rule.totalHours !== 11) return true;
  if (code === '3' && rule.totalHours !== 7) return true;
  if (code === 'КДС' && (rule.totalHours !== 0 || !isBlank(rule.startTime))) return true;
  return false;
}

function repaired(code: string, rule: ShiftRule): ShiftRule {
  const standard = standardRule(code) as Record<string, unknown>;
  const next: Record<string, unknown> = { ...rule };
  for (const field of REPAIRED_FIELDS) {
    if (standard[field] === undefined) delete next[field];
    else next[field] = standard[field];
  }
  return next as unknown as ShiftRule;
}

/**
 * Adds the missing standard codes (not queued for the server) and repairs the drifted
 * rules of "1", "2", "3" and "КДС", queueing each repaired rule. The repair adds its queue
 * entry without removing older entries of that rule: the push sends the newest entry per
 * record and removes all it read. Runs in one transaction, so a failure changes nothing.
 */
export async function checkStandardShiftCodes(db: Dexie): Promise<void> {
  const rules = db.table<ShiftRule, number>('shiftRules');
  const queue = db.table<SyncQueueEntry, number>('syncQueue');
  await db.transaction('rw', rules, queue, async () => {
    const present = new Set((await rules.toArray()).map((r) => normalizeShiftCode(r.code)));
    const missing = STANDARD_SHIFT_RULES.filter((r) => !present.has(r.code)).map((r) => ({ ...r }));
    if (missing.length > 0) await rules.bulkAdd(missing);

    const all = await rules.toArray();
    const createdAt = new Date().toISOString();
    for (const code of CHECKED_CODES) {
      const rule = all.find((r) => normalizeShiftCode(r.code) === code);
      if (!rule || !needsRepair(code, rule)) continue;
      const fixed = repaired(code, rule);
      await rules.put(fixed);
      const stored = await rules.get(rule.id!);
      await queue.add({ table: 'shiftRules', operation: 'upsert', recordId: rule.id!, data: { ...stored }, createdAt });
    }
  });
}
