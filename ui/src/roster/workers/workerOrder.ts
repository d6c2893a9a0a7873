// The register's order: by work-object group (bakery, canteen, boiler house, auxiliary, bath and laundry,
// unescorted), then by name; and the split into the working list and the archive.
import type { Worker } from '../../data/records';

const FIXED_ORDER = ['ХЛЕБОПЕКАРНЯ', 'ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'ПОДСОБНЫЙ', 'БПК', 'БЕСКОНВОЙ'];
const collator = new Intl.Collator('ru');

/** The work-object group a workplace text belongs to, for ordering and the group headings. */
export function workplaceGroup(workplace: unknown): string {
  const t = String(workplace ?? '').toUpperCase().trim();
  if (!t) return 'ПРОЧИЕ';
  if (t.includes('ХЛЕБ')) return 'ХЛЕБОПЕКАРНЯ';
  if (t.includes('ПИЩ') || t.includes('СТОЛОВ')) return 'ПИЩЕБЛОК';
  if (t.includes('КОТЕЛ')) return 'КОТЕЛЬНАЯ';
  if (t.includes('ПОДСОБ') || t.includes('СВИН')) return 'ПОДСОБНЫЙ';
  if (t.includes('БПК') || t.includes('БАН') || t.includes('ПРАЧ')) return 'БПК';
  if (t.includes('БЕСКОНВ') || t.includes('ВНЕ')) return 'БЕСКОНВОЙ';
  return t;
}

export function compareGroups(a: string, b: string): number {
  const ia = FIXED_ORDER.indexOf(a), ib = FIXED_ORDER.indexOf(b);
  if (ia >= 0 && ib >= 0) return ia - ib;
  if (ia >= 0) return -1;
  if (ib >= 0) return 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

export function compareWorkers(a: Worker, b: Worker): number {
  return compareGroups(workplaceGroup(a.workplace), workplaceGroup(b.workplace)) || collator.compare(a.name ?? '', b.name ?? '');
}

export const isArchivedRecord = (w: Worker) => w.status === 'Уволен' || w.status === 'Переведен';

/** The workers in list order, grouped under their work-object group. */
export function groupedWorkers(workers: readonly Worker[]): Array<{ group: string; workers: Worker[] }> {
  const out: Array<{ group: string; workers: Worker[] }> = [];
  for (const w of [...workers].sort(compareWorkers)) {
    const group = workplaceGroup(w.workplace);
    const last = out[out.length - 1];
    if (last && last.group === group) last.workers.push(w);
    else out.push({ group, workers: [w] });
  }
  return out;
}
