// The button "Импорт Excel": read the file, plan, add every person in one write, and answer the alert's text.
// A failure anywhere adds nobody and says why.

import { sbWorkers } from '../../../data/db';
import { getDefaultWeeklyHours } from '../../../data/roster/settings';
import { importFailureMessage } from './messages';
import { planImport, type ImportPlan } from './planImport';
import { readWorkbook } from './readWorkbook';

export interface ImportOutcome {
  added: number;
  /** The alert to show, as it stands. */
  message: string;
  plan?: ImportPlan;
}

export async function importWorkersFile(file: Blob | ArrayBuffer | Uint8Array): Promise<ImportOutcome> {
  try {
    const bytes = file instanceof Blob ? await file.arrayBuffer() : file;
    const sheets = await readWorkbook(bytes);
    const existing = await sbWorkers.toArray();
    const plan = planImport(sheets, existing, getDefaultWeeklyHours());
    // One bulk write: all people or none; it announces the change to the open lists once, after it committed.
    if (plan.records.length > 0) await sbWorkers.bulkAdd(plan.records);
    return { added: plan.records.length, message: plan.message, plan };
  } catch (err) {
    return { added: 0, message: importFailureMessage(err) };
  }
}
