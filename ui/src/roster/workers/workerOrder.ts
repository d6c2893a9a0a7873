// The register's order: by work-object group (bakery, canteen, boiler house, auxiliary, bath and laundry,
// unescorted; the group of a workplace is the engine's rule), then by name; and the split into the working list
// and the archive. Call after rosterRulesReady.
import type { Worker } from '../../data/records';
import { workplaceGroup } from '../../data/roster/rules';
import { compareNames } from '../../shell/russianOrder';

const FIXED_ORDER = ['ХЛЕБОПЕКАРНЯ', 'ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'ПОДСОБНЫЙ', 'БПК', 'БЕСКОНВОЙ'];

export function compareGroups(a: string, b: string): number {
  const ia = FIXED_ORDER.indexOf(a), ib = FIXED_ORDER.indexOf(b);
  if (ia >= 0 && ib >= 0) return ia - ib;
  if (ia >= 0) return -1;
  if (ib >= 0) return 1;
  return compareNames(a, b);
}

export function compareWorkers(a: Worker, b: Worker): number {
  return compareGroups(workplaceGroup(a.workplace), workplaceGroup(b.workplace)) || compareNames(a.name ?? '', b.name ?? '');
}

export const isArchivedRecord = (w: Worker) => w.status === 'Уволен' || w.status === 'Переведен';

/** The workers in list order, grouped under their work-object group. */
export function groupedWorkers(workers: readonly Worker[]): Array<{ group: string; workers: Worker[] }> {
  const out: Array<{ group: string; workers: Worker[] }> = [];
  // Each workplace's group asked once, not at every comparison: sorting ten thousand people otherwise asks the
  // engine some three hundred thousand times.
  const keyed = workers.map((w) => ({ w, group: workplaceGroup(w.workplace) }));
  keyed.sort((a, b) => compareGroups(a.group, b.group) || compareNames(a.w.name ?? '', b.w.name ?? ''));
  for (const { w, group } of keyed) {
    const last = out[out.length - 1];
    if (last && last.group === group) last.workers.push(w);
    else out.push({ group, workers: [w] });
  }
  return out;
}
