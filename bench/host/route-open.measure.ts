// Measurements (not a test; run by bench/host/run.sh): from a click on a workspace tab of the header to
// that workspace's screen ready for input, for every workspace, on the first visit after start and on a
// later one (back to "Главная", then the tab again); in the real window (velort through its WebDriver)
// and in headless Chromium against velort-serve, side by side in one run. The window is measured twice:
// with a new profile (the program's very first start, which also fills the database) and with the
// profile of a user who has opened every workspace before (every later start).
//
// "Ready" is the first frame after the click that shows the workspace's own page (its address, its
// content, no loading indicator), timed after that frame's style, layout and paint: the click event's
// time to a task queued from that frame's animation callback.
//
// The first click comes 150 ms, 500 ms and 1 s after the start page is up (VELORT_BENCH_FIRST_CLICK_MS, a
// comma-separated list, sets others): early clicks find the workspaces still being prepared in the background.
//
// With VELORT_BENCH_BASELINE=<dir> (holding `velort` and `ui-dist/`, an earlier build), the same runs are
// made for that build too, alternately, for a before/after comparison under the same load.
import { spawn, execFileSync, type ChildProcess } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'vitest';
import { launchChromium, waitForAppStart } from '../../tests/browser/harness';
import {
  BUILD_DIR, REPO_ROOT, VELORT_BIN, launchVelort, makeUser, type TestUser, type VelortSession,
} from '../../tests/host/host-harness';

const RUNS = Number(process.env.VELORT_BENCH_RUNS ?? 5);
/** How long a user looks at the start page before the first click, one set of runs each. */
const FIRST_CLICKS_MS = (process.env.VELORT_BENCH_FIRST_CLICK_MS ?? '150,500,1000').split(',').map(Number);
const LATER_CLICK_AFTER_MS = 500;
const BASELINE = process.env.VELORT_BENCH_BASELINE;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

interface Workspace {
  tab: string;
  path: string;
  /** What the workspace's first view shows once it takes input. */
  ready: string;
}

const WORKSPACES: Workspace[] = [
  { tab: 'calc', path: '/calc', ready: '[data-testid="calculator-screen"]' },
  { tab: 'raznoryadka', path: '/raznoryadka', ready: '[data-testid="roster-frame"] main' },
  { tab: 'raskladka', path: '/raskladka', ready: '[data-testid="mealplan-dashboard"]' },
];

// Installed before each click. Resolves window.__velortOpened with the milliseconds from the click to
// the ready frame.
const ARM_PROBE = `
  const [path, selector] = arguments;
  window.__velortOpened = null;
  const ready = () => location.pathname === path && !document.querySelector('[data-testid="zarn-landing"]') &&
    !document.querySelector('[data-testid="zarn-page-loading"]') && document.querySelector('#root ' + selector);
  document.addEventListener('click', (e) => {
    const now = performance.now();
    // The event's own time stamp includes any wait before the page saw the click; trust it when plausible.
    const clicked = e.timeStamp > 0 && e.timeStamp <= now && now - e.timeStamp < 5000 ? e.timeStamp : now;
    const check = () => {
      if (!ready()) return false;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => { window.__velortOpened = performance.now() - clicked; }, 0));
      return true;
    };
    const observer = new MutationObserver(check);
    observer.observe(document.getElementById('root'), { subtree: true, childList: true, attributes: true });
    queueMicrotask(check);
  }, { capture: true, once: true });
  return true;
`;
const READ_PROBE = 'return window.__velortOpened;';

type Visits = Record<string, { first: number[]; later: number[] }>;

function emptyVisits(): Visits {
  return Object.fromEntries(WORKSPACES.map((w) => [w.tab, { first: [], later: [] }]));
}

interface Driver {
  execute<T>(body: string, ...args: unknown[]): Promise<T>;
  click(selector: string): Promise<void>;
}

async function openOnce(driver: Driver, w: Workspace): Promise<number> {
  await driver.execute(ARM_PROBE, w.path, w.ready);
  await driver.click(`[data-nav-id="${w.tab}"]`);
  const until = Date.now() + 30_000;
  for (;;) {
    const ms = await driver.execute<number | null>(READ_PROBE);
    if (typeof ms === 'number') return ms;
    if (Date.now() > until) throw new Error(`${w.path} never became ready`);
    await sleep(25);
  }
}

async function backHome(driver: Driver): Promise<void> {
  await driver.click('[data-nav-id="home"]');
  const until = Date.now() + 10_000;
  while (!(await driver.execute<boolean>('return !!document.querySelector(\'[data-testid="zarn-landing"]\')'))) {
    if (Date.now() > until) throw new Error('the start page did not come back');
    await sleep(25);
  }
}

/** One fresh start per workspace: its first visit, then a later one. */
async function visitAll(
  start: () => Promise<{ driver: Driver; stop(): Promise<void> }>,
  firstClickAfterMs: number,
  into: Visits,
): Promise<void> {
  for (const w of WORKSPACES) {
    const { driver, stop } = await start();
    try {
      await sleep(firstClickAfterMs);
      into[w.tab].first.push(await openOnce(driver, w));
      await backHome(driver);
      await sleep(LATER_CLICK_AFTER_MS);
      into[w.tab].later.push(await openOnce(driver, w));
    } finally {
      await stop();
    }
  }
}

