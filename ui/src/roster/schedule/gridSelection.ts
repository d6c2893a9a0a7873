// The month grid's selection and editor as a pure reducer: the selected block (an anchor and a focus cell),
// the cell being edited, and what keys, clicks and typed text do to them. The grid component keeps the state,
// runs the side effects (commits, clearing, the clipboard) and draws; the rules of movement live here.
//
//   const next = gridReducer(state, { type: 'move', dRow: 1, dDay: 0, extend: false }, shape);

export interface CellPos { row: number; day: number }

export interface Selection { anchor: CellPos; focus: CellPos }

/** The cell being edited, with the text the editor opens with; `typed` when a typed key opened it. */
export interface Editing { pos: CellPos; initial: string; typed: boolean }

export interface GridState { sel: Selection | null; editing: Editing | null }

export const EMPTY_GRID: GridState = { sel: null, editing: null };

/** What the reducer knows of the grid: its size, which cells take input, and their texts. */
export interface GridShape {
  rows: number;
  days: number;
  readOnly: boolean;
  editable: (p: CellPos) => boolean;
  text: (p: CellPos) => string;
}

/** A step of the selection: rows up or down, days left or right. */
export type Move = readonly [dRow: number, dDay: number];

export type GridAction =
  /** Arrows, Tab and Enter: `extend` keeps the anchor (Shift+arrows). */
  | { type: 'move'; dRow: number; dDay: number; extend: boolean }
  /** A click on a cell (Shift extends the block). */
  | { type: 'select'; pos: CellPos; extend: boolean }
  /** A cell chosen from outside (after a dialog): kept inside the grid. */
  | { type: 'request'; pos: CellPos }
  /** The grid takes the focus with nothing selected: the first cell. */
  | { type: 'focus' }
  /** Escape: the block shrinks to its focus cell. */
  | { type: 'collapse' }
  /** F2 or a double click opens the editor on the cell's text; typed text opens it with that text. */
  | { type: 'edit'; pos: CellPos; text?: string }
  /** The editor's text was committed; the selection moves on by `move`, if any. */
  | { type: 'commit'; move?: Move }
  /** Escape in the editor. */
  | { type: 'cancel' }
  /** The rows or the month changed: the selection stays inside the grid and the editor closes. */
  | { type: 'fit' };

/** Kept inside the grid's rows and days. */
export function clampPos(p: CellPos, shape: GridShape): CellPos {
  return { row: Math.max(0, Math.min(shape.rows - 1, p.row)), day: Math.max(1, Math.min(shape.days, p.day)) };
}

/** Up and down go to the nearest row that can take this day (or stay); left and right move day by day. */
export function moved(from: CellPos, [dRow, dDay]: Move, shape: GridShape): CellPos {
  if (dRow !== 0) {
    for (let r = from.row + dRow; r >= 0 && r < shape.rows; r += dRow) {
      if (shape.editable({ row: r, day: from.day })) return { row: r, day: from.day };
    }
    return from;
  }
  return clampPos({ row: from.row, day: from.day + dDay }, shape);
}

/** The selected block's bounds, rows and days inclusive. */
export function selectionBlock(sel: Selection | null): { top: number; bottom: number; left: number; right: number } | null {
  if (!sel) return null;
  return {
    top: Math.min(sel.anchor.row, sel.focus.row),
    bottom: Math.max(sel.anchor.row, sel.focus.row),
    left: Math.min(sel.anchor.day, sel.focus.day),
    right: Math.max(sel.anchor.day, sel.focus.day),
  };
}

const samePos = (a: CellPos, b: CellPos) => a.row === b.row && a.day === b.day;
const at = (p: CellPos): Selection => ({ anchor: p, focus: p });

/** The state after `action`; the same object when nothing changes, so the grid does not draw again. */
export function gridReducer(state: GridState, action: GridAction, shape: GridShape): GridState {
  const { sel, editing } = state;
  switch (action.type) {
    case 'move': {
      if (editing || !sel) return state;
      const focus = moved(sel.focus, [action.dRow, action.dDay], shape);
      return { sel: action.extend ? { anchor: sel.anchor, focus } : at(focus), editing };
    }
    case 'select':
      return { sel: action.extend && sel ? { anchor: sel.anchor, focus: action.pos } : at(action.pos), editing };
    case 'request':
      return { sel: at(clampPos(action.pos, shape)), editing };
    case 'focus':
      return sel || shape.rows === 0 ? state : { sel: at({ row: 0, day: 1 }), editing };
    case 'collapse':
      if (editing || !sel) return state;
      return samePos(sel.anchor, sel.focus) ? state : { sel: at(sel.focus), editing };
    case 'edit': {
      if (shape.readOnly || action.pos.row >= shape.rows || !shape.editable(action.pos)) return state;
      const typed = action.text !== undefined;
      return { sel, editing: { pos: action.pos, initial: typed ? action.text! : shape.text(action.pos), typed } };
    }
    case 'commit': {
      if (!editing) return state;
      const next = action.move ? moved(editing.pos, action.move, shape) : editing.pos;
      return { sel: at(next), editing: null };
    }
    case 'cancel':
      return editing ? { sel, editing: null } : state;
    case 'fit': {
      let fitted = sel;
      if (sel && shape.rows === 0) fitted = null;
      else if (sel) {
        const anchor = clampPos(sel.anchor, shape), focus = clampPos(sel.focus, shape);
        if (!samePos(anchor, sel.anchor) || !samePos(focus, sel.focus)) fitted = { anchor, focus };
      }
      return fitted === sel && !editing ? state : { sel: fitted, editing: null };
    }
  }
}

/** What a key pressed on the grid (not in the editor) does; `clear` for Delete and Backspace, null when the grid
 * leaves the key to the text input. F2 is an `edit` at the focus cell, filled in by the caller. */
export function keyAction(key: string, shift: boolean): GridAction | 'clear' | 'editFocus' | null {
  switch (key) {
    case 'ArrowUp': return { type: 'move', dRow: -1, dDay: 0, extend: shift };
    case 'ArrowDown': return { type: 'move', dRow: 1, dDay: 0, extend: shift };
    case 'ArrowLeft': return { type: 'move', dRow: 0, dDay: -1, extend: shift };
    case 'ArrowRight': return { type: 'move', dRow: 0, dDay: 1, extend: shift };
    case 'Tab': return { type: 'move', dRow: 0, dDay: shift ? -1 : 1, extend: false };
    case 'Enter': return { type: 'move', dRow: shift ? -1 : 1, dDay: 0, extend: false };
    case 'F2': return 'editFocus';
    case 'Delete':
    case 'Backspace': return 'clear';
    case 'Escape': return { type: 'collapse' };
    default: return null;
  }
}

/** The step an editor key commits with: Enter and Tab always, arrows only in an editor a typed key opened. */
export function editorMove(key: string, shift: boolean, typed: boolean): Move | null {
  if (key === 'Enter') return [shift ? -1 : 1, 0];
  if (key === 'Tab') return [0, shift ? -1 : 1];
  if (!typed) return null;
  const arrows: Record<string, Move> = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  return arrows[key] ?? null;
}
