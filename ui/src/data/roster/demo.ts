// The demo squad: ten made-up people with a month of shifts, to try the workspace. Demo records are recognised
// by their exact names AND their "Демо:" note, so a real person is never taken for one.

export const DEMO_WORKERS_NAMES: readonly string[] = [];

export interface SeedResult {
  success: true;
  count: number;
}

/**
 * Writes the ten demo people (updating those already present by name) and, with `withSchedules`, their shifts
 * for the chosen month and for the current month. With `animate` the progress callback gets (name, 1..10, 10)
 * after each person and the lists refresh between them.
 */
export async function seedDemoData(
  year?: number,
  month?: number,
  animate = false,
  onProgress?: (name: string, index: number, total: number) => void,
  withSchedules = true,
): Promise<SeedResult> {
  throw new Error(`seedDemoData: not built yet (${year}.${month} ${animate} ${!!onProgress} ${withSchedules})`);
}

/** Removes only what the demo created (with its schedule rows); returns how many people were removed. */
export async function clearDemoData(): Promise<number> {
  throw new Error('clearDemoData: not built yet');
}
