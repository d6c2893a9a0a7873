// The month grid. It works like the spreadsheet the clerk kept before: one cell is selected, arrow keys, Tab
// and Enter move, typing replaces the cell, F2 or a double click edits it, Shift+arrows select a block that
// Ctrl+C copies, and a tab-separated block copied from LibreOffice or Excel pastes from the selected cell.
// Cells are plain table cells; only the cell being edited holds an input, and rows repaint only when their own
// data changes, so a month of 200 people stays quick.
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { MoreHorizontal, ClipboardPaste, Eraser } from 'lucide-react';
import type { ScheduleDays } from '../../data/records';
import { isEditable, type ViewRow, type ViewSection } from './gridView';
import { BLOCKED_LOOK, WEEKDAY_SHORT, codeClasses, holidayHeaderTitle, weekdayOf } from './cellLook';
import { CELL_MAX_LENGTH, parseClipboardBlock, toClipboardBlock } from './clipboardBlock';
import {
  EMPTY_GRID, editorMove, gridReducer, keyAction, selectionBlock,
  type CellPos, type Editing, type GridAction, type GridShape, type GridState, type Move,
} from './gridSelection';

export type { CellPos } from './gridSelection';

export interface ScheduleGridProps {
  year: number;
  month: number;
  days: number;
  sections: readonly ViewSection[];
  /** The buffered (unsaved) edits by worker, to mark their cells. */
  buffered: ReadonlyMap<number, Readonly<ScheduleDays>>;
  holidays: ReadonlySet<number>;
  readOnly: boolean;
  /** The id of the first cell of this worker gets the tour's target id. */
  tourWorkerId?: number;
  onToggleHoliday: (day: number) => void;
  /** A text committed into a cell (typed or picked). */
  onCommit: (row: ViewRow, day: number, text: string) => void;
  /** The editor's text as it is being typed, before Enter, Tab or leaving the cell commits it. */
  onDraft: (row: ViewRow, day: number, text: string) => void;
  /** Escape in the editor: what the typing put into the buffer goes again. */
  onDraftCancel: (row: ViewRow, day: number) => void;
  /** A block pasted with its top-left cell at `at`. */
  onPaste: (at: CellPos, block: string[][]) => void;
  /** Delete: the selected cells lose their buffered edits. */
  onClear: (cells: Array<{ row: ViewRow; day: number }>) => void;
  onRowMenu: (row: ViewRow, anchor: DOMRect) => void;
  onSectionPaste: (section: string) => void;
  onSectionClear: (section: string) => void;
  onActiveChange: (active: { row: ViewRow; day: number } | null) => void;
  /** Set from outside to move the selection (after a dialog), or null. */
  focusRequest?: CellPos | null;
}

/** Widest name column and day column; in a narrow window both give way so that day 31 is still in view. */
const NAME_WIDTH_MAX = 196;
const NAME_WIDTH_MIN = 136;
const DAY_WIDTHS = [27, 26, 25];
/** Room kept under the grid when it fills the window. */
const BOTTOM_GAP = 2;

/** Column widths for a box `available` px wide: all days without a sideways scroll whenever that can be done. */
export function columnWidths(available: number, days: number): { name: number; day: number } {
  for (const day of DAY_WIDTHS) {
    const name = Math.min(NAME_WIDTH_MAX, available - days * day);
    if (name >= NAME_WIDTH_MIN) return { name, day };
  }
  return { name: NAME_WIDTH_MIN, day: DAY_WIDTHS[DAY_WIDTHS.length - 1]! };
}
/** Every body line (a section heading or a row) is this high; the two header rows together HEAD_HEIGHT. */
const LINE_HEIGHT = 32;
const HEAD_HEIGHT = 48;
/** Lines drawn above and below the visible ones, so a quick scroll shows no gap. */
const OVERSCAN = 12;

type Line = { kind: 'section'; name: string; count: number } | { kind: 'row'; row: ViewRow; index: number };

/** A function whose identity never changes but which always runs the latest body, so memoised rows keep still. */
function useStableCallback<A extends unknown[], R>(fn: (...args: A) => R): (...args: A) => R {
  const ref = useRef(fn);
  ref.current = fn;
  return useCallback((...args: A) => ref.current(...args), []);
}

