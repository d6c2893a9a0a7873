// Benchmark of the local database in real Chromium (not part of test.sh).
//
//   node bench/data-bench.mjs            (from the repository root; needs `npm ci` in ui/)
//
// Builds the data module with Vite into a temporary folder, serves it on 127.0.0.1, and in
// headless /usr/bin/chromium fills a database with 500 workers × 24 months of schedules
// through the tracked layer, then measures:
//   - 10,000 tracked writes one after another (sbSchedules.upsert of a worker-month, each its
//     own transaction with the queue entry), as writes per second;
//   - as a baseline, 2,000 bare puts of schedule rows without the queue, one transaction each;
//   - 10,000 tracked writes as one sbSchedules.bulkAdd;
//   - the look-up of one worker-month by [year+month+workerId] (sbSchedules.first), median
//     and 95th percentile over 1,000 random look-ups, and the first one after a reload.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const UI = path.join(ROOT, 'ui');
const requireFromUi = createRequire(path.join(UI, 'package.json'));
const { chromium } = requireFromUi('playwright-core');
const vitePkgFile = requireFromUi.resolve('vite/package.json');
// Vite is ESM only; find its entry from its package file, since bench/ has no node_modules.
const viteExport = JSON.parse(readFileSync(vitePkgFile, 'utf8')).exports['.'];
const viteEntry = typeof viteExport === 'string' ? viteExport : (viteExport.import?.default ?? viteExport.import ?? viteExport.default);
const { build } = await import(pathToFileURL(path.join(path.dirname(vitePkgFile), viteEntry)).href);

const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

async function buildBundle(dir) {
  const moduleFile = path.join(UI, 'src', 'data', 'db.ts');
  writeFileSync(
    path.join(dir, 'entry.js'),
    `window.loadDataModule = async () => {
       window.dataModule = await import(${JSON.stringify(moduleFile)});
       await window.dataModule.dbReady;
     };`,
  );
  writeFileSync(path.join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><script type="module" src="./entry.js"></script>');
  const dist = path.join(dir, 'dist');
  await build({ root: dir, configFile: false, logLevel: 'warn', build: { outDir: dist, emptyOutDir: true } });
  return dist;
}

function serve(dist) {
  const types = { '.html': 'text/html', '.js': 'text/javascript' };
  const srv = createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    const file = path.join(dist, rel === '/' ? 'index.html' : rel);
    let body;
    try {
      body = readFileSync(file);
    } catch {
      return void res.writeHead(404).end();
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
  });
  return new Promise((resolve) => srv.listen(0, '127.0.0.1', () => resolve(srv)));
}

const dir = mkdtempSync(path.join(tmpdir(), 'velort-data-bench-'));
const server = await serve(await buildBundle(dir));
const baseUrl = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });

