// What the roster engine (engine/roster, compiled to WebAssembly) answers, as the pages see it. Records go in
// exactly as the database stores them (numbers held as text, missing optional fields are read tolerantly); a
// record the engine cannot read is refused with an error that names the record and the field.

/** Hours of one shift split over its start day and the following day (overnight shifts). */
export interface ShiftHours {
  day1Total: number;
  day1Night: number;
  day2Total: number;
  day2Night: number;
}

/** The single-span arithmetic of the rule editor: whole shift, break deducted. */
export interface SpanHours {
  total: number;
  night: number;
}

/** Times as the rule editor holds them ("HH:MM"; empty or absent when not set). */
export interface ShiftTimes {
  startTime?: string | null;
  endTime?: string | null;
  lunchStart?: string | null;
  lunchEnd?: string | null;
}

/**
 * What a schedule cell text means:
 * - "empty": nothing typed; "dayOff": "В" or "-"; "sick": "Б"; "leave": "О"; "visit": "КДС";
 * - "transfer"/"dismissal": the markers "П"/"У" (never stored by the grid);
 * - "shift": any other code (with or without an object or hand-entered hours), bare figures included;
 * - "hours": hand-entered hours after "=" with no code, "В" or "-" before it.
 */
export type CellKind = 'empty' | 'dayOff' | 'sick' | 'leave' | 'visit' | 'transfer' | 'dismissal' | 'shift' | 'hours';

export interface ParsedCell {
  /** The text upper-cased and trimmed. */
  text: string;
  kind: CellKind;
  /** The part before "=", trimmed and upper-cased (the whole text without "="). */
  code: string;
  /** The work-object group after "=" (normalizeWorkplace of it), when the suffix names an object. */
  object?: string;
  /**
   * Hours given by hand after "=" ("1 = 8,5", "2 = 11/7"), or a bare code that reads as hours ("8", "11/7"),
   * which counts as hours only when no rule has that code.
   */
  hours?: number;
  nightHours?: number;
  /** The cell carries its own hours after "=" ("1 = 8,5"): it takes no tail of the previous day's shift. */
  manual: boolean;
}

/**
 * What typing a text into a cell does (the page ignores it for a frozen version or an inactive day, which the
 * grid answer already tells):
 * - "store": keep `value` in the edit buffer (upper-cased; an object assignment of the cell carried over);
 * - "clear": drop the buffered edit, so the stored value shows again;
 * - "reject": a character outside the cell alphabet, or longer than 30 characters;
 * - "transfer"/"dismiss": "П"/"У" open the transfer or dismissal dialog; nothing is stored.
 */
export type TypedCell =
  | { action: 'store'; value: string }
  | { action: 'clear' }
  | { action: 'reject' }
  | { action: 'transfer' }
  | { action: 'dismiss' };

/** Why a day of a person cannot be edited: "—" before the hire date, "П" from the transfer date, "У" after dismissal. */
export type BlockedMark = '—' | 'П' | 'У';

/** A month's grid as the schedule page shows it. `edits` is the page's edit buffer (worker key -> day -> text). */
export interface GridInput {
  year: number;
  month: number;
  workers: readonly unknown[];
  /** This month's `schedules` rows. */
  schedules: readonly unknown[];
  edits?: Readonly<Record<string, Readonly<Record<string, string>>>>;
  /** "Скрыть неактивных": keep only people with a filled row or still active. */
  hideInactive?: boolean;
}

/** Where the person works on a day that is not editable in a row: an object, or (base) the base group. */
export interface ElsewhereDay {
  object: string;
  base: boolean;
}

/** One row of a section: the person's base section, or an object they are sent to for some days. */
export interface GridRow {
  section: string;
  /** True outside the base section ("прикомандирован"). */
  attached: boolean;
  /** Per day (index 0 = day 1): null when the day is editable in this row (blocked days aside). */
  elsewhere: (ElsewhereDay | null)[];
}

