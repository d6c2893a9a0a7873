import { describe, expect, it } from 'vitest';
import { EMPTY_BUFFER, applyEdits, dropEditsFrom, shownDays, withoutSaved } from './editBuffer';

describe('the schedule edit buffer', () => {
  it('changes only the edited person, and an emptied person leaves the buffer', () => {
    const a = applyEdits(EMPTY_BUFFER, [{ workerId: 1, day: 1, text: '1' }, { workerId: 2, day: 3, text: 'В' }]);
    const b = applyEdits(a, [{ workerId: 1, day: 2, text: '2' }]);
    expect(b.get(2)).toBe(a.get(2));
    expect(b.get(1)).toEqual({ 1: '1', 2: '2' });
    const c = applyEdits(b, [{ workerId: 2, day: 3, text: null }]);
    expect(c.has(2)).toBe(false);
    expect(c.size).toBe(1);
  });

  it('keeps the edits typed while a save ran and drops those that were saved', () => {
    const saving = applyEdits(EMPTY_BUFFER, [{ workerId: 1, day: 1, text: '1' }, { workerId: 1, day: 2, text: '2' }, { workerId: 2, day: 5, text: 'Б' }]);
    // Typed meanwhile: day 2 changed again, day 3 is new, person 3 is new.
    const now = applyEdits(saving, [{ workerId: 1, day: 2, text: 'В' }, { workerId: 1, day: 3, text: '1' }, { workerId: 3, day: 1, text: '3' }]);
    const left = withoutSaved(now, saving);
    expect(Object.fromEntries(left)).toEqual({ 1: { 2: 'В', 3: '1' }, 3: { 1: '3' } });
  });

  it('shows the stored days with the buffered ones laid over them', () => {
    expect(shownDays({ 1: '1', 2: '2' }, { 2: 'В', 4: 'Б' })).toEqual({ 1: '1', 2: 'В', 4: 'Б' });
    expect(shownDays(undefined, undefined)).toEqual({});
  });

  it('drops a person’s edits from a day on (after a transfer or a dismissal)', () => {
    const b = applyEdits(EMPTY_BUFFER, [{ workerId: 1, day: 19, text: '1' }, { workerId: 1, day: 20, text: '2' }, { workerId: 1, day: 21, text: 'В' }]);
    expect(dropEditsFrom(b, 1, 21).get(1)).toEqual({ 19: '1', 20: '2' });
    expect(dropEditsFrom(b, 1, 1).has(1)).toBe(false);
    expect(dropEditsFrom(b, 7, 1)).toBe(b);
  });
});
