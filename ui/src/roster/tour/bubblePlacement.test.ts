// The bubble stays inside the window whatever the target and the window's size.
import { describe, expect, it } from 'vitest';
import { placeBubble, type Rect } from './bubblePlacement';

const rect = (left: number, top: number, width = 100, height = 40): Rect => ({ left, top, width, height, right: left + width, bottom: top + height });
const wide = { width: 1320, height: 860 };
const narrow = { width: 360, height: 640 };

describe('bubble placement', () => {
  it.each([
    ['below a target with room under it', 3, rect(600, 100), wide, { top: 156, above: false }],
    ['above a target near the bottom', 3, rect(600, 700), wide, { top: 684, above: true }],
    ['at the top when neither side has room', 3, rect(600, 200, 100, 400), { width: 1320, height: 700 }, { top: 14, above: false }],
    ['above on step 7', 7, rect(600, 500), wide, { above: true }],
    ['below on step 7 when there is no room above', 7, rect(600, 100), wide, { top: 156, above: false }],
    ['at the right edge on step 12', 12, rect(10, 10), wide, { left: 1320 - 440 - 14 }],
  ])('%s', (_name, step, target, view, expected) => {
    expect(placeBubble(step, target, view)).toMatchObject(expected);
  });

  // Steps 8 and 9 point into a dialog: a tall bubble below it would run out of the window and cover its buttons.
  it.each([
    ['step 8, no room below the dialog: above it', 8, rect(300, 500, 700, 320), { top: 500 - 16 - 300, above: false }],
    ['step 9, a dialog filling the window: the top left corner', 9, rect(200, 60, 920, 760), { top: 14, left: 14 }],
    ['step 9, room right of a narrow dialog', 9, rect(100, 300, 500, 500), { left: 616, top: 300 }],
  ])('%s', (_name, step, target, expected) => {
    const p = placeBubble(step, target, wide, 300);
    expect(p).toMatchObject(expected);
    const top = p.above ? p.top - 300 : p.top;
    expect(top).toBeGreaterThanOrEqual(14);
    expect(top + 300).toBeLessThanOrEqual(860 - 14);
  });

  it.each([
    ['a target at the left edge', rect(0, 100, 20)],
    ['a target at the right edge', rect(1300, 100, 20)],
    ['no target', null],
  ])('keeps 14 px from the edges for %s, also in a narrow window', (_name, target) => {
    for (const view of [wide, narrow]) {
      const p = placeBubble(3, target, view);
      expect(p.width).toBe(Math.min(440, view.width - 28));
      expect(p.left).toBeGreaterThanOrEqual(14);
      expect(p.left + p.width).toBeLessThanOrEqual(view.width - 14);
    }
  });
});