try {
  const page = await browser.newPage();
  await page.goto(baseUrl);
  await page.waitForFunction(() => typeof window.loadDataModule === 'function');

  const fill = await page.evaluate(async () => {
    await window.loadDataModule();
    const { sbWorkers, sbSchedules } = window.dataModule;
    const t0 = performance.now();
    const workers = await sbWorkers.bulkAdd(
      Array.from({ length: 500 }, (_, i) => ({
        name: `Работник ${i + 1}`, position: 'Рабочий', workplace: 'ПИЩЕБЛОК', isActive: true,
        status: 'Активен', weeklyHours: 40, hireDate: '2023-01-01', birthYear: 1980 + (i % 20),
      })),
    );
    const rows = [];
    for (const workerId of workers) {
      for (let m = 0; m < 24; m++) {
        const days = {};
        for (let d = 1; d <= 28; d++) days[d] = ['1', '2', 'В', '3'][(d + workerId) % 4];
        rows.push({ workerId, year: 2024 + Math.floor(m / 12), month: (m % 12) + 1, days });
      }
    }
    await sbSchedules.bulkAdd(rows);
    return { workers: workers.length, rows: rows.length, ms: performance.now() - t0 };
  });

  const writes = await page.evaluate(async () => {
    const { sbSchedules, getPendingCount } = window.dataModule;
    const N = 10_000;
    const t0 = performance.now();
    for (let i = 0; i < N; i++) {
      const workerId = (i % 500) + 1;
      const month = (Math.floor(i / 500) % 12) + 1;
      const days = {};
      for (let d = 1; d <= 28; d++) days[d] = d === (i % 28) + 1 ? '2' : '1';
      await sbSchedules.upsert({ workerId, year: 2025, month, days });
    }
    const sequentialMs = performance.now() - t0;

    // Baseline: the same kind of write without the queue, a bare put per transaction.
    const { db } = window.dataModule;
    const rows2025 = await sbSchedules.where({ year: 2025, month: 1 });
    const B = 2_000;
    const tb = performance.now();
    for (let i = 0; i < B; i++) {
      const row = rows2025[i % rows2025.length];
      await db.schedules.put({ ...row, days: { ...row.days, '1': i % 2 ? '1' : '2' } });
    }
    const baselineMs = performance.now() - tb;

    const batch = [];
    for (let i = 0; i < N; i++) batch.push({ workerId: (i % 500) + 1, year: 2026, month: (Math.floor(i / 500) % 12) + 1, days: { '1': '1' } });
    const t1 = performance.now();
    await sbSchedules.bulkAdd(batch);
    const bulkMs = performance.now() - t1;
    return { N, sequentialMs, bulkMs, B, baselineMs, pending: await getPendingCount(), rows: await sbSchedules.count() };
  });

  const lookup = async () =>
    page.evaluate(async () => {
      const { sbSchedules } = window.dataModule;
      const first = performance.now();
      const row = await sbSchedules.first({ year: 2024, month: 7, workerId: 250 });
      const firstMs = performance.now() - first;
      if (!row) throw new Error('worker-month not found');
      const times = [];
      for (let i = 0; i < 1000; i++) {
        const workerId = 1 + Math.floor(Math.random() * 500);
        const month = 1 + Math.floor(Math.random() * 12);
        const t = performance.now();
        await sbSchedules.first({ year: 2024, month, workerId });
        times.push(performance.now() - t);
      }
      times.sort((a, b) => a - b);
      return { firstMs, medianMs: times[500], p95Ms: times[950] };
    });

  const warm = await lookup();
  await page.reload();
  await page.waitForFunction(() => typeof window.loadDataModule === 'function');
  await page.evaluate(() => window.loadDataModule());
  const afterReload = await lookup();

  const f = (n) => n.toFixed(n < 10 ? 3 : 0);
  console.log(`Chromium ${browser.version()}`);
  console.log(`fill: ${fill.workers} workers + ${fill.rows} schedule rows by tracked bulkAdd in ${f(fill.ms)} ms`);
  console.log(`database then: ${writes.rows} schedule rows, ${writes.pending} queue entries`);
  console.log(`${writes.N} tracked upserts one after another: ${f(writes.sequentialMs)} ms = ${f(writes.N / (writes.sequentialMs / 1000))} writes/s`);
  console.log(`baseline, ${writes.B} bare puts without the queue, one transaction each: ${f(writes.B / (writes.baselineMs / 1000))} writes/s`);
  console.log(`${writes.N} tracked writes as one bulkAdd: ${f(writes.bulkMs)} ms = ${f(writes.N / (writes.bulkMs / 1000))} writes/s`);
  console.log(`worker-month look-up by [year+month+workerId]: median ${f(warm.medianMs)} ms, p95 ${f(warm.p95Ms)} ms (1000 random)`);
  console.log(`first look-up after a page reload: ${f(afterReload.firstMs)} ms; then median ${f(afterReload.medianMs)} ms`);
} finally {
  await browser.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
