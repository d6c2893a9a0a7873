// Measurements (not a test; run by bench/host/run.sh): the roster's schedule grid with 200, 500 and 1,000
// people × 31 days in the real window, as bench/roster-grid.mjs measures it in Chromium. A key is made in the page (WebDriver's
// key actions would add their own round trip to each figure): arrows and Enter as keydown, digits as inserted
// text. Each figure is from the key to a task queued from the animation callback of the frame that shows its
// result, so it holds that frame's style, layout and paint:
//   - arrow: the selection moved one row (alternately up and down);
//   - digit: the cell editor open with the digit;
//   - Enter: the edited value committed and shown in the grid (alternating values, so each commit changes
//     the cell, and the month is written to the database).
// Before the keys, the CPU share the page's process takes while the grid only stands open.
// VELORT_BENCH_PEOPLE=200,500 chooses the squad sizes. With VELORT_BENCH_BASELINE=<dir> holding an earlier
// build's `velort`, that build is measured too, each size alternately with the current one (before/after in the
// same run). VELORT_BENCH_STILL=1 stops the page's CSS animations first, to tell the keys' own cost from the
// repaint of a decoration's step that a key may land on. The figures are printed and written to
// <build-dir>/bench/roster-grid.json.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'vitest';
import { BUILD_DIR, launchVelort, makeUser, type VelortSession } from '../../tests/host/host-harness';
import { windowBuilds } from './builds';
import { seedRosterWindow } from './rosterSeed';
import { pageProcessCpu } from './pageCpu';

const KEYS = Number(process.env.VELORT_BENCH_KEYS ?? 40);
const SIZES = (process.env.VELORT_BENCH_PEOPLE ?? '200,500,1000').split(',').map(Number);
const STILL = process.env.VELORT_BENCH_STILL === '1';
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

// One key, where the page has its focus: arrows and Enter as keydown, a digit as text inserted by the editing
// machinery, as typing is. Leaves in window.__benchKeyMs the milliseconds from the key to the frame that shows
// its result (see the file's head), or an error text. Run through WebDriver's synchronous execute: from its
// asynchronous one, neither inserted text nor a hand-made input event reaches the grid's handler in WebKit.
const PRESS = `
  const k = arguments[0];
  const grid = document.querySelector('[data-testid="schedule-grid"]');
  window.__benchKeyMs = null;
  const late = setTimeout(() => {
    observer.disconnect();
    const a = document.activeElement;
    window.__benchKeyMs = 'nothing changed after ' + k + ' (focus: ' + (a && (a.dataset.testid || a.tagName)) + ')';
  }, 5000);
  const observer = new MutationObserver(() => {
    observer.disconnect();
    clearTimeout(late);
    requestAnimationFrame(() => setTimeout(() => { window.__benchKeyMs = performance.now() - t0; }, 0));
  });
  observer.observe(grid, { subtree: true, childList: true, characterData: true, attributes: true });
  const t0 = performance.now();
  if (/^\\d$/.test(k)) document.execCommand('insertText', false, k);
  else (document.activeElement || grid).dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true }));
  return true;
`;

/** Presses the keys of one kind, `count` times, and returns each key's figure. */
async function pressAll(app: VelortSession, kind: 'arrow' | 'edit', count: number) {
  const times: { key: string; ms: number }[] = [];
  for (let i = 0; i < count; i++) {
    const keys = kind === 'arrow' ? [i % 2 ? 'ArrowUp' : 'ArrowDown'] : [i % 2 ? '1' : '3', 'Enter', 'ArrowUp'];
    for (const key of keys) {
      await app.execute(PRESS, key);
      const ms = await app.waitFor<number | string>('return window.__benchKeyMs', 10_000);
      if (typeof ms === 'string') throw new Error(ms);
      times.push({ key, ms });
    }
  }
  return times;
}

const stats = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q: number) => +s[Math.min(s.length - 1, Math.floor(q * s.length))].toFixed(1);
  return { medianMs: at(0.5), p95Ms: at(0.95), maxMs: +s[s.length - 1].toFixed(1), samples: s.length };
};

/** One window of `binary` with `people` people: the CPU at rest, then each kind of key's figures. */
async function measure(binary: string, people: number) {
  const user = makeUser();
  const app = await launchVelort(user, { binary });
  try {
    await seedRosterWindow(app, people);
    // Loaded afresh, so the register reads the people just written.
    await app.execute("setTimeout(() => location.assign('/raznoryadka/workers'), 0); return true");
    await sleep(500);
    await app.waitFor('return !!document.querySelector(\'[data-testid="workers-page"]\')', 60_000);
    await app.waitFor("return !!document.getElementById('tour-nav-schedule')", 30_000);
    await app.click('#tour-nav-schedule');
    await app.waitFor('return document.querySelectorAll(\'[data-testid="schedule-grid"] tr[data-testid="schedule-row"]\').length >= 15', 60_000);
    await sleep(500);
    await app.execute(`
      const cell = document.querySelectorAll('tr[data-testid="schedule-row"]')[8].querySelector('td[data-cell$=":15"]');
      cell.id = 'bench-cell';
    `);
    if (STILL) {
      await app.execute(`const style = document.createElement('style');
        style.textContent = '*, *::before, *::after { animation: none !important; }';
        document.head.appendChild(style); return true`);
    }
    await app.click('#bench-cell');
    // The page at rest, once the start's background work (other workspaces prepared, the meal plan's
    // catalogue written) is over: what it costs the machine just to show the grid.
    await sleep(15000);
    const idleFrom = pageProcessCpu(app.pid);
    await sleep(5000);
    const idleCpuPercent = +(((pageProcessCpu(app.pid) - idleFrom) / 5) * 100).toFixed(1);
    const results: Record<string, ReturnType<typeof stats>> = {};
    for (const kind of ['arrow', 'edit'] as const) {
      await pressAll(app, kind, 4);
      const times = await pressAll(app, kind, KEYS);
      if (kind === 'arrow') results.arrow = stats(times.map((t) => t.ms));
      else {
        results.digit = stats(times.filter((t) => /^\d$/.test(t.key)).map((t) => t.ms));
        results.enter = stats(times.filter((t) => t.key === 'Enter').map((t) => t.ms));
      }
    }
    const rows = await app.execute<number>('return document.querySelectorAll(\'tr[data-testid="schedule-row"]\').length');
    return { people, still: STILL, rowsDrawn: rows, idleCpuPercent, ...results };
  } finally {
    await app.quit();
    user.cleanup();
  }
}

test('roster schedule grid, 200 to 1,000 people × 31 days, in the real window: keys to the frame that shows them', async () => {
  const builds = windowBuilds();
  const result: Record<string, Awaited<ReturnType<typeof measure>>[]> = Object.fromEntries(builds.map((b) => [b.name, []]));
  for (const people of SIZES) for (const build of builds) result[build.name]!.push(await measure(build.binary, people));
  console.log(JSON.stringify(result, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'roster-grid.json'), JSON.stringify(result, null, 2));
}, 30 * 60_000);
