// The schedule import's two steps: read and plan (nothing written), then, once the user confirmed, write the
// plan in one transaction: the re-activations and moved hire dates, and each person's received days merged over
// the stored row of the month. Either all of it is stored or none.
import { db, sbSchedules, sbWorkers } from '../../../data/db';
import type { ScheduleDays } from '../../../data/records';
import { isAllowedCellText, monthDayStates, normalizeDateToIso } from '../../../data/roster/rules';
import { userAction } from '../../../data/roster/userAction';
import { readWorkbook, type WorkbookTexts } from '../../workers/import/readWorkbook';
import { planScheduleImport, type PlanResult, type ScheduleImportPlan } from './planScheduleImport';

export const IMPORT_FAILED = 'Ошибка импорта графика из Excel!';

const SCHEDULE_TEXTS: WorkbookTexts = {
  tooLarge: 'График смен занимает меньше 30 МБ.',
  tooManyRows: 'это не похоже на график смен. Оставьте в файле только график и импортируйте его снова.',
};

export type PreparedImport = PlanResult & {
  /** The same file planned again with the clerk's picks for the rows awaiting a choice. */
  replan?: (choices: ReadonlyMap<number, number>) => ScheduleImportPlan;
};

/** Reads the file and plans the import against the register as it is now. Call after rosterRulesReady. */
export async function prepareScheduleImport(file: Blob | ArrayBuffer | Uint8Array, shown: { year: number; month: number }): Promise<PreparedImport> {
  const bytes = file instanceof Blob ? await file.arrayBuffer() : file;
  const sheets = await readWorkbook(bytes, SCHEDULE_TEXTS);
  const workers = await sbWorkers.toArray();
  const rules = { monthDayStates, normalizeDateToIso, isAllowedCellText };
  const result = planScheduleImport(sheets, workers, shown, rules);
  if (!result.ok) return result;
  const replan = (choices: ReadonlyMap<number, number>) => {
    const again = planScheduleImport(sheets, workers, shown, rules, choices);
    if (!again.ok) throw new Error(again.message);
    return again.plan;
  };
  return { ...result, replan };
}

export async function applyScheduleImport(plan: ScheduleImportPlan): Promise<void> {
  const { year, month } = plan;
  await userAction([db.workers, db.schedules], async () => {
    for (const change of plan.changes) {
      const patch: Record<string, unknown> = {};
      if (change.reactivate) Object.assign(patch, { isActive: true, status: 'Активен' });
      if (change.hireDate) patch.hireDate = change.hireDate.to;
      await sbWorkers.update(change.id, patch);
    }
    for (const [workerId, received] of plan.days) {
      const current = await sbSchedules.first({ year, month, workerId });
      const merged: ScheduleDays = { ...(current?.days ?? {}), ...received };
      if (current) await sbSchedules.update(current.id!, { days: merged });
      else await sbSchedules.add({ workerId, year, month, days: merged });
    }
  });
}
