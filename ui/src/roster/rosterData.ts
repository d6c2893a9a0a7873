// TEMPORARY local adapter (roster-ui): the roster record operations with the data module's names and
// signatures (ui/src/data/roster/), answered here only while their bodies are still being written on the
// engine side. Pages import them from this one file; once the data module's bodies land it turns into re-exports.
import { sbHolidays, sbSchedules, sbScheduleSnapshots, sbShiftRules, sbWorkers } from '../data/db';
import { notifyDataRefresh } from '../data/events';
import type { Holiday, ScheduleSnapshot, ShiftRule, Worker } from '../data/records';
import type { EditBuffer, FreezeSchedule } from '../data/roster/schedules';
import type { QuickEdit, WorkerCard } from '../data/roster/workers';
import type { ShiftRuleForm } from '../data/roster/shiftRules';
import { scheduleSnapshotName } from '../data/roster/schedules';
import { calculateSpanHours, isWorkerActiveOnDay, normalizeDateToIso } from '../data/roster/rules';

export { DEMO_WORKERS_NAMES, seedDemoData, clearDemoData } from '../data/roster/demo';
export { isArchived, newWorkerCard, rehireCard, deleteWorker, STATUS_ACTIVE, STATUS_DISMISSED, STATUS_TRANSFERRED } from '../data/roster/workers';
export type { WorkerCard, QuickEdit } from '../data/roster/workers';
export type { EditBuffer, FreezeSchedule } from '../data/roster/schedules';
export type { ShiftRuleForm } from '../data/roster/shiftRules';
export { getDefaultWeeklyHours } from '../data/roster/settings';
export { importWorkersFile } from './workers/import/importWorkers';

export async function loadWorkers(options: { clearReactivatedFireDate?: boolean } = {}): Promise<Worker[]> {
  const workers = await sbWorkers.toArray();
  for (const w of workers) {
    const changes: Partial<Worker> = {};
    if (w.status !== 'Уволен' && w.status !== 'Переведен' && w.isActive !== true) {
      changes.isActive = true;
      changes.status = w.status || 'Активен';
    }
    const hire = w.hireDate;
    if (typeof hire === 'string' && (hire === 'н' || hire === 'нет' || /следств/i.test(hire) || /^\s/.test(hire))) {
      changes.hireDate = normalizeDateToIso(hire) ?? '';
    }
    if (options.clearReactivatedFireDate && (changes.status ?? w.status) === 'Активен') {
      const h = normalizeDateToIso(changes.hireDate ?? w.hireDate), f = normalizeDateToIso(w.fireDate);
      if (h && f && h >= f) changes.fireDate = '';
    }
    if (Object.keys(changes).length && w.id !== undefined) {
      await sbWorkers.update(w.id, changes);
      Object.assign(w, changes);
    }
  }
  return workers;
}

export async function saveWorkerCard(card: WorkerCard, editingId?: number): Promise<number> {
  const status = card.status || 'Активен';
  const record: Worker = {
    ...(card as Worker),
    birthYear: Number(card.birthYear) || 1990,
    weeklyHours: Number(card.weeklyHours) || 40,
    status,
    isActive: status === 'Активен',
    fireDate: status === 'Уволен' ? card.fireDate ?? '' : '',
  };
  const transfer = status === 'Переведен' && card.transferDate && card.newPosition;
  const newPost = (fromId: number): Worker => ({
    name: card.name, group: '1', position: card.newPosition, workplace: card.newWorkplace || card.workplace,
    crimeArticle: card.crimeArticle, term: card.term, termStart: card.termStart, termEnd: card.termEnd,
    category: card.category || 'не состоит', cellNumber: card.cellNumber || 'хо', birthYear: Number(card.birthYear) || 1990,
    hireDate: card.transferDate, isActive: true, status: 'Активен', transferredFromId: fromId, weeklyHours: Number(card.weeklyHours) || 40,
  });
  let id: number;
  if (editingId !== undefined) {
    if (transfer) {
      const existing = await sbWorkers.get(editingId);
      let toId = existing?.transferredToId;
      if (toId !== undefined && (await sbWorkers.get(toId))) await sbWorkers.update(toId, { ...newPost(editingId) });
      else toId = await sbWorkers.add(newPost(editingId));
      record.transferredToId = toId;
    }
    const { id: _drop, ...changes } = record;
    void _drop;
    await sbWorkers.update(editingId, changes as Record<string, unknown>);
    id = editingId;
  } else {
    id = await sbWorkers.add(transfer ? { ...record, isActive: false } : record);
    if (transfer) await sbWorkers.update(id, { transferredToId: await sbWorkers.add(newPost(id)) });
  }
  notifyDataRefresh();
  return id;
}

export async function transferWorker(workerId: number, date: string, target: { newWorkplace: string; newPosition: string }): Promise<number> {
  const w = await sbWorkers.get(workerId);
  if (!w) throw new Error('Осужденный не найден.');
  const workplace = target.newWorkplace.trim().toUpperCase();
  const id = await sbWorkers.add({
    name: w.name, group: '1', position: target.newPosition.trim(), workplace,
    crimeArticle: w.crimeArticle, term: w.term, termStart: w.termStart, termEnd: w.termEnd,
    category: w.category || 'не состоит', cellNumber: w.cellNumber || 'хо', birthYear: w.birthYear || 1990,
    hireDate: date, isActive: true, status: 'Активен', transferredFromId: workerId,
  });
  await sbWorkers.update(workerId, { status: 'Переведен', transferDate: date, newPosition: target.newPosition.trim(), newWorkplace: workplace, isActive: false, transferredToId: id });
  notifyDataRefresh();
  return id;
}

