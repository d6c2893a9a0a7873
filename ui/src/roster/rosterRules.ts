// TEMPORARY local adapter (roster-ui): the roster rules with the data module's names and types
// (ui/src/data/roster/rules.ts), answered here in TypeScript only until the roster engine's WebAssembly build
// lands. Pages import the rules from this one file; switching to the engine turns it into a re-export.
import type { Worker } from '../data/records';
import type { BlockedMark, GridAnswer, GridInput, GridWorker, ParsedCell, SpanHours, ShiftTimes, TypedCell } from '../engine/rosterTypes';

export type { BlockedMark, GridAnswer, GridInput, GridWorker, ParsedCell, SpanHours, ShiftTimes, TypedCell } from '../engine/rosterTypes';

export const rosterRulesReady: Promise<void> = Promise.resolve();

const pad = (n: number) => String(n).padStart(2, '0');
const iso = (y: number, m: number, d: number) => `${y}-${pad(m)}-${pad(d)}`;
const lastDay = (y: number, m: number) => new Date(Date.UTC(y, m, 0)).getUTCDate();

export function normalizeDateToIso(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  const text = String(value).trim();
  if (!text || ['н', 'нет', '-', '0'].includes(text) || text.toLowerCase() === 'следств') return null;
  if (/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
  const m = /^(\d{1,2})[./-](\d{1,2})[./-](\d{4})$/.exec(text);
  if (m) return `${m[3]}-${pad(+m[2])}-${pad(+m[1])}`;
  const parsed = new Date(text);
  return Number.isNaN(parsed.getTime()) ? null : iso(parsed.getFullYear(), parsed.getMonth() + 1, parsed.getDate());
}

const KNOWN_STATUS = ['Активен', 'Уволен', 'Переведен'];

export function isWorkerActiveInMonth(worker: unknown, year: number, month: number): boolean {
  const w = worker as Worker;
  const h = normalizeDateToIso(w.hireDate), f = normalizeDateToIso(w.fireDate), t = normalizeDateToIso(w.transferDate);
  const s = iso(year, month, 1), e = iso(year, month, lastDay(year, month));
  if (h && h > e) return false;
  if (f && f < s) return false;
  if (w.status === 'Уволен' && !f) return false;
  if (w.status === 'Переведен' && (!t || t <= s)) return false;
  if (w.isActive === false && !KNOWN_STATUS.includes(w.status ?? '')) return false;
  return true;
}

function blockedMark(w: Worker, year: number, month: number, day: number): BlockedMark | null {
  const h = normalizeDateToIso(w.hireDate), f = normalizeDateToIso(w.fireDate), t = normalizeDateToIso(w.transferDate);
  const d = iso(year, month, day);
  if (h && d < h) return '—';
  if (w.status === 'Переведен' && (!t || d >= t)) return 'П';
  if ((f && d > f) || (w.status === 'Уволен' && !f)) return 'У';
  if (w.isActive === false && !KNOWN_STATUS.includes(w.status ?? '')) return '—';
  return null;
}

export const isWorkerActiveOnDay = (worker: unknown, year: number, month: number, day: number): boolean =>
  blockedMark(worker as Worker, year, month, day) === null;

export function normalizeWorkplace(text: unknown): string {
  const t = String(text ?? '').toUpperCase().trim();
  if (t.includes('ХЛЕБ') || t.includes('ПЕКАР')) return 'ХЛЕБОПЕКАРНЯ';
  if (t.includes('ПИЩЕ')) return 'ПИЩЕБЛОК';
  if (t.includes('КОТЕЛ')) return 'КОТЕЛЬНАЯ';
  if (t.includes('ПОДСОБ')) return 'ПОДСОБНЫЙ РАБОЧИЙ';
  if (t.includes('БПК')) return 'БПК';
  if (t.includes('БЕСКОН')) return 'БЕСКОНВОЙНИК';
  return t || 'ПИЩЕБЛОК';
}

const OBJECT_MARKS = ['КОТЕЛ', 'ПИЩЕ', 'ХЛЕБ', 'ПЕКАР', 'ПОДСОБ', 'БПК', 'БЕСКОН', 'ПРАЧ'];

export function parseCell(raw: string): ParsedCell {
  const text = String(raw ?? '').trim().toUpperCase();
  const at = text.indexOf('=');
  const code = (at < 0 ? text : text.slice(0, at)).trim();
  const after = at < 0 ? '' : text.slice(at + 1).trim();
  const isNumber = /^\d+([./,]\d+)*$/.test(after);
  const object = after && !isNumber && OBJECT_MARKS.some((m) => after.includes(m)) ? normalizeWorkplace(after) : undefined;
  const kinds: Record<string, ParsedCell['kind']> = { '': 'empty', 'В': 'dayOff', '-': 'dayOff', 'Б': 'sick', 'О': 'leave', 'КДС': 'visit', 'П': 'transfer', 'У': 'dismissal' };
  return { text, kind: kinds[code] ?? 'shift', code, object, manual: isNumber };
}

const ALLOWED = /^[A-Za-zА-Яа-яЁё0-9 =/.,\\-]*$/;

export function typeIntoCell(current: string, typed: string): TypedCell {
  let text = typed.toUpperCase();
  const trimmed = text.trim();
  if (trimmed === 'П') return { action: 'transfer' };
  if (trimmed === 'У') return { action: 'dismiss' };
  if (!ALLOWED.test(text) || text.length > 30) return { action: 'reject' };
  const object = parseCell(current).object;
  if (object && trimmed !== '' && !text.includes('=')) text = `${trimmed} = ${object}`;
  if (!text.includes('=')) text = text.trim();
  return text.trim() === '' ? { action: 'clear' } : { action: 'store', value: text };
}

export function calculateSpanHours(times: ShiftTimes): SpanHours | null {
  const mins = (t?: string | null) => {
    const m = /^(\d{1,2}):(\d{2})$/.exec(t ?? '');
    return m ? +m[1] * 60 + +m[2] : null;
  };
  const s = mins(times.startTime), e0 = mins(times.endTime);
  if (s === null || e0 === null) return null;
  const e = e0 <= s ? e0 + 1440 : e0;
  let ls = mins(times.lunchStart), le = mins(times.lunchEnd);
  const overlap = (a: number, b: number, c: number, d: number) => Math.max(0, Math.min(b, d) - Math.max(a, c));
  const nightWindows = [[0, 360], [1320, 1800], [2760, 2880]];
  let total = e - s, night = nightWindows.reduce((acc, [a, b]) => acc + overlap(s, e, a, b), 0);
  if (ls !== null && le !== null) {
    if (ls < s) ls += 1440;
    if (le < ls) le += 1440;
    total -= le - ls;
    night -= nightWindows.reduce((acc, [a, b]) => acc + overlap(ls!, le!, a, b), 0);
  }
  return { total: total / 60, night: night / 60 };
}

const SECTIONS = ['ПИЩЕБЛОК', 'ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БПК', 'ПОДСОБНЫЙ РАБОЧИЙ', 'БЕСКОНВОЙНИК'];
const LIST_ORDER = ['ХЛЕБОПЕКАРНЯ', 'ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'ПОДСОБНЫЙ', 'БПК', 'БЕСКОНВОЙ'];
const sectionOf = (g: string) => (SECTIONS.includes(g) ? g : 'ПОДСОБНЫЙ РАБОЧИЙ');
const collator = new Intl.Collator('ru');

export function buildMonthGrid(input: GridInput): GridAnswer {
  const { year, month } = input;
  const n = lastDay(year, month);
  const stored = new Map<number, Record<string, string>>();
  for (const r of input.schedules as Array<{ workerId: number; days: Record<string, string> }>) stored.set(Number(r.workerId), r.days ?? {});
  const rank = (w: Worker) => { const g = normalizeWorkplace(w.workplace); const at = LIST_ORDER.findIndex((x) => g.includes(x)); return at < 0 ? 99 : at; };
  const listed = (input.workers as Worker[])
    .filter((w) => w.id !== undefined && isWorkerActiveInMonth(w, year, month))
    .filter((w) => !input.hideInactive || (w.status !== 'Уволен' && w.status !== 'Переведен' && w.isActive !== false)
      || Object.values(stored.get(w.id!) ?? {}).some((v) => String(v).trim() !== ''))
    .sort((a, b) => rank(a) - rank(b) || collator.compare(a.name ?? '', b.name ?? ''));
  const workers: GridWorker[] = listed.map((w) => {
    const id = w.id!;
    const days = { ...(stored.get(id) ?? {}), ...(input.edits?.[String(id)] ?? {}) };
    const cells = Array.from({ length: n }, (_, i) => String(days[String(i + 1)] ?? ''));
    const group = normalizeWorkplace(w.workplace);
    const base = sectionOf(group);
    const objects = cells.map((c) => { const o = parseCell(c).object; return o ? sectionOf(o) : null; });
    const used = new Set<string>();
    let plain = false;
    cells.forEach((c, i) => { if (!c.trim()) return; if (objects[i]) used.add(objects[i]!); else plain = true; });
    const sections = used.size === 0 ? [base] : used.size === 1 && !plain ? [...used] : [base, ...[...used].filter((s) => s !== base)];
    const only = sections.length === 1;
    return {
      workerId: id, workplaceGroup: group, baseSection: base,
      blocked: cells.map((_, i) => blockedMark(w, year, month, i + 1)),
      cells,
      rows: sections.map((section) => ({
        section, attached: section !== base,
        elsewhere: objects.map((o) => (o ? (o === section ? null : o) : section === base || only ? null : base)),
      })),
    };
  });
  const sections = SECTIONS.map((section) => ({
    section,
    rows: workers.flatMap((w) => w.rows.map((r, row) => ({ r, row, workerId: w.workerId }))).filter((x) => x.r.section === section).map(({ workerId, row }) => ({ workerId, row })),
  })).filter((s) => s.rows.length > 0);
  return { daysInMonth: n, workers, sections };
}
