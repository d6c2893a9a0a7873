// The schedule page's toolbar and version actions: saving by the button, switching the month, copying last
// month's schedule, freezing and deleting versions, and the schedule document. Each asks and tells the user
// what it does; the page passes in what it shows.
import type { Holiday, ScheduleDays, ScheduleSnapshot, Worker } from '../../data/records';
import { deleteScheduleSnapshot, freezeScheduleVersion, previousMonthEdits } from '../../data/roster/schedules';
import { getInstitutionProfile } from '../../shell/settings/officials';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import type { DocumentAction } from './document/ScheduleDocumentDialog';
import { holidayDaySet, snapshotDocumentInput, type ScheduleDocumentInput } from './document/scheduleDocument';
import { downloadScheduleDocument, printScheduleDocument } from './document/scheduleExport';
import type { EditBuffer } from './editBuffer';
import type { GridView } from './gridView';
import { fromStored } from './useScheduleEdits';

type Month = { year: number; month: number };

/** Each shown person's non-empty cells by day. */
function shownDays(view: GridView): Array<{ workerId: number; days: ScheduleDays }> {
  return view.workers.map((w) => {
    const days: ScheduleDays = {};
    w.cells.forEach((text, i) => { if (text) days[String(i + 1)] = text; });
    return { workerId: w.workerId, days };
  });
}

const listedWorkers = (view: GridView | null, workersById: ReadonlyMap<number, Worker>): Worker[] =>
  (view?.workers ?? []).map((w) => workersById.get(w.workerId)!).filter(Boolean);

export async function saveByButton(saveNow: () => Promise<void>): Promise<void> {
  try {
    await saveNow();
  } catch (err) {
    console.error('[schedule] Сохранение не удалось:', err);
    await showAlert(`Не удалось сохранить график: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
  }
}

/** Switching the month first saves what is pending, so no typed cell is lost on the way. */
export async function changeMonth(next: Month, pending: number, saveNow: () => Promise<void>, setPeriod: (p: Month) => void) {
  if (pending > 0) {
    try {
      await saveNow();
    } catch (err) {
      await showAlert(`Не удалось сохранить изменения перед сменой месяца: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
      return;
    }
  }
  setPeriod(next);
}

/** Last month's schedule of the people shown, into the edit buffer (asked first: it replaces the unsaved edits). */
export async function copyPreviousMonth(
  { year, month }: Month, view: GridView | null, workersById: ReadonlyMap<number, Worker>, setBuffer: (b: EditBuffer) => void,
) {
  const py = month === 1 ? year - 1 : year, pm = month === 1 ? 12 : month - 1;
  const edits = await previousMonthEdits(year, month, listedWorkers(view, workersById));
  if (edits === null) {
    await showAlert(`В базе данных нет сохраненного графика за прошлый месяц (${pm}.${py})!`);
    return;
  }
  if (!(await showConfirm(`Скопировать график смен за прошлый месяц (${pm}.${py}) для активных в этом месяце осужденных? Это перезапишет ваши несохраненные изменения.`, { confirmText: 'Скопировать' }))) return;
  setBuffer(fromStored(edits));
  await showAlert('График за прошлый месяц скопирован в буфер изменений! Не забудьте нажать "Сохранить изменения".');
}

/** The month as shown, frozen as the next version. */
export async function freezeShown(
  { year, month }: Month, title: string, compositionDate: string, view: GridView | null,
  workersById: ReadonlyMap<number, Worker>, holidays: Holiday[], reload: () => Promise<void>,
) {
  if (!view) return;
  const schedules: Record<string, ScheduleDays> = {};
  for (const { workerId, days } of shownDays(view)) schedules[String(workerId)] = days;
  const snap = await freezeScheduleVersion({
    year, month, title, compositionDate,
    schedules,
    workers: listedWorkers(view, workersById),
    holidays,
    instData: { institution: 'ФКУ СИЗО-X', ...(getInstitutionProfile() ?? {}) },
  });
  await reload();
  await showAlert(snap.version === 0
    ? '✅ Первичный график («нулёвка») сохранен в архив версий!'
    : `✅ Корректировочный график №${snap.version} сохранен в архив версий!`);
}

/** True when the version was deleted (after asking). */
export async function deleteSnapshot(snapshotId: number): Promise<boolean> {
  if (!(await showConfirm('Удалить выбранный снимок графика?', { confirmText: 'Удалить', danger: true }))) return false;
  await deleteScheduleSnapshot(snapshotId);
  return true;
}

/** The document of what is shown: the live grid with its unsaved edits, or the frozen version from its own data. */
export function documentInput(
  { year, month }: Month, date: string, snapshot: ScheduleSnapshot | null, view: GridView | null,
  workersById: ReadonlyMap<number, Worker>, holidays: Holiday[],
): ScheduleDocumentInput | null {
  if (snapshot) return { ...snapshotDocumentInput(snapshot, { currentHolidays: holidays }), compositionDate: date };
  if (!view) return null;
  return {
    year, month, version: null, compositionDate: date,
    people: shownDays(view).map(({ workerId, days }) => {
      const person = workersById.get(workerId);
      return { name: person?.name ?? '', workplace: person?.workplace, position: person?.position, days };
    }),
    holidays: holidayDaySet(holidays, year, month),
    profile: getInstitutionProfile(),
  };
}

export async function runDocument(action: DocumentAction, input: ScheduleDocumentInput | null) {
  if (!input) return;
  if (action === 'print') printScheduleDocument(input);
  else await downloadScheduleDocument(input);
}