/** Starts the window with a new profile, or with `user`'s (kept after the stop). */
function windowStarter(binary: string, user?: TestUser) {
  return async () => {
    const own = user ?? makeUser();
    const app: VelortSession = await launchVelort(own, { binary });
    return {
      driver: { execute: app.execute, click: app.click } as Driver,
      async stop() {
        await app.quit();
        if (!user) own.cleanup();
      },
    };
  };
}

/** A profile in which every workspace has been opened once, as after the program's first day. */
async function returningUser(binary: string): Promise<TestUser> {
  const user = makeUser();
  const { driver, stop } = await windowStarter(binary, user)();
  try {
    for (const w of WORKSPACES) {
      await openOnce(driver, w);
      await backHome(driver);
    }
  } finally {
    await stop();
  }
  return user;
}

/** velort-serve over a content store packed from `dist`. */
async function serveDist(dist: string): Promise<{ baseUrl: string; stop(): Promise<void> }> {
  const work = mkdtempSync(path.join(os.tmpdir(), 'velort-route-bench-'));
  const store = path.join(work, 'velort.store');
  execFileSync(path.join(BUILD_DIR, 'tools', 'velort-pack'), [dist, store], { stdio: 'ignore' });
  const child: ChildProcess = spawn(path.join(BUILD_DIR, 'host', 'velort-serve'), ['--port', '0', '--store', store, '--exit-with-stdin'], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const port = await new Promise<number>((resolve) => {
    let out = '';
    child.stdout!.on('data', (c: Buffer) => {
      out += c.toString();
      if (out.includes('\n')) resolve(Number(out.split('\n')[0]));
    });
  });
  return {
    baseUrl: `http://127.0.0.1:${port}`,
    async stop() {
      const gone = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await gone;
      rmSync(work, { recursive: true, force: true });
    },
  };
}

function chromiumStarter(baseUrl: string, browser: Awaited<ReturnType<typeof launchChromium>>) {
  return async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${baseUrl}/`);
    await page.waitForSelector('[data-testid="zarn-landing"]');
    await waitForAppStart(page);
    const driver: Driver = {
      execute: <T,>(body: string, ...args: unknown[]) =>
        page.evaluate(([b, a]) => new Function(b as string)(...(a as unknown[])), [body, args] as const) as Promise<T>,
      click: (selector) => page.click(selector),
    };
    return { driver, stop: () => context.close() };
  };
}

function summary(v: Visits) {
  return Object.fromEntries(
    Object.entries(v).map(([tab, { first, later }]) => [
      tab,
      {
        firstMs: Math.round(median(first)),
        laterMs: Math.round(median(later)),
        // The least disturbed runs: on a shared machine the minimum is the figure to compare with the target.
        firstMinMs: Math.round(Math.min(...first)),
        laterMinMs: Math.round(Math.min(...later)),
        firstMaxMs: Math.round(Math.max(...first)),
      },
    ]),
  );
}

test('click on a workspace tab to its screen ready: real window and Chromium', async () => {
  const builds: { name: string; binary: string; dist: string }[] = [
    { name: 'current', binary: VELORT_BIN, dist: path.join(REPO_ROOT, 'ui', 'dist') },
  ];
  if (BASELINE) {
    const binary = path.join(BASELINE, 'velort');
    const dist = path.join(BASELINE, 'ui-dist');
    for (const f of [binary, dist]) if (!existsSync(f)) throw new Error(`${f} is missing (VELORT_BENCH_BASELINE)`);
    builds.unshift({ name: 'baseline', binary, dist });
  }
  const servers = await Promise.all(builds.map((b) => serveDist(b.dist)));
  const browser = await launchChromium();
  type Modes = { window: Visits; windowReturning: Visits; chromium: Visits };
  const results: Record<number, Modes>[] = builds.map(() =>
    Object.fromEntries(FIRST_CLICKS_MS.map((d) => [d, { window: emptyVisits(), windowReturning: emptyVisits(), chromium: emptyVisits() }])),
  );
  const returning: TestUser[] = [];
  try {
    for (const build of builds) returning.push(await returningUser(build.binary));
    // Alternating runs share the machine's load fairly.
    for (let i = 0; i < RUNS; i++) {
      for (const d of FIRST_CLICKS_MS) {
        for (const [b, build] of builds.entries()) {
          const into = results[b][d];
          await visitAll(windowStarter(build.binary), d, into.window);
          await visitAll(windowStarter(build.binary, returning[b]), d, into.windowReturning);
          await visitAll(chromiumStarter(servers[b].baseUrl, browser), d, into.chromium);
        }
      }
    }
  } finally {
    await browser.close();
    await Promise.all(servers.map((s) => s.stop()));
    for (const user of returning) user.cleanup();
  }
  const result = Object.fromEntries(
    builds.map((b, i) => [
      b.name,
      Object.fromEntries(
        FIRST_CLICKS_MS.map((d) => [
          `firstClickAfter${d}ms`,
          {
            window: summary(results[i][d].window),
            windowReturning: summary(results[i][d].windowReturning),
            chromium: summary(results[i][d].chromium),
          },
        ]),
      ),
    ]),
  );
  console.log(JSON.stringify({ runs: RUNS, ...result }, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'route-open.json'), JSON.stringify({ result, raw: results }, null, 2));
});