/** "Белов Сергей Андреевич" as "Белов С. А.", the way timesheets name people; the full name is the tooltip. */
export function shortName(full: string): string {
  const [surname, ...rest] = String(full ?? '').trim().split(/\s+/);
  if (!surname || rest.length === 0) return String(full ?? '');
  return `${surname} ${rest.map((p) => `${p[0].toUpperCase()}.`).join(' ')}`;
}

/** Codes of three letters ("КДС") and more are set smaller, so every code of the rule book fits its 24 px cell. */
function codeSize(mark: string): string {
  const length = [...mark].length;
  return length <= 2 ? 'text-[11px]' : length === 3 ? 'text-[8.5px] tracking-[-0.04em]' : 'text-[7px] tracking-[-0.05em]';
}

function cellDisplay(row: ViewRow, day: number) {
  const text = row.cells[day - 1] ?? '';
  const mark = row.blocked[day - 1];
  if (mark) return { mark, title: BLOCKED_LOOK[mark], blocked: true, code: '' };
  const elsewhere = row.elsewhere[day - 1];
  if (elsewhere) {
    return {
      mark: '—',
      title: elsewhere.base ? `Работает на базовом объекте: ${elsewhere.object}` : `Работает на объекте: ${elsewhere.object}`,
      blocked: true,
      code: '',
    };
  }
  const at = text.indexOf('=');
  const code = (at < 0 ? text : text.slice(0, at)).trim().toUpperCase();
  return { mark: code, title: at < 0 ? undefined : text, blocked: false, code };
}

