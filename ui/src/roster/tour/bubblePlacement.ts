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

/**
 * The bubble's place for a step, `height` being the bubble's own measured height. The step's preferred side is
 * kept when the whole bubble fits the window there; else another side of the target where it fits; else the
 * bubble goes to the top left corner of the window (a window the tour opened keeps its buttons at the bottom
 * clear). The bubble always stays 14 px inside the window.
 */
export function placeBubble(step: number, target: Rect | null, view: Viewport, height = ROOM - GAP): Placement {
  const width = bubbleWidth(view);
  const preferred = preferredPlace(step, target, view, width);
  const fits = (top: number) => top >= EDGE && top + height <= view.height - EDGE;
  if (fits(preferred.above ? preferred.top - height : preferred.top)) return preferred;
  if (target) {
    const centred = clampLeft(target.left + target.width / 2 - width / 2, width, view);
    const beside = Math.max(EDGE, Math.min(target.top, view.height - height - EDGE));
    const sides: Array<{ top: number; left: number } | null> = [
      { top: target.bottom + GAP, left: centred },
      { top: target.top - GAP - height, left: centred },
      target.right + GAP + width + EDGE <= view.width ? { top: beside, left: target.right + GAP } : null,
      target.left - GAP - width >= EDGE ? { top: beside, left: target.left - GAP - width } : null,
    ];
    for (const side of sides) if (side && fits(side.top)) return { ...side, width, above: false };
  }
  return { top: EDGE, left: EDGE, width, above: false };
}

function preferredPlace(step: number, target: Rect | null, view: Viewport, width: number): Placement {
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
