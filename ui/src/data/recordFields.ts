// The fields of each roster store, once. The record types (records.ts), the checks and conversions of every write
// (validation.ts), the server mapping (roster/sync/cloudRecords.ts), the card form's values and the spreadsheet
// import of people all read these tables. A new field of a person goes into WORKER_FIELDS, then onto the card form
// and wherever it is shown; `local(...)` keeps it off the server.
//
// The order is the order of the checks (the first refused field is the one named) and of the import's header
// rules: "Начало срока" and "Конец срока" contain "СРОК" too, so the sentence's start and end come before it.
import {
  bool,
  dayCells,
  hours,
  imported,
  integer,
  intRange,
  list,
  local,
  nonEmptyText,
  nonNegativeInt,
  object,
  onCard,
  oneOf,
  rangeOnWriteOnly,
  recordKey,
  required,
  text,
  type Fields,
} from './fields';
import type { ScheduleSnapshotData } from './records';
import type { RosterStoreName } from './schema';

/** The plausible birth years and weekly norms of the squad; outside them a value is a typing or file error. */
export const BIRTH_YEAR_RANGE = { min: 1900, max: 2100 } as const;
export const WEEKLY_HOURS_RANGE = { min: 1, max: 168 } as const;

export const WORKER_STATUSES = ['Активен', 'Переведен', 'Уволен'] as const;

export const WORKER_FIELDS = {
  /** Full name, surname first. */
  name: imported(onCard(required(nonEmptyText()), ''), { contains: ['ФИО', 'Ф.И.О', 'ФАМИЛИЯ', 'Ф. И. О.'], column: 1 }),
  /** "1" on records made by a transfer, an import, the demo data or a server pull. */
  group: local(text()),
  position: imported(onCard(text()), { contains: ['ДОЛЖНОСТЬ', 'ПРОФЕССИЯ'], column: 8, empty: 'Рабочий' }),
  /** On an import, an empty cell takes the section heading above the row. */
  workplace: imported(onCard(text()), {
    contains: ['МЕСТО', 'ЦЕХ', 'ПОДРАЗДЕЛЕНИЕ', 'УЧАСТОК', 'АББРЕВИАТУРА', 'ОБЪЕКТ'], equals: ['ГРУППА'], column: 2,
    empty: { section: true },
  }),
  crimeArticle: imported(onCard(text()), { contains: ['СТАТЬЯ', 'СТ.', 'УК'], column: 3 }),
  /** Sentence fields are free text; imported records may hold anything there. */
  termStart: imported(onCard(text()), { contains: ['НАЧАЛО'], column: 5 }),
  termEnd: imported(onCard(text()), { contains: ['КОНЕЦ', 'ОКОНЧАНИЕ'], column: 6 }),
  term: imported(onCard(text()), { contains: ['СРОК'], column: 4 }),
  /** Preventive-register category, "не состоит" by default. */
  category: imported(onCard(text()), { contains: ['ПРОФУЧЕТ', 'КАТЕГОРИЯ', 'УЧЕТ'], column: 7, empty: 'не состоит' }),
  /** Cell or squad number, "хо" by default. */
  cellNumber: imported(onCard(text()), { contains: ['КАМЕР', 'КАМ.', 'ОТРЯД'], equals: ['№ КАМЕРЫ'], column: 9, empty: 'хо' }),
  /** "YYYY-MM-DD"; drives the monthly norm. */
  hireDate: onCard(text(), ''),
  /** Empty when not dismissed. */
  fireDate: onCard(text(), ''),
  transferDate: onCard(text(), ''),
  newPosition: onCard(text()),
  newWorkplace: onCard(text()),
  /** Stays local. Demo records carry a note beginning "Демо:". */
  notes: local(onCard(text())),
  /** Stays local; demo records only. */
  shiftCode: local(text()),
  status: onCard(oneOf(WORKER_STATUSES, { blank: true }), 'Активен'),
  isActive: bool(),
  /** A birth year from a number, a date or a text holding one (see the import). */
  birthYear: imported(onCard(rangeOnWriteOnly(intRange(BIRTH_YEAR_RANGE.min, BIRTH_YEAR_RANGE.max))), {
    contains: ['ГОД', 'РОЖДЕНИЯ', 'Г.Р.'], column: 10,
  }),
  /** Weekly norm: 40, 36, 35 or 24. */
  weeklyHours: onCard(rangeOnWriteOnly(intRange(WEEKLY_HOURS_RANGE.min, WEEKLY_HOURS_RANGE.max))),
  /** Stays local; only read for ordering by the guided tour. */
  orderIndex: local(integer()),
  /** On a record created by a transfer or a re-hire: the earlier record. */
  transferredFromId: onCard(recordKey()),
  /** On a transferred record: the record created for the new post. */
  transferredToId: recordKey(),
} as const satisfies Fields;

export const SHIFT_RULE_FIELDS = {
  /** Typed into schedule cells; compared trimmed and upper-cased. */
  code: required(nonEmptyText()),
  /** A description containing "пятиднев" marks a five-day-week shift. */
  description: text(),
  totalHours: required(hours()),
  nightHours: hours(),
  weekendHours: hours(),
  /** "HH:MM"; may be absent or empty. */
  startTime: text(),
  endTime: text(),
  lunchStart: text(),
  lunchEnd: text(),
  /** A day with this code lowers the worker's monthly norm; stays local. */
  subtractFromNorm: local(bool()),
} as const satisfies Fields;

export const SCHEDULE_FIELDS = {
  workerId: required(recordKey()),
  year: required(integer()),
  /** 1 to 12. */
  month: required(intRange(1, 12)),
  /** Day number (1 to 31) to the cell text of that day. */
  days: required(dayCells()),
} as const satisfies Fields;

export const HOLIDAY_FIELDS = {
  year: required(integer()),
  month: required(intRange(1, 12)),
  day: required(intRange(1, 31)),
  isHoliday: bool(),
  /** Marked by hand in the schedule grid: kept when the year is reloaded from the calendar; stays local. */
  manual: local(bool()),
} as const satisfies Fields;

const SNAPSHOT_FIELDS = {
  year: required(integer()),
  month: required(intRange(1, 12)),
  /** 0 for the first version of a period, then 1, 2, … */
  version: required(nonNegativeInt()),
  name: required(text({ coerce: false })),
  /** ISO 8601 instant of freezing. */
  createdAt: required(text({ coerce: false })),
} as const satisfies Fields;

export const TIMESHEET_SNAPSHOT_FIELDS = {
  ...SNAPSHOT_FIELDS,
  /** The rows as the timesheet computed them at freezing time. */
  data: required(list()),
} as const satisfies Fields;

export const SCHEDULE_SNAPSHOT_FIELDS = {
  ...SNAPSHOT_FIELDS,
  data: required(object<ScheduleSnapshotData>()),
} as const satisfies Fields;

export const ROSTER_FIELDS: Readonly<Record<RosterStoreName, Fields>> = {
  workers: WORKER_FIELDS,
  shiftRules: SHIFT_RULE_FIELDS,
  schedules: SCHEDULE_FIELDS,
  holidays: HOLIDAY_FIELDS,
  timesheetSnapshots: TIMESHEET_SNAPSHOT_FIELDS,
  scheduleSnapshots: SCHEDULE_SNAPSHOT_FIELDS,
};

/** The table of a store, or undefined for a store whose records are not described here (the meal plan's). */
export const fieldsOf = (store: string): Fields | undefined =>
  Object.hasOwn(ROSTER_FIELDS, store) ? ROSTER_FIELDS[store as RosterStoreName] : undefined;