export const ScheduleGrid = memo(function ScheduleGrid(props: ScheduleGridProps) {
  const { year, month, days, sections, buffered, holidays, readOnly } = props;
  const rows = useMemo(() => sections.flatMap((s) => s.rows), [sections]);
  // The body as lines of one height: section headings and rows. Only the lines in view (and a margin) are in the
  // page, so a month of 200 people costs the browser about as much as one screen of them.
  const lines = useMemo(() => {
    const out: Line[] = [];
    let index = 0;
    for (const section of sections) {
      out.push({ kind: 'section', name: section.name, count: section.rows.length });
      for (const row of section.rows) out.push({ kind: 'row', row, index: index++ });
    }
    return out;
  }, [sections]);
  const lineOfRow = useMemo(() => {
    const map: number[] = [];
    lines.forEach((l, i) => { if (l.kind === 'row') map[l.index] = i; });
    return map;
  }, [lines]);
  const [viewport, setViewport] = useState({ top: 0, height: 900 });
  const containerRef = useRef<HTMLDivElement>(null);
  // The grid fills the window below what stands above it, so the page itself never scrolls: one scroll, the
  // grid's own. Its width decides the columns.
  const [box, setBox] = useState({ width: 0, height: 0 });
  const { name: NAME_WIDTH, day: DAY_WIDTH } = columnWidths(box.width || 1200, days);
  // Keys and text arrive at a hidden input that holds the focus between edits: text typed in any keyboard layout
  // or through an input method reaches it as text, which a focused table cell would not receive.
  const sinkRef = useRef<HTMLTextAreaElement>(null);
  const focusGrid = () => sinkRef.current?.focus({ preventScroll: true });
  const [grid, setGrid] = useState<GridState>(EMPTY_GRID);
  // The state as last changed, ahead of the render: a commit may be reached twice for one edit (a click
  // elsewhere, then the editor's blur), and a click's selection must be seen by the focus that follows it.
  const gridRef = useRef(grid);
  const { sel, editing } = grid;
  const propsRef = useRef(props);
  propsRef.current = props;

  const isEditableAt = (p: CellPos) => !!rows[p.row] && isEditable(rows[p.row], p.day);
  const shape: GridShape = { rows: rows.length, days, readOnly, editable: isEditableAt, text: (p) => rows[p.row]?.cells[p.day - 1] ?? '' };
  const apply = useStableCallback((action: GridAction): GridState => {
    const next = gridReducer(gridRef.current, action, shape);
    if (next !== gridRef.current) {
      gridRef.current = next;
      setGrid(next);
    }
    return next;
  });

  // Keep the selection inside the grid when rows or the month change.
  useEffect(() => {
    apply({ type: 'fit' });
  }, [rows.length, days, apply]);

  useEffect(() => {
    if (props.focusRequest) {
      apply({ type: 'request', pos: props.focusRequest });
      focusGrid();
    }
  }, [props.focusRequest, apply]);

  const active = sel?.focus ?? null;
  const activeRow = active ? rows[active.row] : undefined;
  useEffect(() => {
    propsRef.current.onActiveChange(active && activeRow ? { row: activeRow, day: active.day } : null);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- reported when the active row or day changes, not for each new selection object of the same cell
  }, [activeRow, active?.day]);

  // The box's scroll offsets and inner size as last seen (scroll events, size observers): the effect that brings
  // the selected cell into view compares against these instead of reading the box, which would force a layout
  // on every key.
  const scrolled = useRef({ top: 0, left: 0, width: 0, height: 0 });

  // Bring the selected cell into view (the sticky name column and header are kept clear by scroll padding).
  useLayoutEffect(() => {
    const box = containerRef.current;
    if (!active || !box) return;
    const s = scrolled.current;
    const lineTop = HEAD_HEIGHT + (lineOfRow[active.row] ?? 0) * LINE_HEIGHT;
    if (lineTop - HEAD_HEIGHT < s.top) box.scrollTop = s.top = lineTop - HEAD_HEIGHT;
    else if (lineTop + LINE_HEIGHT > s.top + s.height) box.scrollTop = s.top = lineTop + LINE_HEIGHT - s.height;
    const cellLeft = NAME_WIDTH + (active.day - 1) * DAY_WIDTH;
    if (cellLeft - NAME_WIDTH < s.left) box.scrollLeft = s.left = cellLeft - NAME_WIDTH;
    else if (cellLeft + DAY_WIDTH > s.left + s.width) box.scrollLeft = s.left = cellLeft + DAY_WIDTH - s.width;
    // eslint-disable-next-line react-hooks/exhaustive-deps -- scrolled when the selected cell moves, never when the rows re-render under a cell the user scrolled away from
  }, [active?.row, active?.day]);

  useLayoutEffect(() => {
    const box = containerRef.current;
    if (!box) return;
    let frame = 0;
    const seen = () => {
      scrolled.current = { top: box.scrollTop, left: box.scrollLeft, width: box.clientWidth, height: box.clientHeight };
    };
    const measure = () => {
      frame = 0;
      setViewport((v) => (v.top === box.scrollTop && v.height === box.clientHeight ? v : { top: box.scrollTop, height: box.clientHeight }));
    };
    const onScroll = () => {
      seen();
      if (!frame) frame = requestAnimationFrame(measure);
    };
    const fit = () => {
      const rect = box.getBoundingClientRect();
      const top = rect.top + window.scrollY;
      // The paddings and margins of the boxes around the grid end below it, and stay in the window too.
      let below = 0;
      for (let el: HTMLElement | null = box; el && el !== document.documentElement; el = el.parentElement) {
        const css = getComputedStyle(el);
        below += (parseFloat(css.marginBottom) || 0) + (el === box ? 0 : (parseFloat(css.paddingBottom) || 0) + (parseFloat(css.borderBottomWidth) || 0));
      }
      const next = { width: box.clientWidth, height: Math.max(160, Math.floor(window.innerHeight - top - below - BOTTOM_GAP)) };
      setBox((b) => (b.width === next.width && b.height === next.height ? b : next));
      onScroll();
    };
    measure();
    fit();
    box.addEventListener('scroll', onScroll, { passive: true });
    const resize = new ResizeObserver(fit);
    resize.observe(box);
    // What stands above the grid may change height (a notice, a banner), so its top is read again then.
    const above = new ResizeObserver(fit);
    if (box.parentElement) above.observe(box.parentElement);
    window.addEventListener('resize', fit);
    return () => {
      box.removeEventListener('scroll', onScroll); resize.disconnect(); above.disconnect(); window.removeEventListener('resize', fit);
      if (frame) cancelAnimationFrame(frame);
    };
  }, []);

  const commitEditing = useStableCallback((text: string, move?: Move) => {
    const current = gridRef.current.editing;
    if (!current) return;
    apply({ type: 'commit', move });
    const row = rows[current.pos.row];
    const before = row.cells[current.pos.day - 1] ?? '';
    if (text !== before || current.typed) propsRef.current.onCommit(row, current.pos.day, text);
    focusGrid();
  });

  const cancelEditing = useStableCallback(() => {
    const current = gridRef.current.editing;
    apply({ type: 'cancel' });
    if (current) propsRef.current.onDraftCancel(rows[current.pos.row]!, current.pos.day);
    focusGrid();
  });
  const draftEditing = useStableCallback((text: string) => {
    const current = gridRef.current.editing;
    if (current) propsRef.current.onDraft(rows[current.pos.row]!, current.pos.day, text);
  });
  const onRowMenu = useStableCallback((row: ViewRow, anchor: DOMRect) => propsRef.current.onRowMenu(row, anchor));

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    const current = gridRef.current;
    if (current.editing || !current.sel) return;
    const action = keyAction(e.key, e.shiftKey);
    if (!action) return; // a key that makes text arrives as input below
    if (action === 'clear') {
      e.preventDefault();
      if (readOnly) return;
      const b = selectionBlock(current.sel)!;
      const cells: Array<{ row: ViewRow; day: number }> = [];
      for (let r = b.top; r <= b.bottom; r++) for (let d = b.left; d <= b.right; d++) if (isEditableAt({ row: r, day: d })) cells.push({ row: rows[r], day: d });
      propsRef.current.onClear(cells);
      return;
    }
    // Escape keeps its default action.
    if (action === 'editFocus' || action.type !== 'collapse') e.preventDefault();
    apply(action === 'editFocus' ? { type: 'edit', pos: current.sel.focus } : action);
  };

  const takeSinkText = (sink: HTMLTextAreaElement) => {
    const text = sink.value.replace(/[\r\n\t]/g, '');
    // When the text opens the editor, the input is emptied as the editor takes the focus from it (onBlur below):
    // in WebKitGTK emptying a focused field costs a frame as long as repainting the whole grid (60 ms with 200
    // people), emptying it unfocused nothing. Text that opens nothing is dropped at once.
    const current = gridRef.current;
    if (text && !current.editing && current.sel && apply({ type: 'edit', pos: current.sel.focus, text }).editing) return;
    sink.value = '';
  };
  const onSinkInput = (e: React.FormEvent<HTMLTextAreaElement>) => {
    // Text being composed by an input method is taken once it is complete.
    if ((e.nativeEvent as InputEvent).isComposing) return;
    takeSinkText(e.currentTarget);
  };

  const onCopy = (e: React.ClipboardEvent<HTMLDivElement>) => {
    if (editing) return;
    const b = selectionBlock(sel);
    if (!b) return;
    const out: string[][] = [];
    for (let r = b.top; r <= b.bottom; r++) {
      const line: string[] = [];
      const row = rows[r];
      for (let d = b.left; d <= b.right; d++) line.push(isEditable(row, d) ? row.cells[d - 1] ?? '' : '');
      out.push(line);
    }
    e.preventDefault();
    e.clipboardData.setData('text/plain', toClipboardBlock(out));
  };

  const onPasteEvent = (e: React.ClipboardEvent<HTMLDivElement>) => {
    if (editing || readOnly || !sel) return;
    e.preventDefault();
    const block = parseClipboardBlock(e.clipboardData.getData('text/plain'));
    const b = selectionBlock(sel)!;
    propsRef.current.onPaste({ row: b.top, day: b.left }, block);
  };

  const onCellMouseDown = (e: MouseEvent<HTMLTableSectionElement>) => {
    const cell = (e.target as HTMLElement).closest<HTMLElement>('[data-cell]');
    if (!cell || (e.target as HTMLElement).closest('button,input')) return;
    const [r, d] = cell.dataset.cell!.split(':').map(Number);
    e.preventDefault();
    if (gridRef.current.editing) commitEditingFromDom();
    apply({ type: 'select', pos: { row: r, day: d }, extend: e.shiftKey });
    focusGrid();
  };

  const onCellDoubleClick = (e: MouseEvent<HTMLTableSectionElement>) => {
    const cell = (e.target as HTMLElement).closest<HTMLElement>('[data-cell]');
    if (!cell) return;
    const [r, d] = cell.dataset.cell!.split(':').map(Number);
    apply({ type: 'edit', pos: { row: r, day: d } });
  };

  // A click elsewhere in the grid while editing commits what was typed, as leaving a spreadsheet cell does.
  const editorRef = useRef<HTMLInputElement | null>(null);
  const commitEditingFromDom = () => { if (editorRef.current) commitEditing(editorRef.current.value); };

  const block = selectionBlock(sel);
  const weekend = useMemo(() => Array.from({ length: days }, (_, i) => {
    const wd = weekdayOf(year, month, i + 1);
    return wd === 0 || wd === 6;
  }), [year, month, days]);

  const firstLine = Math.max(0, Math.floor((viewport.top - HEAD_HEIGHT) / LINE_HEIGHT) - OVERSCAN);
  const lastLine = Math.min(lines.length, Math.ceil((viewport.top + viewport.height) / LINE_HEIGHT) + OVERSCAN);
  // The line being edited stays in the page even when scrolled away, so its typed text is not lost.
  const editLine = editing ? lineOfRow[editing.pos.row] : undefined;
  const shown = lines.slice(firstLine, lastLine);
  if (editLine !== undefined && (editLine < firstLine || editLine >= lastLine)) shown.push(lines[editLine]);
  return (
    <div
      ref={containerRef}
      tabIndex={-1}
      onFocus={(e) => { if (e.target === containerRef.current) focusGrid(); }}
      role="grid"
      aria-label="График смен"
      aria-readonly={readOnly || undefined}
      id="tour-schedule-grid"
      data-testid="schedule-grid"
      onCopy={onCopy}
      onPaste={onPasteEvent}
      className="relative overflow-auto rounded-2xl border border-white/10 bg-[#06141a]/90 outline-none focus-within:ring-2 focus-within:ring-teal-400/25"
      style={{ scrollPaddingLeft: NAME_WIDTH, scrollPaddingTop: 48, height: box.height || undefined, maxHeight: box.height ? undefined : 'calc(100vh - 6.5rem)' }}
    >
      <textarea
        ref={sinkRef}
        aria-label="Ввод в выбранную ячейку"
        data-testid="schedule-grid-input"
        autoComplete="off"
        spellCheck={false}
        onKeyDown={onKeyDown}
        onInput={onSinkInput}
        onCompositionEnd={(e) => takeSinkText(e.currentTarget)}
        onBlur={(e) => { e.currentTarget.value = ''; }}
        /* Functional update: a click's own selection is queued just before this focus, and must win over the
           first-cell default (else the first click types into the first row's day 1). */
        onFocus={() => apply({ type: 'focus' })}
        className="pointer-events-none absolute left-0 top-0 h-px w-px resize-none opacity-0"
      />
      <table className="table-fixed border-separate border-spacing-0 text-xs tabular-nums" style={{ width: NAME_WIDTH + DAY_WIDTH * days }}>
        <thead>
          <tr>
            <th rowSpan={2} style={{ width: NAME_WIDTH }} className="sticky left-0 top-0 z-30 border-b border-r border-white/10 bg-[#071a1e] px-3 text-left text-[11px] font-semibold text-slate-400">
              Осужденный
            </th>
            {Array.from({ length: days }, (_, i) => {
              const day = i + 1;
              const isHoliday = holidays.has(day);
              const tint = isHoliday ? 'bg-[#3b2410] text-amber-200' : weekend[i] ? 'bg-[#2a1419] text-rose-200' : 'bg-[#071a1e] text-slate-200';
              return (
                <th key={day} style={{ width: DAY_WIDTH }} className={`sticky top-0 z-20 h-7 border-b border-r border-white/5 p-0 font-semibold ${tint}`}>
                  {readOnly ? (
                    <span className="flex h-7 items-center justify-center" title={isHoliday ? 'Праздничный день' : undefined}>{day}</span>
                  ) : (
                    <button
                      type="button"
                      className="h-7 w-full hover:bg-white/10"
                      title={holidayHeaderTitle(isHoliday, weekend[i])}
                      aria-pressed={isHoliday}
                      data-testid={`holiday-toggle-${day}`}
                      onClick={() => props.onToggleHoliday(day)}
                    >
                      {day}
                    </button>
                  )}
                </th>
              );
            })}
          </tr>
          <tr>
            {Array.from({ length: days }, (_, i) => {
              const isHoliday = holidays.has(i + 1);
              const tint = isHoliday ? 'bg-[#3b2410] text-amber-300/80' : weekend[i] ? 'bg-[#2a1419] text-rose-300/80' : 'bg-[#071a1e] text-slate-500';
              return (
                <th key={i} className={`sticky top-7 z-20 h-5 border-b border-r border-white/10 p-0 text-[10px] font-medium ${tint}`}>
                  {WEEKDAY_SHORT[weekdayOf(year, month, i + 1)]}
                </th>
              );
            })}
          </tr>
        </thead>
        <tbody onMouseDown={onCellMouseDown} onDoubleClick={onCellDoubleClick}>
          {firstLine > 0 && <tr aria-hidden="true" style={{ height: firstLine * LINE_HEIGHT }} />}
          {shown.map((line) => {
            if (line.kind === 'section') {
              return (
                <SectionLine key={`s:${line.name}`} name={line.name} count={line.count} days={days} readOnly={readOnly}
                  onPaste={props.onSectionPaste} onClear={props.onSectionClear} />
              );
            }
            const { row, index: r } = line;
            const inBlock = block && r >= block.top && r <= block.bottom ? block : null;
            const focusDay = active && active.row === r ? active.day : 0;
            const edit = editing && editing.pos.row === r ? editing : null;
            return (
              <ViewRowView
                key={row.key}
                row={row}
                index={r}
                days={days}
                buffered={buffered.get(row.workerId)}
                weekend={weekend}
                holidays={holidays}
                selLeft={inBlock ? inBlock.left : 0}
                selRight={inBlock ? inBlock.right : 0}
                focusDay={focusDay}
                editing={edit}
                editorRef={editorRef}
                readOnly={readOnly}
                tourFirst={row.workerId === props.tourWorkerId && !row.attached}
                onCommit={commitEditing}
                onDraft={draftEditing}
                onCancel={cancelEditing}
                onMenu={onRowMenu}
              />
            );
          })}
          {lastLine < lines.length && <tr aria-hidden="true" style={{ height: (lines.length - lastLine) * LINE_HEIGHT }} />}
        </tbody>
      </table>
    </div>
  );
});

