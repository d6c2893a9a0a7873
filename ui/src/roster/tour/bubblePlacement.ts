// Where the tour's bubble sits relative to the highlighted element. Coordinates are the viewport's, in pixels.

export interface Rect { top: number; left: number; bottom: number; right: number; width: number; height: number }
export interface Viewport { width: number; height: number }

export interface Placement {
  top: number;
  left: number;
  width: number;
  /** The bubble hangs above `top` (its bottom edge is there) instead of below it. */
  above: boolean;
}

const EDGE = 14;
const GAP = 16;
/** The room a bubble needs below or above its target. */
const ROOM = 274;

export function bubbleWidth(view: Viewport): number {
  return Math.min(440, view.width - 2 * EDGE);
}

const clampLeft = (left: number, width: number, view: Viewport) => Math.max(EDGE, Math.min(left, view.width - width - EDGE));

export function placeBubble(step: number, target: Rect | null, view: Viewport): Placement {
  const width = bubbleWidth(view);
  if (!target) {
    // No visible target: centred in the upper half.
    return { top: Math.max(EDGE, view.height / 4 - 80), left: clampLeft((view.width - width) / 2, width, view), width, above: false };
  }
  const centred = clampLeft(target.left + target.width / 2 - width / 2, width, view);
  const below = { top: target.bottom + GAP, left: centred, width, above: false };
  const over = { top: Math.max(EDGE + 120, target.top - GAP), left: centred, width, above: true };
  const fitsRight = target.right + GAP + width + EDGE <= view.width;
  const fitsLeft = target.left - GAP - width >= EDGE;
  switch (step) {
    case 7: return over;
    case 8: return below;
    case 9: return fitsRight ? { top: Math.max(EDGE, target.top), left: target.right + GAP, width, above: false } : below;
    case 11: return fitsLeft ? { top: Math.max(EDGE, target.top), left: target.left - GAP - width, width, above: false } : over;
    case 12: return { top: Math.max(EDGE, view.height / 2 - 140), left: view.width - width - EDGE, width, above: false };
  }
  if (view.height - target.bottom >= ROOM) return below;
  if (target.top >= ROOM) return over;
  return { top: EDGE, left: centred, width, above: false };
}
