// The demo squad: ten made-up people with a month of shifts, to try the workspace. A demo record is one the
// demo wrote: one of the ten names together with the note "Демо: …" it was written with (and records that a
// transfer or re-hire made from such a record, under the same name). A real person is never taken for one,
// whatever their note says ("демонтаж котла").

import { db, sbSchedules, sbWorkers } from '../db';
import type { ScheduleDays, Worker } from '../records';
import { userAction } from './userAction';

interface DemoPerson {
  name: string;
  workplace: string;
  position: string;
  cellNumber: string;
  shiftCode: string;
  crimeArticle: string;
  term: string;
}

const DEMO_PEOPLE: readonly DemoPerson[] = [
  { name: 'Абрамцев Пётр Ильич', workplace: 'ПИЩЕБЛОК', position: 'Повар', cellNumber: 'ХО-1', shiftCode: '1', crimeArticle: 'ст. 158 ч. 2 УК РФ', term: '2 г. 6 мес.' },
  { name: 'Веденеев Олег Маркович', workplace: 'ПИЩЕБЛОК', position: 'Повар', cellNumber: 'ХО-1', shiftCode: '1', crimeArticle: 'ст. 159 ч. 3 УК РФ', term: '3 г.' },
  { name: 'Горбылёв Степан Тихонович', workplace: 'ПИЩЕБЛОК', position: 'Кухонный рабочий', cellNumber: 'ХО-1', shiftCode: '3', crimeArticle: 'ст. 228 ч. 1 УК РФ', term: '2 г.' },
  { name: 'Дроздецкий Ефим Саввич', workplace: 'КОТЕЛЬНАЯ', position: 'Машинист кочегар', cellNumber: 'ХО-2', shiftCode: '1', crimeArticle: 'ст. 161 ч. 1 УК РФ', term: '2 г. 3 мес.' },
  { name: 'Жигалов Роман Фомич', workplace: 'КОТЕЛЬНАЯ', position: 'Машинист кочегар', cellNumber: 'ХО-2', shiftCode: '1', crimeArticle: 'ст. 158 ч. 3 УК РФ', term: '3 г. 6 мес.' },
  { name: 'Зотиков Лев Германович', workplace: 'КОТЕЛЬНАЯ', position: 'Машинист кочегар', cellNumber: 'ХО-2', shiftCode: '1', crimeArticle: 'ст. 264 ч. 2 УК РФ', term: '2 г.' },
  { name: 'Каплунов Игнат Ермолаевич', workplace: 'КОТЕЛЬНАЯ', position: 'Машинист кочегар', cellNumber: 'ХО-2', shiftCode: '1', crimeArticle: 'ст. 160 ч. 2 УК РФ', term: '2 г. 8 мес.' },
  { name: 'Лукошкин Тарас Филиппович', workplace: 'ХЛЕБОПЕКАРНЯ', position: 'Пекарь', cellNumber: 'ХО-2', shiftCode: '3', crimeArticle: 'ст. 158 ч. 2 УК РФ', term: '1 г. 10 мес.' },
  { name: 'Мартемьянов Яков Никитич', workplace: 'БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ', position: 'Машинист по стирке', cellNumber: 'ХО-3', shiftCode: '1', crimeArticle: 'ст. 159 ч. 2 УК РФ', term: '2 г. 4 мес.' },
  { name: 'Ночевкин Прохор Устинович', workplace: 'ПОДСОБНЫЙ РАБОЧИЙ', position: 'Разнорабочий', cellNumber: 'ХО-3', shiftCode: '3', crimeArticle: 'ст. 166 ч. 1 УК РФ', term: '1 г. 6 мес.' },
];

export const DEMO_WORKERS_NAMES: readonly string[] = DEMO_PEOPLE.map((p) => p.name);

const DEMO_NOTE_PREFIX = 'Демо:';
const demoNames = new Set(DEMO_WORKERS_NAMES.map((n) => n.trim().toLowerCase()));
const nameKey = (name: unknown) => String(name ?? '').trim().toLowerCase();

/** Whether the demo wrote this record: one of its names with its note. */
export function isDemoRecord(w: Pick<Worker, 'name' | 'notes'>): boolean {
  return demoNames.has(nameKey(w.name)) && typeof w.notes === 'string' && w.notes.trimStart().startsWith(DEMO_NOTE_PREFIX);
}

const pad = (n: number) => String(n).padStart(2, '0');
const daysIn = (year: number, month: number) => new Date(year, month, 0).getDate();

function demoRecord(p: DemoPerson, index: number, year: number, month: number): Worker {
  const record: Worker = {
    name: p.name,
    group: '1',
    position: p.position,
    workplace: p.workplace,
    crimeArticle: p.crimeArticle,
    term: p.term,
    termStart: `${year - 1}-${pad(1 + ((index * 5) % 12))}-${pad(1 + ((index * 7) % 28))}`,
    termEnd: `${year + 1 + (index % 2)}-${pad(1 + ((index * 3) % 12))}-${pad(1 + ((index * 11) % 28))}`,
    category: 'не состоит',
    cellNumber: p.cellNumber,
    birthYear: 1975 + ((index * 4) % 25),
    hireDate: `${year}-01-01`,
    isActive: true,
    status: 'Активен',
    weeklyHours: 40,
    notes: `${DEMO_NOTE_PREFIX} тестовый сотрудник для ознакомления с системой`,
    shiftCode: p.shiftCode,
  };
  if (index === 9) {
    // The tenth leaves on the 20th of the chosen month.
    record.fireDate = `${year}-${pad(month)}-20`;
    record.termEnd = record.fireDate;
  }
  return record;
}