const SectionLine = memo(function SectionLine({ name, count, days, readOnly, onPaste, onClear }: {
  name: string; count: number; days: number; readOnly: boolean;
  onPaste: (s: string) => void; onClear: (s: string) => void;
}) {
  return (
      <tr data-testid={`schedule-section-${name}`} style={{ height: LINE_HEIGHT }}>
        <td colSpan={days + 1} className="box-border border-b border-white/10 bg-[#0a2a2a] p-0">
          <span className="sticky left-0 flex w-fit items-center gap-2 px-3">
            <span className="text-[11px] font-bold tracking-wide text-teal-200">{name}</span>
            <span className="whitespace-nowrap rounded-full bg-teal-500/15 px-1.5 text-[10px] font-semibold text-teal-300">{count} чел.</span>
            {!readOnly && (
              <>
                <button type="button" title={`Вставить скопированный график всей группе "${name}"`} aria-label={`Вставить график группе ${name}`} onClick={() => onPaste(name)} className="rounded-md p-1 text-slate-400 hover:bg-white/10 hover:text-white"><ClipboardPaste size={13} /></button>
                <button type="button" title={`Очистить график группы "${name}" (установить выходные)`} aria-label={`Очистить график группы ${name}`} onClick={() => onClear(name)} className="rounded-md p-1 text-slate-400 hover:bg-white/10 hover:text-white"><Eraser size={13} /></button>
              </>
            )}
          </span>
        </td>
      </tr>
  );
});

