// Record layouts of the roster stores. Meal-plan records are owned by the meal-plan
// workspace; here they are only known to carry the auto-incremented key.

export type WorkerStatus = 'Активен' | 'Переведен' | 'Уволен';

export interface Worker {
  id?: number;
  /** Full name, surname first. */
  name: string;
  /** "1" on records made by a transfer, an import, the demo data or a server pull. */
  group?: string;
  position?: string;
  workplace?: string;
  crimeArticle?: string;
  /** Sentence fields are free text; imported records may hold anything there. */
  term?: string;
  termStart?: string;
  termEnd?: string;
  /** Preventive-register category, "не состоит" by default. */
  category?: string;
  /** Cell or squad number, "хо" by default. */
  cellNumber?: string;
  birthYear?: number;
  /** "YYYY-MM-DD"; drives the monthly norm. */
  hireDate?: string;
  /** Empty when not dismissed. */
  fireDate?: string;
  isActive?: boolean;
  status?: WorkerStatus;
  transferDate?: string;
  newPosition?: string;
  newWorkplace?: string;
  /** On a record created by a transfer or a re-hire: the earlier record. */
  transferredFromId?: number;
  /** On a transferred record: the record created for the new post. */
  transferredToId?: number;
  /** Weekly norm: 40, 36, 35 or 24. */
  weeklyHours?: number;
  /** Stays local. Demo records carry a note beginning "Демо:". */
  notes?: string;
  /** Stays local; demo records only. */
  shiftCode?: string;
  /** Stays local; only read for ordering by the guided tour. */
  orderIndex?: number;
}

export interface ShiftRule {
  id?: number;
  /** Typed into schedule cells; compared trimmed and upper-cased. */
  code: string;
  /** A description containing "пятиднев" marks a five-day-week shift. */
  description?: string;
  totalHours: number;
  nightHours?: number;
  weekendHours?: number;
  /** "HH:MM"; may be absent or empty. */
  startTime?: string;
  endTime?: string;
  lunchStart?: string;
  lunchEnd?: string;
  /** A day with this code lowers the worker's monthly norm; stays local. */
  subtractFromNorm?: boolean;
}

/** Day number (1 to 31) to the cell text of that day. */
export type ScheduleDays = Record<string, string>;

export interface Schedule {
  id?: number;
  workerId: number;
  year: number;
  /** 1 to 12. */
  month: number;
  days: ScheduleDays;
}

export interface Holiday {
  id?: number;
  year: number;
  month: number;
  day: number;
  isHoliday?: boolean;
  /** Marked by hand in the schedule grid: kept when the year is reloaded from the calendar. */
  manual?: boolean;
}

interface SnapshotBase {
  id?: number;
  year: number;
  month: number;
  /** 0 for the first version of a period, then 1, 2, … */
  version: number;
  name: string;
  /** ISO 8601 instant of freezing. */
  createdAt: string;
}

/** A frozen timesheet; its rows are whatever the timesheet computed at freezing time. */
export interface TimesheetSnapshot extends SnapshotBase {
  data: unknown[];
}

export interface ScheduleSnapshotData {
  /** Worker key to that worker's day map as shown at freezing. */
  schedules: Record<string, ScheduleDays>;
  workers: Worker[];
  holidays: Holiday[];
  instData: unknown;
  compositionDate?: string;
}

export interface ScheduleSnapshot extends SnapshotBase {
  data: ScheduleSnapshotData;
}

export type SyncOperation = 'upsert' | 'delete';

export interface SyncQueueEntry {
  /** Also the tie-break of the sending order. */
  id?: number;
  table: string;
  operation: SyncOperation;
  recordId: number;
  /** For "upsert": the whole record as stored after the change. Absent for "delete". */
  data?: Record<string, unknown>;
  /** ISO 8601 instant of the change. */
  createdAt: string;
}

/** A meal-plan record: its fields belong to the meal-plan workspace. */
export interface KeyedRecord {
  id?: number;
  [field: string]: unknown;
}
