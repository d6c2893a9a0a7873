import { describe, expect, test } from 'vitest';
import type { Worker } from '../../data/records';
import type { GridWorker } from '../../engine/rosterTypes';
import { createRowCache, toGridView } from './gridView';

const DAYS = 3;
const person = (id: number, section: string, cells: string[], elsewhereIn?: string): GridWorker => ({
  workerId: id, workplaceGroup: section, baseSection: section, blocked: Array(DAYS).fill(null), cells,
  rows: [
    { section, attached: false, elsewhere: Array(DAYS).fill(null) },
    ...(elsewhereIn ? [{ section: elsewhereIn, attached: true, elsewhere: Array(DAYS).fill(null) }] : []),
  ],
});
const byId = new Map<number, Worker>([1, 2, 3].map((id) => [id, { id, name: `Осужденный ${id}` } as Worker]));

// The grid redraws a row only when its row object changes: a keystroke or the tour's filling of one person's
// days must leave every other row the same object, or each change repaints every row in view.
describe('toGridView', () => {
  test('one person changed: only that person\'s rows are new objects, in every section they appear in', () => {
    const cache = createRowCache();
    const before = [person(1, 'КОТЕЛЬНАЯ', ['1', '', '']), person(2, 'КОТЕЛЬНАЯ', ['', '', ''], 'БПК'), person(3, 'БПК', ['2', '', ''])];
    const first = toGridView(before, byId, cache);
    const changed = { ...before[1]!, cells: ['В', '', ''] };
    const second = toGridView([before[0]!, changed, before[2]!], byId, cache);

    const rowsOf = (view: typeof first, id: number) => view.rows.filter((r) => r.workerId === id);
    expect(rowsOf(second, 1)[0]).toBe(rowsOf(first, 1)[0]);
    expect(rowsOf(second, 3)[0]).toBe(rowsOf(first, 3)[0]);
    expect(rowsOf(second, 2).map((r) => r.section)).toEqual(['КОТЕЛЬНАЯ', 'БПК']);
    rowsOf(second, 2).forEach((row, i) => {
      expect(row).not.toBe(rowsOf(first, 2)[i]);
      expect(row.cells).toEqual(['В', '', '']);
    });
  });
});
