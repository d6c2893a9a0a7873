// Record layouts of the roster stores. Meal-plan records are owned by the meal-plan
// workspace; here they are only known to carry the auto-incremented key.

import type { RecordOf } from './fields';
import type {
  HOLIDAY_FIELDS,
  SCHEDULE_FIELDS,
  SCHEDULE_SNAPSHOT_FIELDS,
  SHIFT_RULE_FIELDS,
  TIMESHEET_SNAPSHOT_FIELDS,
  WORKER_FIELDS,
  WORKER_STATUSES,
} from './recordFields';

// The roster's records are described field by field in recordFields.ts; their types come from there.

export type WorkerStatus = (typeof WORKER_STATUSES)[number];

export type Worker = RecordOf<typeof WORKER_FIELDS>;

export type ShiftRule = RecordOf<typeof SHIFT_RULE_FIELDS>;

/** Day number (1 to 31) to the cell text of that day. */
export type ScheduleDays = Record<string, string>;

export type Schedule = RecordOf<typeof SCHEDULE_FIELDS>;

export type Holiday = RecordOf<typeof HOLIDAY_FIELDS>;

/** A frozen timesheet; its rows are whatever the timesheet computed at freezing time. */
export type TimesheetSnapshot = RecordOf<typeof TIMESHEET_SNAPSHOT_FIELDS>;

export interface ScheduleSnapshotData {
  /** Worker key to that worker's day map as shown at freezing. */
  schedules: Record<string, ScheduleDays>;
  workers: Worker[];
  holidays: Holiday[];
  instData: unknown;
  compositionDate?: string;
}

export type ScheduleSnapshot = RecordOf<typeof SCHEDULE_SNAPSHOT_FIELDS>;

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