interface RowViewProps {
  row: ViewRow;
  index: number;
  days: number;
  buffered: Readonly<ScheduleDays> | undefined;
  weekend: boolean[];
  holidays: ReadonlySet<number>;
  selLeft: number;
  selRight: number;
  focusDay: number;
  editing: Editing | null;
  editorRef: React.MutableRefObject<HTMLInputElement | null>;
  readOnly: boolean;
  tourFirst: boolean;
  onCommit: (text: string, move?: Move) => void;
  onDraft: (text: string) => void;
  onCancel: () => void;
  onMenu: (row: ViewRow, anchor: DOMRect) => void;
}

const ViewRowView = memo(function ViewRowView(p: RowViewProps) {
  const { row, index, days, buffered, weekend, holidays, selLeft, selRight, focusDay, editing, readOnly } = p;
  const w = row.worker;
  return (
    <tr data-testid="schedule-row" data-worker={row.workerId} data-section={row.section} style={{ height: LINE_HEIGHT }}>
      <th scope="row" className="sticky left-0 z-10 box-border border-b border-r border-white/10 bg-[#071a1e] px-2 text-left font-normal">
        <div className="flex items-center gap-1.5">
          <div className="min-w-0 flex-1 leading-tight">
            <p className="truncate text-[12px] font-semibold text-slate-100" title={w.name}>{shortName(w.name)}</p>
            <p className="flex items-center gap-1 truncate text-[10px] text-slate-500">
              {row.attached && (
                <span className="shrink-0 rounded bg-amber-500/15 px-1 font-semibold text-amber-300" title={`Основной объект: ${row.baseSection}`}>прикомандирован</span>
              )}
              <span className="truncate">{w.position}{row.attached && <span className="text-slate-400"> ({row.baseSection})</span>}</span>
            </p>
          </div>
          {!readOnly && (
            <button
              type="button"
              aria-label={`Действия: ${w.name}`}
              title="Копировать, вставить, очистить, параметры"
              onClick={(e) => p.onMenu(row, e.currentTarget.getBoundingClientRect())}
              className="shrink-0 rounded-md p-1 text-slate-500 hover:bg-white/10 hover:text-white"
            >
              <MoreHorizontal size={14} />
            </button>
          )}
        </div>
      </th>
      {Array.from({ length: days }, (_, i) => {
        const day = i + 1;
        const look = cellDisplay(row, day);
        const isBuffered = buffered?.[String(day)] !== undefined;
        const selected = selLeft > 0 && day >= selLeft && day <= selRight;
        const focused = focusDay === day;
        const column = holidays.has(day) ? 'bg-amber-500/[0.07]' : weekend[i] ? 'bg-rose-500/[0.05]' : '';
        const isEditing = editing && editing.pos.day === day;
        return (
          <td
            key={day}
            data-cell={`${index}:${day}`}
            id={p.tourFirst && day === 1 ? 'tour-schedule-first-cell' : undefined}
            title={look.title}
            aria-selected={focused || selected || undefined}
            className={`relative box-border cursor-cell select-none border-b border-r border-white/5 p-0 text-center ${column} ${
              selected ? 'bg-teal-400/15' : ''
            } ${focused ? 'outline outline-2 -outline-offset-2 outline-teal-300' : ''}`}
          >
            {isEditing ? (
              <CellEditor editing={editing!} inputRef={p.editorRef} onCommit={p.onCommit} onDraft={p.onDraft} onCancel={p.onCancel} />
            ) : (
              <span
                className={`mx-auto flex h-[24px] w-[24px] items-center justify-center overflow-hidden whitespace-nowrap rounded-md font-semibold leading-none ${codeSize(look.mark)} ${
                  look.blocked ? 'text-slate-600' : codeClasses(look.code)
                } ${isBuffered ? 'ring-1 ring-amber-400/70' : ''}`}
              >
                {look.mark}
              </span>
            )}
            {!look.blocked && look.title && <span className="pointer-events-none absolute right-0.5 top-0.5 h-1.5 w-1.5 rounded-full bg-amber-300/80" />}
          </td>
        );
      })}
    </tr>
  );
});

