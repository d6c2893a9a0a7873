// Turns the engine's month grid into the rows the grid component draws. Rows keep their identity while their
// data is unchanged, so after a keystroke only the edited person's rows repaint.
import type { Worker } from '../../data/records';
import type { BlockedMark, ElsewhereDay, GridWorker } from '../../engine/rosterTypes';

/** Sections in the order the grid shows them. */
export const SECTIONS = ['ПИЩЕБЛОК', 'ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БПК', 'ПОДСОБНЫЙ РАБОЧИЙ', 'БЕСКОНВОЙНИК'] as const;

/** The objects a worker can be sent to. */
export const OBJECT_CHOICES = ['КОТЕЛЬНАЯ', 'ПИЩЕБЛОК', 'ХЛЕБОПЕКАРНЯ', 'БПК', 'БЕСКОНВОЙНИК'] as const;

export interface ViewRow {
  /** Unique among the grid's rows: the worker and the section. */
  key: string;
  workerId: number;
  worker: Worker;
  section: string;
  baseSection: string;
  /** normalizeWorkplace of the worker's workplace (may be outside the sections). */
  workplaceGroup: string;
  attached: boolean;
  /** Per day (index 0 = day 1): null when this row edits the day, else where the day is worked. */
  elsewhere: readonly (ElsewhereDay | null)[];
  /** Per day: the mark of a day the person is not active, else null. */
  blocked: readonly (BlockedMark | null)[];
  /** Per day: the shown text (stored with the buffer laid over). */
  cells: readonly string[];
}

export interface ViewSection { name: string; rows: ViewRow[] }

export interface GridView {
  sections: ViewSection[];
  /** All rows top to bottom, the order of the arrow keys. */
  rows: ViewRow[];
  /** The listed people in list order. */
  workers: GridWorker[];
}

export const isEditable = (row: ViewRow, day: number): boolean => row.blocked[day - 1] === null && row.elsewhere[day - 1] === null;

type RowCache = Map<string, { source: GridWorker; worker: Worker; row: ViewRow }>;

export function createRowCache(): RowCache {
  return new Map();
}

export function toGridView(workers: readonly GridWorker[], byId: ReadonlyMap<number, Worker>, cache: RowCache): GridView {
  const bySection = new Map<string, ViewRow[]>();
  const seen = new Set<string>();
  const listed: GridWorker[] = [];
  for (const gw of workers) {
    const worker = byId.get(gw.workerId);
    if (!worker) continue;
    listed.push(gw);
    gw.rows.forEach((r) => {
      const key = `${gw.workerId}:${r.section}`;
      seen.add(key);
      const cached = cache.get(key);
      let row: ViewRow;
      if (cached && cached.source === gw && cached.worker === worker) row = cached.row;
      else {
        row = {
          key, workerId: gw.workerId, worker, section: r.section, baseSection: gw.baseSection, workplaceGroup: gw.workplaceGroup,
          attached: r.attached, elsewhere: r.elsewhere, blocked: gw.blocked, cells: gw.cells,
        };
        cache.set(key, { source: gw, worker, row });
      }
      const list = bySection.get(r.section);
      if (list) list.push(row);
      else bySection.set(r.section, [row]);
    });
  }
  for (const key of [...cache.keys()]) if (!seen.has(key)) cache.delete(key);
  const order = [...SECTIONS, ...[...bySection.keys()].filter((s) => !(SECTIONS as readonly string[]).includes(s))];
  const sections = order.filter((s) => bySection.has(s)).map((name) => ({ name, rows: bySection.get(name)! }));
  return { sections, rows: sections.flatMap((s) => s.rows), workers: listed };
}
