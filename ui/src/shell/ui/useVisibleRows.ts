// Which rows of a long list of equal-height rows are in view of its scrolling box, so that a list of tens of
// thousands of rows draws only the few dozen the user can see (plus a margin) and stays quick to scroll.
import { useLayoutEffect, useState, type RefObject } from 'react';

export interface VisibleRows {
  /** First row drawn. */
  start: number;
  /** One past the last row drawn. */
  end: number;
  /** Heights of the empty space standing for the rows above and below those drawn. */
  before: number;
  after: number;
}

/** The rows to draw, from the box's scroll position; `margin` rows are drawn beyond each edge. */
export function visibleRows(count: number, rowHeight: number, scrollTop: number, viewHeight: number, margin = 10): VisibleRows {
  const start = Math.max(0, Math.min(count, Math.floor(scrollTop / rowHeight) - margin));
  const end = Math.max(start, Math.min(count, Math.ceil((scrollTop + viewHeight) / rowHeight) + margin));
  return { start, end, before: start * rowHeight, after: (count - end) * rowHeight };
}

export function useVisibleRows(box: RefObject<HTMLElement | null>, count: number, rowHeight: number): VisibleRows {
  const [view, setView] = useState({ top: 0, height: 600 });
  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    const measure = () => setView({ top: element.scrollTop, height: element.clientHeight || 600 });
    measure();
    element.addEventListener('scroll', measure, { passive: true });
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    resize?.observe(element);
    return () => {
      element.removeEventListener('scroll', measure);
      resize?.disconnect();
    };
  }, [box]);
  return visibleRows(count, rowHeight, view.top, view.height);
}
