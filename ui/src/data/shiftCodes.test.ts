import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDatabase, type ZidevidadirDb } from './database';
import type { ShiftRule } from './records';

let counter = 0;
const opened: ZidevidadirDb[] = [];
afterEach(() => {
  opened.splice(0).forEach((d) => d.close());
  vi.restoreAllMocks();
});

async function open(name: string): Promise<ZidevidadirDb> {
  const db = createDatabase(name);
  opened.push(db);
  await db.open();
  return db;
}

const byCode = (rules: ShiftRule[]) => Object.fromEntries(rules.map(({ id: _id, ...r }) => [r.code, r]));

// The standard table, written out independently of the code under test.
const STANDARD: Record<string, Omit<ShiftRule, 'id'>> = {
  '1': { code: '1', description: 'Дневная смена', startTime: '08:00', endTime: '20:00', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 11, nightHours: 0, weekendHours: 11 },
  '2': { code: '2', description: 'Ночная смена', startTime: '20:00', endTime: '08:00', lunchStart: '01:00', lunchEnd: '02:00', totalHours: 11, nightHours: 7, weekendHours: 11 },
  '3': { code: '3', description: 'Пятидневка', startTime: '08:40', endTime: '16:40', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 7, nightHours: 0, weekendHours: 5 },
  'В': { code: 'В', description: 'Выходной', totalHours: 0, nightHours: 0, weekendHours: 0 },
  'Б': { code: 'Б', description: 'Больничный', totalHours: 0, nightHours: 0, weekendHours: 0 },
  'КДС': { code: 'КДС', description: 'Длительные свидания (КДС)', startTime: '', endTime: '', totalHours: 0, nightHours: 0, weekendHours: 0 },
  'О': { code: 'О', description: 'Отпуск', totalHours: 0, nightHours: 0, weekendHours: 0 },
};

/**
 * Opens a database whose shift rules are exactly `rules` (queue empty), as left by an
 * earlier session, and returns it reopened, i.e. after the start-up check has run again.
 */
async function reopenWithRules(rules: ShiftRule[]): Promise<ZidevidadirDb> {
  const name = `codes-${++counter}`;
  const first = await open(name);
  await first.shiftRules.clear();
  await first.shiftRules.bulkAdd(rules);
  first.close();
  return open(name);
}

