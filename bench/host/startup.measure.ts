// Measurements (not a test; run by bench/host/run.sh): start to first paint of the landing page and
// the memory of all processes, for velort against the WebKitGTK floor (velort-webkit-floor: the
// smallest GTK 3 + WebKitGTK 4.1 program showing a static page in a window of velort's size) and
// against Debian's Chromium in app mode showing the same built UI from the same store; WebKit's own
// first contentful paint of the start document, which leaves the process start out; and serving the
// largest script bundle from the store against the same bytes held uncompressed in memory, as the
// page sees it. With VELORT_BENCH_BASELINE=<dir> (holding an earlier build's `velort`), that build
// is started too, in the same alternation, for a before/after comparison under the same load.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'vitest';
import { startAppServer } from '../../tests/browser/harness';
import {
  BUILD_DIR, REPO_ROOT, VELORT_BIN, launchVelort, makeUser, spawnVelort, treeMemory, windowColours,
} from '../../tests/host/host-harness';

const RUNS = Number(process.env.VELORT_BENCH_RUNS ?? 5);
const SETTLE_MS = 3000;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

interface Run {
  firstPaintMs: number;
  rssKiB: number;
  pssKiB: number;
  /** At first paint, before the page's idle work (velort prefetches its workspaces then). */
  pssAtPaintKiB: number;
  processes: number;
}

// First paint as seen from outside, the same way for both programs: the time from the start of the
// process until the middle of its window shows the page (many colours instead of one blank one).
async function timeToPaint(pid: number, started: number): Promise<number> {
  for (;;) {
    const colours = await windowColours(pid);
    if (colours !== null && colours >= 8) return Date.now() - started;
    if (Date.now() - started > 60_000) throw new Error('the window never showed the page');
    await sleep(20);
  }
}

const FLOOR_BIN = path.join(BUILD_DIR, 'bench', 'host', 'velort-webkit-floor');
const BASELINE = process.env.VELORT_BENCH_BASELINE;

async function velortRun(binary = VELORT_BIN): Promise<Run> {
  const user = makeUser();
  const started = Date.now();
  const app = spawnVelort(user, { binary });
  try {
    const firstPaintMs = await timeToPaint(app.pid, started);
    const atPaint = treeMemory(app.pid);
    await sleep(SETTLE_MS);
    const mem = treeMemory(app.pid);
    return { firstPaintMs, rssKiB: mem.rss, pssKiB: mem.pss, pssAtPaintKiB: atPaint.pss, processes: mem.processes };
  } finally {
    app.kill();
    await app.exited;
    user.cleanup();
  }
}

