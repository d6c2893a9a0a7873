import { describe, expect, it } from 'vitest';
import {
  EMPTY_GRID,
  editorMove,
  gridReducer,
  keyAction,
  selectionBlock,
  type CellPos,
  type GridAction,
  type GridShape,
  type GridState,
} from './gridSelection';

// Four rows of five days; "." is a cell that takes no input (a day off the register, another object).
const GRID = [
  'ab.de',
  '.bcde',
  'abcde',
  '..cde',
];
const shapeOf = (grid: string[], readOnly = false): GridShape => ({
  rows: grid.length,
  days: grid[0]?.length ?? 5,
  readOnly,
  editable: (p) => (grid[p.row]?.[p.day - 1] ?? '.') !== '.',
  text: (p) => grid[p.row]?.[p.day - 1] ?? '',
});
const SHAPE = shapeOf(GRID);

const pos = (row: number, day: number): CellPos => ({ row, day });
const cell = (row: number, day: number): GridState => ({ sel: { anchor: pos(row, day), focus: pos(row, day) }, editing: null });
const block = (anchor: CellPos, focus: CellPos): GridState => ({ sel: { anchor, focus }, editing: null });
const key = (name: string, shift = false): GridAction => {
  const action = keyAction(name, shift);
  if (!action || typeof action === 'string') throw new Error(`${name} is not a selection key`);
  return action;
};

describe('gridReducer: keys on the grid', () => {
  it.each<[string, GridState, GridAction, GridState]>([
    ['Down skips a row that cannot take the day', cell(0, 1), key('ArrowDown'), cell(2, 1)],
    ['Down stays when no row below takes the day', cell(2, 1), key('ArrowDown'), cell(2, 1)],
    ['Down stays on the last row', cell(3, 4), key('ArrowDown'), cell(3, 4)],
    ['Up skips a row that cannot take the day', cell(2, 1), key('ArrowUp'), cell(0, 1)],
    ['Up stays on the first row', cell(0, 2), key('ArrowUp'), cell(0, 2)],
    ['Right stops at the last day', cell(1, 5), key('ArrowRight'), cell(1, 5)],
    ['Left stops at the first day', cell(2, 1), key('ArrowLeft'), cell(2, 1)],
    ['Right moves onto any day of the row', cell(0, 2), key('ArrowRight'), cell(0, 3)],
    ['Shift+Down extends the block from its anchor', cell(0, 2), key('ArrowDown', true), block(pos(0, 2), pos(1, 2))],
    ['Shift+Left extends it further', block(pos(0, 2), pos(1, 2)), key('ArrowLeft', true), block(pos(0, 2), pos(1, 1))],
    ['a plain arrow ends the block', block(pos(0, 2), pos(1, 2)), key('ArrowRight'), cell(1, 3)],
    ['Tab moves right', cell(2, 2), key('Tab'), cell(2, 3)],
    ['Shift+Tab moves left, never extending', block(pos(0, 2), pos(2, 2)), key('Tab', true), cell(2, 1)],
    ['Enter moves down', cell(0, 2), key('Enter'), cell(1, 2)],
    ['Shift+Enter moves up', cell(2, 1), key('Enter', true), cell(0, 1)],
    ['Escape shrinks the block to its focus', block(pos(0, 2), pos(2, 4)), key('Escape'), cell(2, 4)],
  ])('%s', (_name, before, action, after) => {
    expect(gridReducer(before, action, SHAPE)).toEqual(after);
  });

  it.each<[string, GridState, GridAction]>([
    ['an arrow with nothing selected', EMPTY_GRID, key('ArrowDown')],
    ['an arrow while a cell is edited', { ...cell(0, 1), editing: { pos: pos(0, 1), initial: 'a', typed: false } }, key('ArrowDown')],
    ['Escape on a single cell', cell(1, 2), key('Escape')],
  ])('leaves the state as it is: %s', (_name, before, action) => {
    expect(gridReducer(before, action, SHAPE)).toBe(before);
  });

  it.each([
    ['Delete', 'clear'],
    ['Backspace', 'clear'],
    ['F2', 'editFocus'],
    ['а', null],
  ])('%s on the grid is %s', (name, expected) => {
    expect(keyAction(name, false)).toBe(expected);
  });
});