describe('first creation', () => {
  it('leaves the seven standard codes with their values and nothing queued', async () => {
    const db = await open(`codes-${++counter}`);
    const rules = await db.shiftRules.toArray();
    expect(rules.map((r) => r.code)).toEqual(['1', '2', '3', 'В', 'Б', 'КДС', 'О']);
    expect(byCode(rules)).toEqual(STANDARD);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('does not add the codes again on later starts', async () => {
    const name = `codes-${++counter}`;
    (await open(name)).close();
    const db = await open(name);
    expect(await db.shiftRules.count()).toBe(7);
  });
});

describe('start-up check of the standard codes', () => {
  const std = (code: string, changes: Partial<ShiftRule> = {}): ShiftRule => ({ ...STANDARD[code], ...changes });
  const without = (rule: ShiftRule, ...fields: (keyof ShiftRule)[]) => {
    const copy = { ...rule };
    for (const f of fields) delete copy[f];
    return copy;
  };

  it.each([
    ['"1" at 12 hours', std('1', { totalHours: 12, weekendHours: 12 }), STANDARD['1']],
    ['"3" at 08:00–16:00', std('3', { startTime: '08:00', endTime: '16:00' }), STANDARD['3']],
    ['"3" at 8 hours', std('3', { totalHours: 8 }), STANDARD['3']],
    ['"2" without a start time', without(std('2'), 'startTime'), STANDARD['2']],
    ['"1" with a blank end time', std('1', { endTime: '  ' }), STANDARD['1']],
    ['"КДС" with hours', std('КДС', { totalHours: 4 }), STANDARD['КДС']],
    ['"КДС" with times and a meal break', std('КДС', { startTime: '09:00', endTime: '18:00', lunchStart: '13:00', lunchEnd: '14:00' }), STANDARD['КДС']],
    ['"1" also fixes its description and keeps its own flag', std('1', { totalHours: 10, description: 'Day', subtractFromNorm: true }), { ...STANDARD['1'], subtractFromNorm: true }],
  ])('repairs %s and queues the repaired rule', async (_case, stored, expected) => {
    const others = Object.values(STANDARD).filter((r) => r.code !== stored.code);
    const db = await reopenWithRules([stored, ...others]);
    const rule = (await db.shiftRules.toArray()).find((r) => r.code === stored.code)!;
    const { id, ...fields } = rule;
    expect(fields).toEqual(expected);

    const queue = await db.syncQueue.toArray();
    expect(queue).toHaveLength(1);
    expect(queue[0]).toMatchObject({ table: 'shiftRules', operation: 'upsert', recordId: id, data: rule });
    expect(new Date(queue[0].createdAt).toISOString()).toBe(queue[0].createdAt);
  });

  it.each([
    ['"2" at 12 hours (only "1" and "3" have fixed hours)', std('2', { totalHours: 12 })],
    ['"3" at other times with 7 hours', std('3', { startTime: '09:00', endTime: '17:00' })],
    ['"1" with its own meal break', std('1', { lunchStart: '13:00', lunchEnd: '14:00' })],
    ['"В" with hours', std('В', { totalHours: 8 })],
    ['"О" with times', std('О', { startTime: '08:00', endTime: '17:00' })],
    ['"КДС" without times at all', without(std('КДС'), 'startTime', 'endTime')],
  ])('leaves %s alone', async (_case, stored) => {
    const others = Object.values(STANDARD).filter((r) => r.code !== stored.code);
    const db = await reopenWithRules([stored, ...others]);
    const rule = (await db.shiftRules.toArray()).find((r) => r.code === stored.code)!;
    expect(without(rule, 'id')).toEqual(stored);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('matches codes trimmed and upper-cased and keeps the stored code text', async () => {
    const db = await reopenWithRules([
      { ...STANDARD['1'], code: ' 1 ', totalHours: 12 },
      { ...STANDARD['КДС'], code: 'кдс' },
      { code: '4', description: 'Своя смена', totalHours: 6, startTime: '', endTime: '' },
    ]);
    const rules = await db.shiftRules.toArray();
    expect(rules.map((r) => r.code)).toEqual([' 1 ', 'кдс', '4', '2', '3', 'В', 'Б', 'О']);
    expect(rules[0]).toMatchObject({ totalHours: 11, code: ' 1 ' });
    expect(without(rules[2], 'id')).toEqual({ code: '4', description: 'Своя смена', totalHours: 6, startTime: '', endTime: '' });
    // Added codes are not queued; only the repair of " 1 " is.
    expect((await db.syncQueue.toArray()).map((e) => e.recordId)).toEqual([rules[0].id]);
  });

  it('repairs the first of several rules with one code', async () => {
    const db = await reopenWithRules([std('1', { totalHours: 12 }), std('1', { totalHours: 9 })]);
    const ones = (await db.shiftRules.toArray()).filter((r) => r.code === '1');
    expect(ones.map((r) => r.totalHours)).toEqual([11, 9]);
  });

  it('adds its entry next to an older pending change of the rule', async () => {
    const name = `codes-${++counter}`;
    const first = await open(name);
    const rule = (await first.shiftRules.where('code').equals('1').first())!;
    await first.shiftRules.update(rule.id!, { totalHours: 12 });
    await first.syncQueue.add({ table: 'shiftRules', operation: 'upsert', recordId: rule.id!, data: { ...rule, totalHours: 12 }, createdAt: '2025-01-01T00:00:00.000Z' });
    first.close();

    const db = await open(name);
    const entries = await db.syncQueue.toArray();
    expect(entries.map((e) => e.data?.totalHours)).toEqual([12, 11]);
  });

  it('is undone as a whole when it fails, and the database stays usable', async () => {
    const name = `codes-${++counter}`;
    const first = await open(name);
    await first.shiftRules.where('code').anyOf(['КДС', 'О']).delete();
    await first.shiftRules.where('code').equals('1').modify({ totalHours: 12 });
    first.close();

    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const db = createDatabase(name);
    opened.push(db);
    db.syncQueue.hook('creating', () => {
      throw new Error('queue unavailable');
    });
    await db.open();

    expect(log).toHaveBeenCalledOnce();
    const rules = await db.shiftRules.toArray();
    expect(rules.map((r) => r.code)).toEqual(['1', '2', '3', 'В', 'Б']);
    expect(rules[0].totalHours).toBe(12);
    expect(await db.workers.add({ name: 'Иванов И. И.' })).toBe(1);
  });
});
