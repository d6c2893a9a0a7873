// Where the time goes when a workspace opens (not part of test.sh): a CPU profile of headless Chromium
// through the DevTools protocol, for the start page (from navigation until its idle prefetch is done)
// and for a click on each workspace tab (first visit, then a later one), with the main thread's long
// tasks. Prints, for each phase, the CPU time by script and the functions with the most self time.
//
//   node bench/route-profile.mjs [first-click-delay-ms]     (from the repository root, after tools/build.sh)
//
// The delay (default 1000 ms) is how long the user looks at the start page before the first click.
import { chromium, serveBuiltUi } from './lib/servedUi.mjs';

const FIRST_CLICK_AFTER_MS = Number(process.argv[2] ?? 1000);
const WORKSPACES = [
  { tab: 'calc', path: '/calc', ready: '[data-testid="calculator-screen"]' },
  { tab: 'raznoryadka', path: '/raznoryadka', ready: '[data-testid="roster-frame"] main' },
  { tab: 'raskladka', path: '/raskladka', ready: '[data-testid="mealplan-dashboard"]' },
];

const served = await serveBuiltUi();
const base = served.base;

/** Self time (ms) by script file and by function, from a CPU profile's samples. */
function summarise(profile) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const selfMs = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const id = profile.samples[i];
    selfMs.set(id, (selfMs.get(id) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
  }
  const byFile = new Map();
  const byFunction = new Map();
  let busy = 0;
  for (const [id, ms] of selfMs) {
    const { callFrame } = nodes.get(id);
    if (callFrame.functionName === '(idle)' || callFrame.functionName === '(program)') continue;
    busy += ms;
    const file = callFrame.url ? callFrame.url.replace(base, '').replace(/-[A-Za-z0-9_-]{8}\.(js|mjs)$/, '.$1') : callFrame.functionName;
    byFile.set(file, (byFile.get(file) ?? 0) + ms);
    const fn = `${callFrame.functionName || '(anonymous)'} ${file}:${callFrame.lineNumber + 1}`;
    byFunction.set(fn, (byFunction.get(fn) ?? 0) + ms);
  }
  const top = (m, n) => [...m].sort((a, b) => b[1] - a[1]).slice(0, n).map(([k, v]) => `    ${v.toFixed(1).padStart(7)} ms  ${k}`);
  return [`  busy ${busy.toFixed(1)} ms; by script:`, ...top(byFile, 8), '  top functions (self time):', ...top(byFunction, 8)].join('\n');
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  for (const w of WORKSPACES) {
    const context = await browser.newContext({ viewport: { width: 1320, height: 860 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await page.addInitScript(() => {
      window.__longTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.__longTasks.push({ start: e.startTime, ms: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    });

    const phase = async (title, action) => {
      await page.evaluate(() => { window.__longTasks = []; });
      await cdp.send('Profiler.start');
      const started = Date.now();
      await action();
      const wallMs = Date.now() - started;
      const { profile } = await cdp.send('Profiler.stop');
      const longTasks = await page.evaluate(() => window.__longTasks.map((t) => Math.round(t.ms)));
      console.log(`${title}: ${wallMs} ms wall; long tasks ${JSON.stringify(longTasks)}\n${summarise(profile)}`);
    };
    const open = async () => {
      await page.click(`[data-nav-id="${w.tab}"]`);
      await page.waitForURL(`${base}${w.path}`);
      await page.waitForFunction(
        (ready) => !document.querySelector('[data-testid="zarn-page-loading"]') && document.querySelector(`#root ${ready}`),
        w.ready,
      );
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    };

    await cdp.send('Profiler.start');
    await page.goto(`${base}/`);
    await page.waitForSelector('[data-testid="zarn-landing"]');
    await page.waitForTimeout(FIRST_CLICK_AFTER_MS);
    const { profile: startProfile } = await cdp.send('Profiler.stop');
    const startTasks = await page.evaluate(() => window.__longTasks.map((t) => Math.round(t.ms)));
    console.log(`== ${w.path}\nstart page, until ${FIRST_CLICK_AFTER_MS} ms after it showed: long tasks ${JSON.stringify(startTasks)}\n${summarise(startProfile)}`);
    await phase(`click to ready, first visit`, open);
    await page.click('[data-nav-id="home"]');
    await page.waitForSelector('[data-testid="zarn-landing"]');
    await page.waitForTimeout(500);
    await phase(`click to ready, later visit`, open);
    await context.close();
  }
} finally {
  await browser.close();
  served.stop();
}
