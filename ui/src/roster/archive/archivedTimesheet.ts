// A frozen timesheet leaving the archive: its own stored rows in the archive's layout of the form 0504421, the
// current holidays of that month for the day tint, the institution profile and signers as the form takes them.
import { sbHolidays } from '../../data/db';
import type { TimesheetSnapshot } from '../../data/records';
import type { TimesheetRow } from '../../engine/rosterTypes';
import { xlsWorkbook } from '../../shell/documents/xlsWorkbook';
import { downloadBlob } from '../../shell/fileOutput';
import { showAlert } from '../../shell/ui/dialogs';
import { readFormProfile, readSigners } from '../timesheet/formSettings';
import { holidayDays } from '../timesheet/loadTimesheet';
import { archivedTimesheetFileName, timesheetWorksheet } from '../timesheet/timesheetForm';
import { snapshotDay } from './archiveGroups';

const num = (v: unknown) => {
  const n = typeof v === 'string' ? Number(v.replace(',', '.')) : Number(v);
  return Number.isFinite(n) ? n : 0;
};

/**
 * The version's rows as the form reads them. Versions frozen by earlier releases may hold numbers as text or
 * lack fields; such values are read where they can be and left empty where they cannot, never dropped.
 */
export function snapshotRows(snapshot: Pick<TimesheetSnapshot, 'data'>): TimesheetRow[] {
  const list = Array.isArray(snapshot.data) ? snapshot.data : [];
  return list.filter((r) => r && typeof r === 'object').map((r) => {
    const row = r as Record<string, unknown>;
    const days = row.dailyHours && typeof row.dailyHours === 'object' && !Array.isArray(row.dailyHours) ? row.dailyHours as Record<string, unknown> : {};
    return {
      workerId: num(row.workerId),
      name: String(row.name ?? ''),
      position: String(row.position ?? ''),
      group: String(row.group ?? ''),
      status: String(row.status ?? ''),
      dailyHours: Object.fromEntries(Object.entries(days).map(([d, v]) => [d, v === null || v === undefined ? '' : String(v)])),
      totalHours: num(row.totalHours),
      nightHours: num(row.nightHours),
      normHours: num(row.normHours),
      holidayHours: num(row.holidayHours),
      overtimeHours: num(row.overtimeHours),
    };
  });
}

export function archivedTimesheetSheet(snapshot: TimesheetSnapshot, holidays: ReadonlySet<number>) {
  const p = readFormProfile();
  const version = Number(snapshot.version) || 0;
  return timesheetWorksheet({
    year: Number(snapshot.year), month: Number(snapshot.month), rows: snapshotRows(snapshot), holidays, version,
    profile: p.profile, profileSaved: p.saved, signers: readSigners(), cellMode: true,
    today: snapshotDay(snapshot.createdAt), layout: 'archive', forFile: true,
  });
}

export async function downloadArchivedTimesheet(snapshot: TimesheetSnapshot): Promise<void> {
  try {
    const year = Number(snapshot.year);
    const month = Number(snapshot.month);
    const holidays = holidayDays(await sbHolidays.where({ year, month }));
    const blob = new Blob([xlsWorkbook(archivedTimesheetSheet(snapshot, holidays))], { type: 'application/vnd.ms-excel' });
    await downloadBlob(blob, archivedTimesheetFileName(year, month, Number(snapshot.version) || 0));
  } catch (err) {
    console.error('[archive] Архивный табель не выгружен:', err);
    await showAlert('Ошибка экспорта архива: ' + (err instanceof Error ? err.message : String(err)), { tone: 'error' });
  }
}
