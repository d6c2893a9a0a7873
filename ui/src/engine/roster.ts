// Typed wrapper over the roster engine compiled to WebAssembly (engine/roster): loads once, then answers
// synchronously. The pages reach it through ui/src/data/roster/rules.ts. Records go to the engine as the
// database stores them; the engine reads them tolerantly and names the record and field it cannot read.
import type {
  GridAnswer,
  TimesheetInput,
  ParsedCell,
  RosterEngine,
  ShiftHours,
  SpanHours,
  TimesheetRow,
  TypedCell,
} from './rosterTypes';
import type { RawRosterModule } from './rosterWasmModule';
import { instantiateRosterModule } from './rosterLoader';
import { decodeAnswer, stageInput } from './wasmLoader';

export type { RosterEngine } from './rosterTypes';

/** A record or input the engine refused; the message is Russian and names the record and field. */
export class RosterInputError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'RosterInputError';
  }
}

function answer<T>(bytes: Uint8Array): T {
  const parsed = JSON.parse(decodeAnswer(bytes)) as T | { error: string };
  if (parsed && typeof parsed === 'object' && 'error' in parsed && typeof parsed.error === 'string') {
    throw new RosterInputError(parsed.error);
  }
  return parsed as T;
}

/** Text for the engine's text parameters: numbers as their text, anything else absent. */
function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

/** The fields the activity rules read, as stored. */
function activityJson(worker: unknown): string {
  const w = (worker ?? {}) as Record<string, unknown>;
  return JSON.stringify({
    hireDate: w.hireDate,
    fireDate: w.fireDate,
    transferDate: w.transferDate,
    status: w.status,
    isActive: w.isActive,
  });
}

function activity(result: number, worker: unknown): boolean {
  if (result < 0) {
    const name = (worker as { name?: unknown } | null)?.name;
    throw new RosterInputError(`Не удалось прочитать даты работника${typeof name === 'string' ? ` «${name}»` : ''}.`);
  }
  return result === 1;
}

type WireRow = [number, string, string, string, string, number[], number, number, number, number, number, boolean];

/** Expands the engine's compact timesheet answer into rows with the timesheet's field names. */
function expandTimesheet(wire: { entries: string[]; rows: WireRow[] }): TimesheetRow[] {
  return wire.rows.map(([workerId, name, position, group, status, days, totalHours, nightHours, normHours, holidayHours, overtimeHours, leftInMonth]) => {
    const dailyHours: Record<string, string> = {};
    for (let d = 0; d < days.length; d++) dailyHours[d + 1] = wire.entries[days[d]];
    return { workerId, name, position, group, status, dailyHours, totalHours, nightHours, normHours, holidayHours, overtimeHours, leftInMonth };
  });
}

const WORKER_FIELDS = ['id', 'name', 'position', 'workplace', 'status', 'isActive', 'hireDate', 'fireDate', 'transferDate', 'weeklyHours'];

/**
 * What the timesheet reads of the records, and no more: the people's fields it uses, this month's rows whole
 * and of the previous month's rows only the last day (the tail of a night shift). The engine reads the full
 * records just the same; this keeps the text the page builds and the engine parses small.
 */
function timesheetInput(input: TimesheetInput): TimesheetInput {
  const prevYear = input.month === 1 ? input.year - 1 : input.year;
  const prevMonth = input.month === 1 ? 12 : input.month - 1;
  const lastDay = String(new Date(prevYear, prevMonth, 0).getDate());
  const schedules: unknown[] = [];
  for (const row of input.schedules ?? []) {
    const r = row as { year?: unknown; month?: unknown; days?: Record<string, unknown> } | null;
    if (r && Number(r.year) === prevYear && Number(r.month) === prevMonth && r.days && typeof r.days === 'object') {
      schedules.push({ ...r, days: lastDay in r.days ? { [lastDay]: r.days[lastDay] } : {} });
    } else {
      schedules.push(row);
    }
  }
  const workers = (input.workers ?? []).map((w) => {
    if (!w || typeof w !== 'object') return w;
    const picked: Record<string, unknown> = {};
    for (const f of WORKER_FIELDS) if (f in w) picked[f] = (w as Record<string, unknown>)[f];
    return picked;
  });
  return { ...input, workers, schedules };
}

function createEngine(raw: RawRosterModule): RosterEngine {
  return {
    normalizeDateToIso: (value) => {
      const text = asText(value);
      return text ? raw.normalizeDateToIso(text) || null : null;
    },
    isWorkerActiveInMonth: (worker, year, month) => activity(raw.activeInMonth(activityJson(worker), year, month), worker),
    isWorkerActiveOnDay: (worker, year, month, day) =>
      activity(raw.activeOnDay(activityJson(worker), year, month, day), worker),
    calculateShiftHours: (rule) => answer<ShiftHours>(raw.shiftHoursBytes(JSON.stringify(rule ?? {}))),
    calculateSpanHours: (times) => answer<SpanHours | null>(raw.spanHoursBytes(JSON.stringify(times ?? {}))),
    parseCell: (text) => answer<ParsedCell>(raw.parseCellBytes(asText(text))),
    typeIntoCell: (current, typed) => answer<TypedCell>(raw.typeIntoCellBytes(asText(current), asText(typed))),
    isAllowedCellText: (text) => raw.isAllowedCellText(asText(text)),
    normalizeWorkplace: (text) => raw.normalizeWorkplace(asText(text)),
    normalizePosition: (text) => raw.normalizePosition(asText(text)),
    workplaceGroup: (text) => raw.workplaceGroup(asText(text)),
    dayStates: (workers, year, month) =>
      answer(raw.dayStatesBytes(JSON.stringify({ year, month, workers }))),
    monthGrid: (input) => answer<GridAnswer>(raw.monthGridBytes(JSON.stringify(input))),
    timesheet: (input) =>
      expandTimesheet(answer<{ entries: string[]; rows: WireRow[] }>(raw.timesheetWireBytes(stageInput(raw, JSON.stringify(timesheetInput(input)))))),
  };
}

let loading: Promise<RosterEngine> | null = null;

/** Loads the engine once; a failed load may be retried by the next caller. */
export function loadRosterEngine(): Promise<RosterEngine> {
  if (!loading) {
    loading = instantiateRosterModule().then(createEngine);
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}
