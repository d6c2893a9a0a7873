// Import of people from a spreadsheet (.xlsx, .xls): header search, column rules, section rows, duplicates.
// Pure planning (planImport) is separate from reading the file and from writing, so every rule is testable on
// rows alone; the closing alert's text is part of the answer.

import type { Worker } from '../../../data/records';

/** A sheet as rows of cells (text, number, boolean or empty), the way the spreadsheet reader gives it. */
export interface SheetRows {
  name: string;
  rows: unknown[][];
}

export interface ImportPlan {
  /** The records to add, in file order. */
  records: Worker[];
  /** Names skipped because an active person of that name exists. */
  duplicates: string[];
  /** Rows taken as section headings ("ПИЩЕБЛОК"), by their text, so a lone name is never dropped unseen. */
  sections: string[];
  /** The closing alert. */
  message: string;
  /** False when no sheet had the name and post columns. */
  headerFound: boolean;
}

export function planImport(sheets: readonly SheetRows[], existing: readonly Worker[], defaultWeeklyHours: number): ImportPlan {
  throw new Error(`planImport: not built yet (${sheets.length}, ${existing.length}, ${defaultWeeklyHours})`);
}

/** Reads the workbook's bytes into sheets of rows. Throws a Russian message for a file it cannot read. */
export async function readWorkbook(bytes: ArrayBuffer | Uint8Array): Promise<SheetRows[]> {
  throw new Error(`readWorkbook: not built yet (${bytes.byteLength})`);
}

/**
 * The button "Импорт Excel": reads the file, plans, adds every record in one write, and answers the alert text
 * (also for a failure, "Сбой импорта! …"; nothing is half written).
 */
export async function importWorkersFile(file: Blob): Promise<{ added: number; message: string }> {
  throw new Error(`importWorkersFile: not built yet (${file.size})`);
}
