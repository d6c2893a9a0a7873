// The roster's rules as every roster page asks for them. They live once, in the C++ engine (engine/roster, as
// WebAssembly); this module loads it once and then answers synchronously. A page awaits `rosterRulesReady`
// (as it awaits `dbReady`) before it first calls one of these functions.

import type {
  BlockedMark,
  GridAnswer,
  GridInput,
  ParsedCell,
  RosterEngine,
  ShiftHours,
  ShiftTimes,
  SpanHours,
  TimesheetInput,
  TimesheetRow,
  TypedCell,
} from '../../engine/rosterTypes';
import { loadRosterEngine } from '../../engine/roster';

export type {
  BlockedMark,
  ElsewhereDay,
  CellKind,
  GridAnswer,
  GridInput,
  GridRow,
  GridWorker,
  ParsedCell,
  ShiftHours,
  ShiftTimes,
  SpanHours,
  TimesheetInput,
  TimesheetRow,
  TypedCell,
} from '../../engine/rosterTypes';

let engine: RosterEngine | null = null;

/** Resolves once the rules can be asked synchronously; rejects (and may be retried) when the engine fails to load. */
export function loadRosterRules(): Promise<RosterEngine> {
  return loadRosterEngine().then((e) => (engine = e));
}

export const rosterRulesReady: Promise<RosterEngine> = loadRosterRules();
rosterRulesReady.catch((err: unknown) => console.error('[roster] Не удалось загрузить правила графика:', err));

function rules(): RosterEngine {
  if (!engine) throw new Error('Правила графика ещё не загружены (дождитесь rosterRulesReady).');
  return engine;
}

/** "YYYY-MM-DD", or null for a value that names no date ("н", "нет", "-", "0", "следств", garbage). */
export const normalizeDateToIso = (value: unknown): string | null => rules().normalizeDateToIso(value);

/** Whether the person counts in the month (month 1 to 12). */
export const isWorkerActiveInMonth = (worker: unknown, year: number, month: number): boolean =>
  rules().isWorkerActiveInMonth(worker, year, month);

/** Whether the person works on that day: the dismissal day still counts, the transfer day belongs to the new record. */
export const isWorkerActiveOnDay = (worker: unknown, year: number, month: number, day: number): boolean =>
  rules().isWorkerActiveOnDay(worker, year, month, day);

/** Hours and night hours a rule puts on its start day and on the following day. */
export const calculateShiftHours = (rule: unknown): ShiftHours => rules().calculateShiftHours(rule);

/** The rule editor's automatic calculation; null unless both shift times are set. */
export const calculateSpanHours = (times: ShiftTimes): SpanHours | null => rules().calculateSpanHours(times);

export const parseCell = (text: string): ParsedCell => rules().parseCell(text);

/** What typing `typed` into a cell that shows `current` does (see TypedCell). */
export const typeIntoCell = (current: string, typed: string): TypedCell => rules().typeIntoCell(current, typed);

/** Typing step 4: only Latin and Cyrillic letters, digits, blanks and = / . , \\ - pass. */
export const isAllowedCellText = (text: string): boolean => rules().isAllowedCellText(text);

export const normalizeWorkplace = (text: unknown): string => rules().normalizeWorkplace(text);

/** The register's ordering group ("ПРОЧИЕ", "ХЛЕБОПЕКАРНЯ", … or the text itself). */
export const workplaceGroup = (text: unknown): string => rules().workplaceGroup(text);

/**
 * Per worker key, each day's blocking mark (index 0 = day 1): "—" before the hire date, "П" from the transfer
 * date, "У" after dismissal; null on a working day. One engine call for the whole list.
 */
export const monthDayStates = (
  workers: readonly unknown[],
  year: number,
  month: number,
): Record<string, (BlockedMark | null)[]> => rules().dayStates(workers, year, month);

export const normalizePosition = (text: unknown): string => rules().normalizePosition(text);

/** A month's schedule grid in one call: who is listed, in which sections, which days are blocked. */
export const buildMonthGrid = (input: GridInput): GridAnswer => rules().monthGrid(input);

/** The timesheet rows of a month in one call (the same code as `velort-timesheet`). */
export const computeTimesheet = (input: TimesheetInput): TimesheetRow[] => rules().timesheet(input);