function CellEditor({ editing, inputRef, onCommit, onDraft, onCancel }: {
  editing: Editing;
  inputRef: React.MutableRefObject<HTMLInputElement | null>;
  onCommit: (text: string, move?: Move) => void;
  onDraft: (text: string) => void;
  onCancel: () => void;
}) {
  const [value, setValue] = useState(editing.initial);
  const done = useRef(false);
  // The first typed key opened the editor with its text: that text is a draft already.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- once, when the editor opens: later drafts come from the input itself
  useEffect(() => { if (editing.typed) onDraft(editing.initial); }, []);
  const ref = useCallback((el: HTMLInputElement | null) => {
    inputRef.current = el;
    if (el) {
      el.focus({ preventScroll: true });
      // Editing an existing text selects it, so typing replaces it; a typed first key keeps the caret after it.
      if (editing.typed) el.setSelectionRange(el.value.length, el.value.length);
      else el.select();
    }
  }, [editing, inputRef]);

  const finish = (move?: Move) => {
    if (done.current) return;
    done.current = true;
    onCommit(value, move);
  };

  return (
    <input
      ref={ref}
      value={value}
      maxLength={CELL_MAX_LENGTH}
      aria-label="Значение ячейки"
      data-testid="schedule-cell-editor"
      onChange={(e) => { setValue(e.target.value); onDraft(e.target.value); }}
      onBlur={() => finish()}
      onKeyDown={(e) => {
        const move = editorMove(e.key, e.shiftKey, editing.typed);
        if (move) { e.preventDefault(); finish(move); }
        else if (e.key === 'Escape') { e.preventDefault(); done.current = true; onCancel(); }
        e.stopPropagation();
      }}
      className="absolute inset-0 z-10 h-full w-full min-w-[64px] rounded-md border border-teal-300 bg-[#04151a] px-1 text-center text-[12px] font-semibold uppercase text-white outline-none"
    />
  );
}
