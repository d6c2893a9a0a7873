// Measurements (not a test; run by bench/host/run.sh): start to first paint of the landing page and
// the memory of all processes, for velort and for Debian's Chromium in app mode showing the same built
// UI from the same store; and serving the largest script bundle from the store against the same
// bytes held uncompressed in memory, as the page sees it.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { test } from 'vitest';
import { startAppServer } from '../../tests/browser/harness';
import { BUILD_DIR, REPO_ROOT, launchVelort, makeUser, treeMemory } from '../../tests/host/host-harness';

const RUNS = Number(process.env.VELORT_BENCH_RUNS ?? 5);
const SETTLE_MS = 3000;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Epoch time of the landing page's first contentful paint, read in the page.
const FIRST_PAINT = `
  const e = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
  return e ? performance.timeOrigin + e.startTime : null;`;

interface Run {
  firstPaintMs: number;
  rssKiB: number;
  pssKiB: number;
  processes: number;
}

async function velortRun(): Promise<Run> {
  const user = makeUser();
  const app = await launchVelort(user);
  try {
    const paint = await app.waitFor<number>(FIRST_PAINT, 30_000);
    await sleep(SETTLE_MS);
    const mem = treeMemory(app.pid);
    return { firstPaintMs: paint - app.startedAt, rssKiB: mem.rss, pssKiB: mem.pss, processes: mem.processes };
  } finally {
    await app.quit();
    user.cleanup();
  }
}

async function chromiumRun(baseUrl: string): Promise<Run> {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'velort-chromium-'));
  const port = 9300 + Math.floor(Math.random() * 500);
  const started = Date.now();
  const child = spawn(
    '/usr/bin/chromium',
    [
      `--app=${baseUrl}/`, `--user-data-dir=${profile}`, '--window-size=1320,860', `--remote-debugging-port=${port}`,
      '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--no-default-browser-check', '--password-store=basic',
    ],
    { stdio: 'ignore' },
  );
  try {
    let browser;
    for (let i = 0; !browser; i++) {
      try {
        browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      } catch (e) {
        if (i > 200) throw e;
        await sleep(50);
      }
    }
    let page;
    for (let i = 0; !page; i++) {
      page = browser.contexts().flatMap((c) => c.pages()).find((p) => p.url().startsWith(baseUrl));
      if (!page) await sleep(50);
      if (i > 400) throw new Error('the app window did not open');
    }
    let paint: number | null = null;
    while (paint === null) {
      paint = await page.evaluate(`(() => {${FIRST_PAINT}})()`);
      if (paint === null) await sleep(50);
    }
    await sleep(SETTLE_MS);
    const mem = treeMemory(child.pid!);
    await browser.close().catch(() => {});
    return { firstPaintMs: paint - started, rssKiB: mem.rss, pssKiB: mem.pss, processes: mem.processes };
  } finally {
    child.kill('SIGTERM');
    await new Promise((r) => child.once('exit', r));
    rmSync(profile, { recursive: true, force: true });
  }
}

function summary(runs: Run[]) {
  return {
    firstPaintMs: Math.round(median(runs.map((r) => r.firstPaintMs))),
    rssMiB: +(median(runs.map((r) => r.rssKiB)) / 1024).toFixed(1),
    pssMiB: +(median(runs.map((r) => r.pssKiB)) / 1024).toFixed(1),
    processes: median(runs.map((r) => r.processes)),
  };
}

test('start to first paint and memory: velort against chromium --app', async () => {
  const server = await startAppServer();
  const velort: Run[] = [];
  const chrome: Run[] = [];
  try {
    // Alternating runs share the machine's load fairly.
    for (let i = 0; i < RUNS; i++) {
      velort.push(await velortRun());
      chrome.push(await chromiumRun(server.baseUrl));
    }
  } finally {
    await server.stop();
  }
  const result = { runs: RUNS, velort: summary(velort), chromiumApp: summary(chrome) };
  console.log(JSON.stringify(result, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'host-startup.json'), JSON.stringify({ result, velort, chrome }, null, 2));
});

test('serving the largest script bundle: from the store against uncompressed in memory', async () => {
  const assets = path.join(REPO_ROOT, 'ui', 'dist', 'assets');
  const largest = readdirSync(assets)
    .filter((f) => f.endsWith('.js'))
    .sort((a, b) => statSync(path.join(assets, b)).size - statSync(path.join(assets, a)).size)[0];
  const user = makeUser();
  const app = await launchVelort(user);
  try {
    // Each fetch bypasses the page's caches, so every request of the store's bundle is answered by the
    // host anew (resolution, decompression, typing). The reference is a Blob URL of the very same
    // bytes: held uncompressed in memory and delivered through the same loader.
    const timings = await app.executeAsync<{ store: number[]; memory: number[]; bytes: number }>(
      `const [url, done] = arguments;
       (async () => {
         const first = await (await fetch(url, { cache: 'no-store' })).arrayBuffer();
         const blobUrl = URL.createObjectURL(new Blob([first], { type: 'text/javascript' }));
         const store = [], memory = [];
         for (let i = 0; i < 30; i++) {
           let t = performance.now();
           await (await fetch(url, { cache: 'no-store' })).arrayBuffer();
           store.push(performance.now() - t);
           t = performance.now();
           await (await fetch(blobUrl, { cache: 'no-store' })).arrayBuffer();
           memory.push(performance.now() - t);
         }
         return { store, memory, bytes: first.byteLength };
       })().then(done, (e) => done(String(e)));`,
      `/assets/${largest}`,
    );
    const store = median(timings.store);
    const memory = median(timings.memory);
    const result = {
      file: largest,
      bytes: timings.bytes,
      fromStoreMs: +store.toFixed(2),
      uncompressedInMemoryMs: +memory.toFixed(2),
      ratio: +(store / memory).toFixed(2),
    };
    console.log(JSON.stringify(result, null, 2));
    mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
    writeFileSync(path.join(BUILD_DIR, 'bench', 'host-serving.json'), JSON.stringify({ result, timings }, null, 2));
  } finally {
    await app.quit();
    user.cleanup();
  }
});