export async function dismissWorker(workerId: number, date: string): Promise<void> {
  await sbWorkers.update(workerId, { status: 'Уволен', fireDate: date, isActive: false });
  notifyDataRefresh();
}

export async function quickEditWorker(workerId: number, f: QuickEdit): Promise<void> {
  const changes: Record<string, unknown> = {
    name: f.name.trim(), position: f.position.trim(), workplace: f.workplace.trim().toUpperCase(), hireDate: f.hireDate, status: f.status, isActive: f.status === 'Активен',
  };
  if (f.status === 'Уволен') Object.assign(changes, { fireDate: f.date ?? '', transferDate: undefined, newPosition: undefined, newWorkplace: undefined });
  else if (f.status === 'Переведен') Object.assign(changes, { transferDate: f.date ?? '', fireDate: undefined });
  else Object.assign(changes, { fireDate: undefined, transferDate: undefined, newPosition: undefined, newWorkplace: undefined });
  await sbWorkers.update(workerId, changes);
  notifyDataRefresh();
}

export async function saveScheduleEdits(year: number, month: number, edits: EditBuffer): Promise<EditBuffer> {
  const saved: EditBuffer = {};
  for (const [key, days] of Object.entries(edits)) {
    const workerId = Number(key);
    const clean: Record<string, string> = {};
    for (const [d, t] of Object.entries(days)) clean[d] = t.includes('=') ? t : t.trim();
    const row = await sbSchedules.first({ year, month, workerId });
    if (row?.id !== undefined) await sbSchedules.update(row.id, { days: { ...row.days, ...clean } });
    else await sbSchedules.add({ workerId, year, month, days: clean });
    saved[key] = clean;
  }
  return saved;
}

export async function previousMonthEdits(year: number, month: number, listed: readonly Worker[]): Promise<EditBuffer | null> {
  const py = month === 1 ? year - 1 : year, pm = month === 1 ? 12 : month - 1;
  const rows = await sbSchedules.where({ year: py, month: pm });
  if (rows.length === 0) return null;
  const n = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const out: EditBuffer = {};
  for (const w of listed) {
    const row = rows.find((r) => r.workerId === w.id);
    if (!row) continue;
    const days: Record<string, string> = {};
    for (let d = 1; d <= n; d++) {
      const v = String(row.days[String(d)] ?? '').trim();
      if (!v || ['П', 'У', 'О', 'Б', 'КДС'].includes(v.toUpperCase()) || !isWorkerActiveOnDay(w, year, month, d)) continue;
      days[String(d)] = v;
    }
    if (Object.keys(days).length) out[String(w.id)] = days;
  }
  return out;
}

export function objectRangeEdits(worker: Worker, year: number, month: number, from: number, to: number, object: string | null, shown: readonly string[]): Record<string, string> {
  const out: Record<string, string> = {};
  for (let d = from; d <= to; d++) {
    if (!isWorkerActiveOnDay(worker, year, month, d)) continue;
    const text = shown[d - 1] ?? '';
    const code = (text.includes('=') ? text.slice(0, text.indexOf('=')) : text).trim().toUpperCase() || '1';
    if (code === 'П' || code === 'У') continue;
    out[String(d)] = object ? `${code} = ${object}` : code;
  }
  return out;
}

export async function toggleHoliday(year: number, month: number, day: number): Promise<boolean> {
  const existing = (await sbHolidays.where({ year, month })).filter((h) => h.day === day);
  if (existing.length) {
    await sbHolidays.bulkDelete(existing.map((h) => h.id!));
    return false;
  }
  await sbHolidays.add({ year, month, day, isHoliday: true });
  return true;
}

export async function freezeScheduleVersion(input: FreezeSchedule): Promise<ScheduleSnapshot> {
  const existing = await sbScheduleSnapshots.where({ year: input.year, month: input.month });
  const version = existing.length ? Math.max(...existing.map((s) => Number(s.version) || 0)) + 1 : 0;
  const snapshot: ScheduleSnapshot = {
    year: input.year, month: input.month, version, name: scheduleSnapshotName(version, input.title), createdAt: new Date().toISOString(),
    data: { schedules: input.schedules, workers: input.workers, holidays: input.holidays as Holiday[], instData: input.instData, compositionDate: input.compositionDate || undefined },
  };
  const id = await sbScheduleSnapshots.add(snapshot);
  return { ...snapshot, id };
}

export async function deleteScheduleSnapshot(id: number): Promise<void> {
  await sbScheduleSnapshots.delete(id);
}

export async function saveShiftRule(form: ShiftRuleForm, id?: number): Promise<number> {
  const span = calculateSpanHours(form);
  const entered = Number(String(form.totalHours).replace(',', '.')) || 0;
  const existing = id !== undefined ? await sbShiftRules.get(id) : undefined;
  const total = span ? (entered !== 0 ? entered : span.total) : entered;
  const night = span ? span.night : existing?.nightHours ?? 0;
  const rule: ShiftRule = {
    code: form.code.trim(), description: form.description.trim(), totalHours: total, nightHours: night, weekendHours: total,
    subtractFromNorm: !!form.subtractFromNorm,
  };
  for (const k of ['startTime', 'endTime', 'lunchStart', 'lunchEnd'] as const) if (form[k]) rule[k] = form[k];
  if (id !== undefined) {
    const changes: Record<string, unknown> = { ...rule };
    for (const k of ['startTime', 'endTime', 'lunchStart', 'lunchEnd'] as const) if (!form[k]) changes[k] = undefined;
    await sbShiftRules.update(id, changes);
    return id;
  }
  return sbShiftRules.add(rule);
}

export async function deleteShiftRule(id: number): Promise<void> {
  await sbShiftRules.delete(id);
}