async function chromiumRun(baseUrl: string): Promise<Run> {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'velort-chromium-'));
  const started = Date.now();
  const child = spawn(
    '/usr/bin/chromium',
    [
      `--app=${baseUrl}/`, `--user-data-dir=${profile}`, '--window-size=1320,860',
      '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--no-default-browser-check', '--password-store=basic',
    ],
    // Its own process group, so the helpers it starts end with it.
    { stdio: 'ignore', detached: true },
  );
  try {
    const firstPaintMs = await timeToPaint(child.pid!, started);
    const atPaint = treeMemory(child.pid!);
    await sleep(SETTLE_MS);
    const mem = treeMemory(child.pid!);
    return { firstPaintMs, rssKiB: mem.rss, pssKiB: mem.pss, pssAtPaintKiB: atPaint.pss, processes: mem.processes };
  } finally {
    const gone = new Promise((r) => child.once('exit', r));
    try {
      process.kill(-child.pid!, 'SIGTERM');
    } catch {
      // already gone
    }
    await gone;
    await sleep(500);
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

function summary(runs: Run[]) {
  return {
    firstPaintMs: Math.round(median(runs.map((r) => r.firstPaintMs))),
    rssMiB: +(median(runs.map((r) => r.rssKiB)) / 1024).toFixed(1),
    pssMiB: +(median(runs.map((r) => r.pssKiB)) / 1024).toFixed(1),
    pssAtPaintMiB: +(median(runs.map((r) => r.pssAtPaintKiB)) / 1024).toFixed(1),
    minFirstPaintMs: Math.min(...runs.map((r) => r.firstPaintMs)),
    processes: median(runs.map((r) => r.processes)),
  };
}

const ratio = (a: number, b: number) => +(a / b).toFixed(2);

test('start to first paint and memory: velort against the WebKitGTK floor and chromium --app', async () => {
  const baselineBin = BASELINE ? path.join(BASELINE, 'velort') : null;
  if (baselineBin && !existsSync(baselineBin)) throw new Error(`${baselineBin} is missing (VELORT_BENCH_BASELINE)`);
  const server = await startAppServer();
  const velort: Run[] = [];
  const floor: Run[] = [];
  const baseline: Run[] = [];
  const chrome: Run[] = [];
  try {
    // Alternating runs share the machine's load fairly.
    for (let i = 0; i < RUNS; i++) {
      floor.push(await velortRun(FLOOR_BIN));
      velort.push(await velortRun());
      if (baselineBin) baseline.push(await velortRun(baselineBin));
      chrome.push(await chromiumRun(server.baseUrl));
    }
  } finally {
    await server.stop();
  }
  const v = summary(velort);
  const f = summary(floor);
  const result = {
    runs: RUNS,
    webkitFloor: f,
    velort: v,
    // Medians, and the minimums (the least disturbed runs on a shared machine) for the paint.
    velortToFloor: {
      firstPaint: ratio(v.firstPaintMs, f.firstPaintMs),
      minFirstPaint: ratio(v.minFirstPaintMs, f.minFirstPaintMs),
      pss: ratio(v.pssMiB, f.pssMiB),
      pssAtPaint: ratio(v.pssAtPaintMiB, f.pssAtPaintMiB),
    },
    ...(baselineBin ? { baseline: summary(baseline) } : {}),
    chromiumApp: summary(chrome),
  };
  console.log(JSON.stringify(result, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(
    path.join(BUILD_DIR, 'bench', 'host-startup.json'),
    JSON.stringify({ result, velort, floor, baseline, chrome }, null, 2),
  );
});

// WebKit's own time of the start document's first contentful paint, from the start of its navigation: the
// page's work up to its first frame without the process start in front of it, so a change to the
// document, its styles or what the host gives the page shows here well above the noise of the window
// figure. Read through WebDriver once the page has painted; the floor runs no script and has no such figure.
test('first contentful paint inside the page: velort (and the baseline build)', async () => {
  const builds: [string, string][] = [['velort', VELORT_BIN]];
  if (BASELINE) builds.push(['baseline', path.join(BASELINE, 'velort')]);
  const paints = new Map<string, number[]>(builds.map(([name]) => [name, []]));
  for (let i = 0; i < RUNS; i++) {
    for (const [name, binary] of builds) {
      const user = makeUser();
      const app = await launchVelort(user, { binary });
      try {
        const ms = await app.waitFor(`const [p] = performance.getEntriesByType('paint'); return p ? p.startTime : 0`, 30_000);
        paints.get(name)!.push(Math.round(ms as number));
      } finally {
        await app.quit();
        user.cleanup();
      }
    }
  }
  const result = Object.fromEntries(
    [...paints].map(([name, ms]) => [name, { medianMs: median(ms), minMs: Math.min(...ms), runs: ms }]),
  );
  console.log(JSON.stringify(result, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'host-startup-page-paint.json'), JSON.stringify(result, null, 2));
});

const KEEP_DECOMPRESSED_BIN = path.join(BUILD_DIR, 'host', 'velort-keep-decompressed');

test('serving the largest script bundle: from the store against uncompressed in memory', async () => {
  const result = {
    decompressEachRequest: await serving(undefined),
    keepDecompressed: await serving(KEEP_DECOMPRESSED_BIN),
  };
  console.log(JSON.stringify(result, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'host-serving.json'), JSON.stringify(result, null, 2));
});

async function serving(binary: string | undefined) {
  const assets = path.join(REPO_ROOT, 'ui', 'dist', 'assets');
  const largest = readdirSync(assets)
    .filter((f) => f.endsWith('.js'))
    .sort((a, b) => statSync(path.join(assets, b)).size - statSync(path.join(assets, a)).size)[0];
  const user = makeUser();
  const app = await launchVelort(user, { binary });
  try {
    await sleep(SETTLE_MS);
    const memory = treeMemory(app.pid);
    // Each fetch bypasses the page's caches, so every request of the store's bundle is answered by the
    // host anew (resolution, decompression, typing). The reference reads the very same bytes held
    // uncompressed in memory; the content policy refuses fetching a blob: address, so they are read
    // through a Response instead of the loader.
    const timings = await app.executeAsync<{ store: number[]; memory: number[]; bytes: number }>(
      `const [url, done] = arguments;
       (async () => {
         const first = await (await fetch(url, { cache: 'no-store' })).arrayBuffer();
         const store = [], memory = [];
         for (let i = 0; i < 30; i++) {
           let t = performance.now();
           await (await fetch(url, { cache: 'no-store' })).arrayBuffer();
           store.push(performance.now() - t);
           t = performance.now();
           await new Response(new Blob([first], { type: 'text/javascript' })).arrayBuffer();
           memory.push(performance.now() - t);
         }
         return { store, memory, bytes: first.byteLength };
       })().then(done, (e) => done(String(e)));`,
      `/assets/${largest}`,
    );
    if (typeof timings === 'string') throw new Error(`the page could not fetch the bundle: ${timings}`);
    const fromHost = median(timings.store);
    const blob = median(timings.memory);
    return {
      file: largest,
      bytes: timings.bytes,
      fetchFromHostMs: +fromHost.toFixed(2),
      fetchBlobInPageMs: +blob.toFixed(2),
      pssAtStartMiB: +(memory.pss / 1024).toFixed(1),
    };
  } finally {
    await app.quit();
    user.cleanup();
  }
}
