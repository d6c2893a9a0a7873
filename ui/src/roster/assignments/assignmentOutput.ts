// The month's data the orders are made from, and the four ways an order leaves the page: one day as an ".xls"
// file or a print, the whole month as a ZIP of day files or as one print.
import { sbHolidays, sbSchedules, sbShiftRules } from '../../data/db';
import type { Holiday, Schedule, ShiftRule, Worker } from '../../data/records';
import { loadWorkers } from '../../data/roster/workers';
import { xlsWorkbook } from '../../shell/documents/xlsWorkbook';
import { worksheetHtml, worksheetsHtml } from '../../shell/documents/worksheetHtml';
import type { Worksheet } from '../../shell/documents/worksheet';
import { downloadBlob, printHtml } from '../../shell/fileOutput';
import { getInstitutionProfile } from '../../shell/settings/officials';
import { isCellMode } from '../frame/cellMode';
import { daysInMonth } from '../frame/sharedMonth';
import { readFormProfile } from '../timesheet/formSettings';
import { groupDay, monthActivity, peopleOutOnDay, type ActiveOnDay, type DaysByWorker } from './dayRoster';
import { dayFileName, dayWorksheet, monthArchiveName, monthEntryName, type DayProfile } from './dayDocument';
import { compositionDateForDay, isoDay, signersForDay, type AssignmentSigners } from './signers';

export interface AssignmentsMonth {
  year: number;
  month: number;
  workers: Worker[];
  rules: ShiftRule[];
  days: DaysByWorker;
  holidays: ReadonlySet<number>;
}

/** A person's day cells of the month; several rows of one person (an old duplicate) fill each other's gaps. */
export function daysByWorker(rows: readonly Schedule[]): DaysByWorker {
  const map = new Map<number, Record<string, string>>();
  for (const row of rows) {
    const into = map.get(row.workerId) ?? {};
    for (const [day, text] of Object.entries(row.days ?? {})) {
      if (typeof text === 'string' && text.trim() && !(day in into && into[day]!.trim())) into[day] = text;
    }
    map.set(row.workerId, into);
  }
  return map;
}

/** Reads each store on its own: a failure is logged and the rest still loads. */
export async function loadAssignmentsMonth(year: number, month: number): Promise<AssignmentsMonth> {
  const logged = <T,>(store: string, p: Promise<T>, fallback: T) =>
    p.catch((err: unknown) => {
      console.error(`[assignments] Не удалось загрузить «${store}»:`, err);
      return fallback;
    });
  const [workers, rules, rows, holidays] = await Promise.all([
    logged('workers', loadWorkers(), [] as Worker[]),
    logged('shiftRules', sbShiftRules.toArray(), [] as ShiftRule[]),
    logged('schedules', sbSchedules.where({ year, month }), [] as Schedule[]),
    logged('holidays', sbHolidays.where({ year, month }), [] as Holiday[]),
  ]);
  return {
    year, month, workers, rules, days: daysByWorker(rows),
    holidays: new Set(holidays.filter((h) => h.isHoliday !== false).map((h) => Number(h.day))),
  };
}

/** The institution as the roster's forms print it; the boss's rank is the one field the timesheet does not print. */
export function dayProfile(): DayProfile {
  const { profile } = readFormProfile();
  const rank = getInstitutionProfile()?.bossRank;
  return { ...profile, bossRank: typeof rank === 'string' && rank.trim() ? rank.trim() : 'полковник внутренней службы' };
}

export interface DayOptions {
  signers: AssignmentSigners;
  compositionDate: string;
}

export function daySheet(data: AssignmentsMonth, day: number, options: DayOptions, active?: ActiveOnDay): Worksheet {
  const people = peopleOutOnDay(data.workers, data.days, data.year, data.month, day, active);
  return dayWorksheet({
    year: data.year, month: data.month, day,
    sections: groupDay(people, data.rules, data.year, data.month, day),
    signers: options.signers, compositionDate: options.compositionDate, profile: dayProfile(), cellMode: isCellMode(),
  });
}

const PRINT_ZOOM = 0.85;
/** The preview shows the order at the printed scale, so its lines break where the paper's do. */
export const dayPreviewHtml = (sheet: Worksheet) => worksheetHtml(sheet, { zoom: PRINT_ZOOM });

export async function downloadDay(data: AssignmentsMonth, day: number, options: DayOptions): Promise<void> {
  const blob = new Blob([xlsWorkbook(daySheet(data, day, options))], { type: 'application/vnd.ms-excel' });
  await downloadBlob(blob, dayFileName(data.year, data.month, day));
}

export function printDay(data: AssignmentsMonth, day: number, options: DayOptions): void {
  printHtml(worksheetHtml(daySheet(data, day, options), { title: 'Печать Разнарядки', zoom: PRINT_ZOOM }));
}

/** Every day of the month with someone out, each with that day's own signers and composition date. */
export function monthSheets(data: AssignmentsMonth): { day: number; sheet: Worksheet }[] {
  const active = monthActivity(data.workers, data.year, data.month);
  return daysWithOrders(data, active).map((day) => {
    const options = { signers: signersForDay(isoDay(data.year, data.month, day)), compositionDate: compositionDateForDay(data.year, data.month, day) };
    return { day, sheet: daySheet(data, day, options, active) };
  });
}

/** The days of the month on which someone is out, each of which has its day order. */
export function daysWithOrders(data: AssignmentsMonth, active = monthActivity(data.workers, data.year, data.month)): number[] {
  const days: number[] = [];
  for (let day = 1; day <= daysInMonth(data.year, data.month); day++) {
    if (peopleOutOnDay(data.workers, data.days, data.year, data.month, day, active).length > 0) days.push(day);
  }
  return days;
}

/** Said instead of writing an empty archive or printing blank pages. */
export const NO_ORDERS_IN_MONTH = 'В этом месяце нет ни одного дня, в который кто-либо выводится на работу: разнарядок нет, сохранять и печатать нечего.';

/** Tells how many of the month's day files are written. */
export type MonthProgress = (done: number, total: number) => void;

/**
 * One ".xls" per day with someone out. The ZIP library is loaded on first use, like the other file writers; the
 * page gets control back after each day, so it can show the progress of a long month.
 */
export async function monthArchive(data: AssignmentsMonth, onProgress?: MonthProgress): Promise<Uint8Array> {
  const { zipSync } = await import('fflate');
  const sheets = monthSheets(data);
  const files: Record<string, Uint8Array> = {};
  for (const [i, { day, sheet }] of sheets.entries()) {
    files[monthEntryName(data.year, data.month, day)] = xlsWorkbook(sheet);
    onProgress?.(i + 1, sheets.length);
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
  return zipSync(files, { level: 6 });
}

export async function downloadMonth(data: AssignmentsMonth, onProgress?: MonthProgress): Promise<void> {
  const blob = new Blob([(await monthArchive(data, onProgress)) as Uint8Array<ArrayBuffer>], { type: 'application/zip' });
  await downloadBlob(blob, monthArchiveName(data.year, data.month));
}

export function printMonth(data: AssignmentsMonth): void {
  printHtml(worksheetsHtml(monthSheets(data).map((s) => s.sheet), { title: 'Печать Разнарядок Месяц', zoom: PRINT_ZOOM }));
}