describe('gridReducer: the editor', () => {
  const editing = (row: number, day: number, initial: string, typed: boolean): GridState => ({
    ...cell(row, day),
    editing: { pos: pos(row, day), initial, typed },
  });

  it.each<[string, GridState, GridAction, GridShape, GridState]>([
    ['F2 opens the cell with its text', cell(2, 3), { type: 'edit', pos: pos(2, 3) }, SHAPE, editing(2, 3, 'c', false)],
    ['a typed key opens it with that key', cell(2, 3), { type: 'edit', pos: pos(2, 3), text: '2' }, SHAPE, editing(2, 3, '2', true)],
    ['Enter commits and moves down to a row that takes the day', editing(0, 1, 'a', false), { type: 'commit', move: [1, 0] }, SHAPE, cell(2, 1)],
    ['Tab commits and moves right', editing(0, 4, 'd', true), { type: 'commit', move: [0, 1] }, SHAPE, cell(0, 5)],
    ['leaving the cell commits and stays', editing(1, 2, 'b', false), { type: 'commit' }, SHAPE, cell(1, 2)],
    ['Escape closes the editor and keeps the selection', editing(1, 2, 'b', true), { type: 'cancel' }, SHAPE, cell(1, 2)],
  ])('%s', (_name, before, action, shape, after) => {
    expect(gridReducer(before, action, shape)).toEqual(after);
  });

  it.each<[string, GridState, GridAction, GridShape]>([
    ['a cell that takes no input', cell(0, 3), { type: 'edit', pos: pos(0, 3) }, SHAPE],
    ['a read-only month', cell(2, 3), { type: 'edit', pos: pos(2, 3), text: '1' }, shapeOf(GRID, true)],
    ['a commit with no editor open (the blur after a click already committed)', cell(1, 2), { type: 'commit', move: [1, 0] }, SHAPE],
    ['Escape with no editor open', cell(1, 2), { type: 'cancel' }, SHAPE],
  ])('opens or closes nothing: %s', (_name, before, action, shape) => {
    expect(gridReducer(before, action, shape)).toBe(before);
  });

  it.each<[string, boolean, boolean, [number, number] | null]>([
    ['Enter', false, false, [1, 0]],
    ['Enter', true, false, [-1, 0]],
    ['Tab', false, false, [0, 1]],
    ['Tab', true, true, [0, -1]],
    ['ArrowDown', false, true, [1, 0]],
    ['ArrowLeft', false, true, [0, -1]],
    // Editing an existing text, the arrows move the caret.
    ['ArrowDown', false, false, null],
    ['Escape', false, true, null],
  ])('editor key %s (Shift %s, typed %s) commits with %j', (name, shift, typed, expected) => {
    expect(editorMove(name, shift, typed)).toEqual(expected);
  });
});

describe('gridReducer: clicks, focus and changes of the grid', () => {
  it.each<[string, GridState, GridAction, GridShape, GridState]>([
    ['a click selects the cell', block(pos(0, 1), pos(2, 2)), { type: 'select', pos: pos(3, 4), extend: false }, SHAPE, cell(3, 4)],
    ['Shift+click extends from the anchor', cell(0, 1), { type: 'select', pos: pos(3, 4), extend: true }, SHAPE, block(pos(0, 1), pos(3, 4))],
    ['Shift+click with nothing selected selects the cell', EMPTY_GRID, { type: 'select', pos: pos(1, 2), extend: true }, SHAPE, cell(1, 2)],
    ['the focus with nothing selected selects the first cell', EMPTY_GRID, { type: 'focus' }, SHAPE, cell(0, 1)],
    ['a cell asked for from outside is kept in the grid', cell(0, 1), { type: 'request', pos: pos(9, 31) }, SHAPE, cell(3, 5)],
    ['fewer rows and days pull the block in', block(pos(1, 2), pos(3, 5)), { type: 'fit' }, shapeOf(['abc', 'abc']), block(pos(1, 2), pos(1, 3))],
    ['no rows left: nothing selected', cell(2, 2), { type: 'fit' }, shapeOf([]), EMPTY_GRID],
    ['the editor closes when the grid changes', { ...cell(1, 2), editing: { pos: pos(1, 2), initial: 'b', typed: true } }, { type: 'fit' }, SHAPE, cell(1, 2)],
  ])('%s', (_name, before, action, shape, after) => {
    expect(gridReducer(before, action, shape)).toEqual(after);
  });

  it.each<[string, GridState, GridAction, GridShape]>([
    ['the focus keeps a selection a click made just before', cell(2, 3), { type: 'focus' }, SHAPE],
    ['the focus on an empty grid', EMPTY_GRID, { type: 'focus' }, shapeOf([])],
    ['a change that leaves the block inside', block(pos(0, 1), pos(3, 5)), { type: 'fit' }, SHAPE],
  ])('leaves the state as it is: %s', (_name, before, action, shape) => {
    expect(gridReducer(before, action, shape)).toBe(before);
  });

  it('gives the block its bounds whichever corner the anchor is', () => {
    expect(selectionBlock({ anchor: pos(3, 5), focus: pos(1, 2) })).toEqual({ top: 1, bottom: 3, left: 2, right: 5 });
    expect(selectionBlock(null)).toBeNull();
  });
});