export interface GridWorker {
  workerId: number;
  /** normalizeWorkplace of the workplace. */
  workplaceGroup: string;
  /** The section of the base row: the group when it is a section, else "ПОДСОБНЫЙ РАБОЧИЙ". */
  baseSection: string;
  /** Per day: the blocking mark, or null on a day the person is active. */
  blocked: (BlockedMark | null)[];
  /** Per day: the shown text (stored value overlaid by the edit buffer), "" when empty. */
  cells: string[];
  rows: GridRow[];
}

export interface GridAnswer {
  daysInMonth: number;
  /** The listed people, in the grid's order (workplace group, then name in Russian collation). */
  workers: GridWorker[];
  /** The sections in display order, only those with rows: section -> [worker key, row index] pairs. */
  sections: { section: string; rows: { workerId: number; row: number }[] }[];
}

/** One timesheet row (also what a frozen timesheet keeps in `data`). */
export interface TimesheetRow {
  workerId: number;
  name: string;
  position: string;
  group: string;
  status: string;
  /** Day number -> hours ("11", "4/2", "6.5"), a code ("В", "Б", "О", "КДС", …) or a blocking mark ("—", "П", "У"). */
  dailyHours: Record<string, string>;
  totalHours: number;
  nightHours: number;
  normHours: number;
  holidayHours: number;
  /** `totalHours` − `normHours` − `holidayHours`: holiday hours are paid apart. */
  overtimeHours: number;
  /** Dismissed or transferred within the month (absent in timesheets frozen before it was kept). */
  leftInMonth?: boolean;
}

/** The month as `velort-timesheet` reads it: records exactly as the stores keep them. */
export interface TimesheetInput {
  year: number;
  month: number;
  workers: readonly unknown[];
  shiftRules: readonly unknown[];
  /** This month's rows and the previous month's (for the tail of a night shift begun on its last day). */
  schedules: readonly unknown[];
  holidays: readonly unknown[];
  /** The stored "zarn_defaultWeeklyHours" value, as stored (text or number); optional. */
  defaultWeeklyHours?: unknown;
}

/** The engine's roster rules. Loaded once (loadRosterEngine), then every call answers synchronously. */
export interface RosterEngine {
  /** "YYYY-MM-DD", or null for a value that names no date. */
  normalizeDateToIso(value: unknown): string | null;
  isWorkerActiveInMonth(worker: unknown, year: number, month: number): boolean;
  isWorkerActiveOnDay(worker: unknown, year: number, month: number, day: number): boolean;
  /** The hours a rule puts on its start day and on the next day. */
  calculateShiftHours(rule: unknown): ShiftHours;
  /** The rule editor's "Авторасчет": null unless both shift times are valid. */
  calculateSpanHours(times: ShiftTimes): SpanHours | null;
  parseCell(text: string): ParsedCell;
  /** Typing `typed` into a cell that shows `current`. */
  typeIntoCell(current: string, typed: string): TypedCell;
  /** Typing step 4: only Latin and Cyrillic letters, digits, blanks and = / . , \ - pass. */
  isAllowedCellText(text: string): boolean;
  normalizeWorkplace(text: unknown): string;
  normalizePosition(text: unknown): string;
  /** The register's ordering group: "ПРОЧИЕ", "ХЛЕБОПЕКАРНЯ", "ПИЩЕБЛОК", "КОТЕЛЬНАЯ", "ПОДСОБНЫЙ", "БПК", "БЕСКОНВОЙ" or the text. */
  workplaceGroup(text: unknown): string;
  /** Per worker key: the blocking mark of each day (index 0 = day 1), null on working days. */
  dayStates(workers: readonly unknown[], year: number, month: number): Record<string, (BlockedMark | null)[]>;
  /** The schedule grid of a month in one call. */
  monthGrid(input: GridInput): GridAnswer;
  /** The timesheet rows of a month in one call. */
  timesheet(input: TimesheetInput): TimesheetRow[];
}