/** The demo's day cells of person `index` (0..9) for a month. */
export function demoDays(index: number, year: number, month: number): ScheduleDays {
  const days: ScheduleDays = {};
  for (let t = 1; t <= daysIn(year, month); t++) {
    const dow = new Date(year, month - 1, t).getDay();
    const weekend = dow === 0 || dow === 6;
    const c = (t - 1) % 4;
    const cycle = (dayShift: number, nightShift: number) => (c === dayShift ? '1' : c === nightShift ? '2' : 'В');
    let cell: string;
    switch (index) {
      case 0:
      case 3: cell = cycle(0, 1); break;
      case 1: cell = cycle(2, 3); break;
      case 2: cell = t >= 11 && t <= 14 ? 'КДС' : weekend ? 'В' : '3'; break;
      case 4: cell = cycle(1, 2); break;
      case 5: cell = t >= 6 && t <= 12 ? 'Б' : cycle(2, 3); break;
      case 6: cell = cycle(3, 0); break;
      case 7: cell = t >= 20 && t <= 26 ? 'О' : t === 8 ? '1' : weekend ? 'В' : '3'; break;
      case 8: cell = c === 0 || c === 1 ? '1' : 'В'; break;
      default: cell = t <= 20 ? (weekend ? 'В' : '3') : 'У';
    }
    days[String(t)] = cell;
  }
  return days;
}

export interface SeedResult {
  success: true;
  count: number;
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Adds a demo person, or rewrites the demo's own record of that name. Returns the key. */
async function writeDemoPerson(record: Worker): Promise<number> {
  const existing = (await sbWorkers.toArray()).find((w) => nameKey(w.name) === nameKey(record.name) && isDemoRecord(w));
  if (!existing) return sbWorkers.add(record);
  const changes: Record<string, unknown> = { ...record };
  for (const field of Object.keys(existing)) if (field !== 'id' && !(field in record)) changes[field] = undefined;
  await sbWorkers.update(existing.id!, changes);
  return existing.id!;
}

/**
 * Writes the ten demo people (rewriting the demo's own records of those names) and, with `withSchedules`, their
 * shifts for the chosen month and for the current month. With `animate` the progress callback gets
 * (name, 1..10, 10) after each person, the lists refresh, and the next person follows 450 ms later.
 */
export async function seedDemoData(
  year?: number,
  month?: number,
  animate = false,
  onProgress?: (name: string, index: number, total: number) => void,
  withSchedules = true,
): Promise<SeedResult> {
  const now = new Date();
  const y = year ?? now.getFullYear();
  const m = month ?? now.getMonth() + 1;
  const records = DEMO_PEOPLE.map((p, i) => demoRecord(p, i, y, m));
  const months = [{ year: y, month: m }];
  if (y !== now.getFullYear() || m !== now.getMonth() + 1) months.push({ year: now.getFullYear(), month: now.getMonth() + 1 });
  const writeSchedules = async (ids: number[]) => {
    if (!withSchedules) return;
    for (const period of months) {
      for (const [i, workerId] of ids.entries()) {
        await sbSchedules.upsert({ workerId, ...period, days: demoDays(i, period.year, period.month) });
      }
    }
  };
  if (animate) {
    // One action per person, so each appears in the lists as it is written; the schedules follow in one more.
    const ids: number[] = [];
    for (const [i, record] of records.entries()) {
      ids.push(await userAction([db.workers], () => writeDemoPerson(record)));
      onProgress?.(record.name, i + 1, records.length);
      await pause(450);
    }
    if (withSchedules) await userAction([db.schedules], () => writeSchedules(ids));
  } else {
    await userAction([db.workers, db.schedules], async () => {
      const ids: number[] = [];
      for (const record of records) ids.push(await writeDemoPerson(record));
      await writeSchedules(ids);
    });
    records.forEach((r, i) => onProgress?.(r.name, i + 1, records.length));
  }
  return { success: true, count: records.length };
}

/**
 * Removes only what the demo created: its own records (see isDemoRecord) and the records that transfers and
 * re-hires made from them under the same name, each with its schedule rows. Returns how many people went.
 */
export async function clearDemoData(): Promise<number> {
  return userAction([db.workers, db.schedules], async () => {
    const all = await sbWorkers.toArray();
    const doomed = new Set(all.filter(isDemoRecord).map((w) => w.id!));
    // Follow transfers and re-hires of demo people (same name, made from a removed record).
    for (let grew = true; grew; ) {
      grew = false;
      for (const w of all) {
        if (doomed.has(w.id!) || w.transferredFromId === undefined || !doomed.has(w.transferredFromId)) continue;
        const from = all.find((o) => o.id === w.transferredFromId);
        if (from && nameKey(from.name) === nameKey(w.name)) {
          doomed.add(w.id!);
          grew = true;
        }
      }
    }
    for (const id of doomed) await sbWorkers.delete(id);
    return doomed.size;
  });
}
