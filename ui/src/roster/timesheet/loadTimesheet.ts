// A month's timesheet: the stores it reads (each read on its own, a failure logged and the rest still
// computed), the one engine call that turns them into rows, and the form documents made from the rows.
import { sbHolidays, sbSchedules, sbShiftRules, sbSnapshots } from '../../data/db';
import type { Holiday, Schedule, ShiftRule, TimesheetSnapshot, Worker } from '../../data/records';
import { computeTimesheet } from '../../data/roster/rules';
import { getDefaultWeeklyHours, storedDefaultWeeklyHours } from '../../data/roster/settings';
import { loadWorkers } from '../../data/roster/workers';
import type { TimesheetRow } from '../../engine/rosterTypes';
import { xlsWorkbook } from '../../shell/documents/xlsWorkbook';
import { worksheetHtml } from '../../shell/documents/worksheetHtml';
import { downloadBlob, printHtml } from '../../shell/fileOutput';
import { showAlert } from '../../shell/ui/dialogs';
import { isCellMode } from '../frame/cellMode';
import { readFormProfile, readSigners } from './formSettings';
import { timesheetWorksheet, type FormSigners } from './timesheetForm';

export interface TimesheetMonth {
  workers: Worker[];
  rules: ShiftRule[];
  schedules: Schedule[];
  holidays: Holiday[];
  snapshots: TimesheetSnapshot[];
}

const previous = (year: number, month: number) => (month === 1 ? { year: year - 1, month: 12 } : { year, month: month - 1 });

export async function loadTimesheetMonth(year: number, month: number): Promise<TimesheetMonth> {
  const logged = <T,>(store: string, p: Promise<T>, fallback: T) =>
    p.catch((err: unknown) => {
      console.error(`[timesheet] Не удалось загрузить «${store}»:`, err);
      return fallback;
    });
  const prev = previous(year, month);
  const [workers, rules, rows, prevRows, holidays, snapshots] = await Promise.all([
    logged('workers', loadWorkers(), [] as Worker[]),
    logged('shiftRules', sbShiftRules.toArray(), [] as ShiftRule[]),
    logged('schedules', sbSchedules.where({ year, month }), [] as Schedule[]),
    logged('schedules', sbSchedules.where(prev), [] as Schedule[]),
    logged('holidays', sbHolidays.where({ year, month }), [] as Holiday[]),
    logged('timesheetSnapshots', sbSnapshots.where({ year, month }), [] as TimesheetSnapshot[]),
  ]);
  snapshots.sort((a, b) => (Number(a.version) || 0) - (Number(b.version) || 0));
  return { workers, rules, schedules: [...rows, ...prevRows], holidays, snapshots };
}

/** The month's live rows: one engine call (rosterRulesReady must have settled). */
export function liveRows(year: number, month: number, data: TimesheetMonth): TimesheetRow[] {
  const stored = storedDefaultWeeklyHours();
  return computeTimesheet({
    year, month, workers: data.workers, shiftRules: data.rules, schedules: data.schedules, holidays: data.holidays,
    defaultWeeklyHours: stored ?? getDefaultWeeklyHours(),
  });
}

export const holidayDays = (holidays: readonly Holiday[]) => new Set(holidays.map((h) => Number(h.day)));

export function todayText(now = new Date()): string {
  return `${String(now.getDate()).padStart(2, '0')}.${String(now.getMonth() + 1).padStart(2, '0')}.${now.getFullYear()}`;
}

export interface FormRequest {
  year: number;
  month: number;
  rows: readonly TimesheetRow[];
  holidays: ReadonlySet<number>;
  version: number;
  signers?: FormSigners;
}

function sheetOf(req: FormRequest, forFile: boolean) {
  const p = readFormProfile();
  return timesheetWorksheet({
    ...req, profile: p.profile, profileSaved: p.saved, signers: req.signers ?? readSigners(), cellMode: isCellMode(), today: todayText(), forFile,
  });
}

export const formPreviewHtml = (req: FormRequest) => worksheetHtml(sheetOf(req, false));

export async function downloadForm(req: FormRequest, fileName: string): Promise<void> {
  try {
    const blob = new Blob([xlsWorkbook(sheetOf(req, true))], { type: 'application/vnd.ms-excel' });
    await downloadBlob(blob, fileName);
  } catch (err) {
    console.error(err);
    await showAlert('Ошибка при генерации документа: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
  }
}

export function printForm(req: FormRequest): void {
  try {
    printHtml(formPreviewHtml(req));
  } catch (err) {
    void showAlert('Ошибка при генерации документа: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
  }
}
