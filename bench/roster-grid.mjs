// Benchmark of the roster's schedule grid in real Chromium (not part of test.sh): 200 people × 31 days, or as
// many as the second argument says.
//
//   node bench/roster-grid.mjs [keystrokes] [people]     (from the repository root, after tools/build.sh)
//   VELORT_BENCH_UI_DIST=<an earlier build's ui/dist> node bench/roster-grid.mjs    (the same for that build)
//
// Serves the built UI (ui/dist, packed into the content store) through build/host/velort-serve, opens the
// register in headless /usr/bin/chromium, stores the people in six work objects with a full month of shifts
// each (March 2025, some sent to another object for a few days, so the grid has attached rows), and measures:
//   - open: from the click on "График смен" in the roster navigation to the first frame that shows the grid
//     (data read from IndexedDB, one engine call for the whole month, the rows in view drawn), five times;
//   - keystroke: from a typed key to the frame that shows the cell editor with it, and from Enter to the frame
//     that shows the committed value in the grid (buffer, one engine call, the row repainted), alternating
//     values so every commit changes a cell.
// Prints the median, 95th percentile and maximum, in milliseconds. Wall-clock figures grow with the machine's
// load (other processes take the CPU between the page's tasks), so the page's main-thread CPU time, read from a
// Chromium trace (the thread time of its tasks), is printed beside them: the part that is this program's own.
import { chromium, serveBuiltUi } from './lib/servedUi.mjs';
import { seedRosterMonth } from './lib/rosterMonth.mjs';

const KEYS = Number(process.argv[2] ?? 60);
const PEOPLE = Number(process.argv[3] ?? 200);
const YEAR = 2025;
const MONTH = 3;

const served = await serveBuiltUi();
const base = served.base;

/** Thread CPU time (ms) of the page's main thread in a Chromium trace: the sum over its tasks and the longest. */
function mainThreadCpu(traceBuffer) {
  const events = JSON.parse(traceBuffer.toString()).traceEvents ?? [];
  const mains = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  let total = 0;
  let longest = 0;
  for (const e of events) {
    if (e.ph !== 'X' || e.name !== 'RunTask' || !mains.has(`${e.pid}:${e.tid}`)) continue;
    const ms = (e.tdur ?? e.dur ?? 0) / 1000;
    total += ms;
    longest = Math.max(longest, ms);
  }
  return { total, longest };
}
const TRACE_CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline'];

const stats = (values) => {
  const s = [...values].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${s[s.length - 1].toFixed(1)} ms (${s.length} samples)`;
};

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1320, height: 860 } });
  await page.goto(`${base}/raznoryadka/workers`);
  await page.getByTestId('workers-page').waitFor({ timeout: 60_000 });
  await page.evaluate(seedRosterMonth, { people: PEOPLE, year: YEAR, month: MONTH });

  // ---- open ----
  const opens = [];
  const openCpu = [];
  for (let run = 0; run < 6; run++) {
    await page.goto(`${base}/raznoryadka/workers`);
    await page.getByTestId('workers-page').waitFor({ timeout: 60_000 });
    await page.waitForTimeout(300);
    await browser.startTracing(page, { categories: TRACE_CATEGORIES });
    const ms = await page.evaluate((people) => new Promise((resolve) => {
      const start = performance.now();
      const done = () => {
        // The grid draws the rows in view (and a margin); it is open once they are there.
        const rows = document.querySelectorAll('[data-testid="schedule-grid"] tr[data-testid="schedule-row"]').length;
        if (rows < Math.min(people, 15)) return false;
        requestAnimationFrame(() => resolve(performance.now() - start));
        return true;
      };
      const observer = new MutationObserver(() => { if (done()) observer.disconnect(); });
      observer.observe(document.body, { subtree: true, childList: true });
      document.getElementById('tour-nav-schedule').click();
    }), PEOPLE);
    const cpu = mainThreadCpu(await browser.stopTracing());
    if (run > 0) { // the first run also compiles the page's code
      opens.push(ms);
      openCpu.push(cpu.total);
    }
  }
  const rows = await page.locator('tr[data-testid="schedule-row"]').count();
  console.log(`roster schedule grid, ${PEOPLE} people × 31 days (${rows} rows drawn for the view; the others as they scroll in)`);
  console.log(`  open (navigation click → grid painted):  ${stats(opens)}`);
  console.log(`    main-thread CPU of the open:            ${stats(openCpu)}`);

  // ---- keystrokes ----
  await page.locator('tr[data-testid="schedule-row"]').nth(8).locator('td[data-cell$=":15"]').click();
  await page.evaluate(() => {
    const w = window;
    w.__samples = [];
    let pending = null;
    document.addEventListener('keydown', (e) => { pending = { key: e.key, t0: e.timeStamp }; }, true);
    new MutationObserver(() => {
      if (!pending) return;
      const { key, t0 } = pending;
      pending = null;
      const dom = performance.now() - t0;
      requestAnimationFrame(() => w.__samples.push({ key, dom, frame: performance.now() - t0 }));
    }).observe(document.querySelector('[data-testid="schedule-grid"]'), { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const press = async (key, count) => {
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.__samples.length >= n, count, { timeout: 10_000 });
  };
  await browser.startTracing(page, { categories: TRACE_CATEGORIES });
  let n = 0;
  for (let i = 0; i < KEYS; i++) {
    await press(i % 2 === 0 ? '3' : '1', ++n);
    await press('Enter', ++n);
    await press('ArrowUp', ++n);
  }
  const keyCpu = mainThreadCpu(await browser.stopTracing());
  const samples = await page.evaluate(() => window.__samples);
  const typed = samples.filter((s) => /^\d$/.test(s.key)).map((s) => s.frame);
  const committed = samples.filter((s) => s.key === 'Enter').map((s) => s.frame);
  const moved = samples.filter((s) => s.key === 'ArrowUp').map((s) => s.frame);
  console.log(`  key → editor shown (next frame):          ${stats(typed)}`);
  console.log(`  Enter → value in the grid (next frame):   ${stats(committed)}`);
  console.log(`  arrow → selection moved (next frame):     ${stats(moved)}`);
  console.log(`    main-thread CPU per key (all three kinds, average): ${(keyCpu.total / samples.length).toFixed(1)} ms; longest task ${keyCpu.longest.toFixed(1)} ms`);
} finally {
  await browser.close();
  served.stop();
}
