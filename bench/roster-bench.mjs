// Benchmark of the roster engine in real Chromium (not part of test.sh): a month of 200 people
// (engine/roster/bench/month_200.json) through the page's own wrapper (ui/src/engine/roster.ts),
// WebAssembly with its JSON round trip: JSON.stringify of the records, the call, JSON.parse of the answer.
//
//   node bench/roster-bench.mjs            (from the repository root; after engine/wasm/build.sh roster)
//
// Measures, as median and 95th percentile over 200 runs after a warm-up:
//   - the timesheet of the month (what the timesheet grid and the dashboard pay),
//   - the same call with the input already as text (the engine and the answer's decoding alone),
//   - the schedule grid of the month (what the grid pays per repaint of its data).
// The native figures come from the engine's own benchmark (build/engine/roster/velort_roster_bench).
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
const viteExport = JSON.parse(readFileSync(vitePkgFile, 'utf8')).exports['.'];
const viteEntry = typeof viteExport === 'string' ? viteExport : (viteExport.import?.default ?? viteExport.import ?? viteExport.default);
const { build } = await import(pathToFileURL(path.join(path.dirname(vitePkgFile), viteEntry)).href);

const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];
const MONTH = readFileSync(path.join(ROOT, 'engine/roster/bench/month_200.json'), 'utf8');

async function buildBundle(dir) {
  const wrapper = path.join(UI, 'src', 'engine', 'roster.ts');
  const loader = path.join(UI, 'src', 'engine', 'rosterLoader.ts');
  writeFileSync(
    path.join(dir, 'entry.js'),
    `import { loadRosterEngine } from ${JSON.stringify(wrapper)};
     import { instantiateRosterModule } from ${JSON.stringify(loader)};
     window.loadEngine = async () => {
       window.engine = await loadRosterEngine();
       window.raw = await instantiateRosterModule();
     };`,
  );
  writeFileSync(path.join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><script type="module" src="./entry.js"></script>');
  const dist = path.join(dir, 'dist');
  await build({ root: dir, configFile: false, logLevel: 'warn', build: { outDir: dist, emptyOutDir: true } });
  writeFileSync(path.join(dist, 'month.json'), MONTH);
  return dist;
}

function serve(dist) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };
  const srv = createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    const rel = url === '/' ? 'index.html' : url;
    let body;
    try {
      body = readFileSync(path.join(dist, rel));
    } catch {
      return void res.writeHead(404).end();
    }
    res.writeHead(200, { 'content-type': types[path.extname(rel)] ?? 'application/octet-stream' }).end(body);
  });
  return new Promise((resolve) => srv.listen(0, '127.0.0.1', () => resolve(srv)));
}

const dir = mkdtempSync(path.join(tmpdir(), 'velort-roster-bench-'));
const server = await serve(await buildBundle(dir));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => typeof window.loadEngine === 'function');
  const result = await page.evaluate(async () => {
    await window.loadEngine();
    const month = await (await fetch('/month.json')).json();
    const gridInput = { ...month, schedules: month.schedules.filter((s) => s.month === month.month) };
    const decoder = new TextDecoder('latin1');
    const stats = (fn) => {
      for (let i = 0; i < 30; i++) fn();
      const times = [];
      for (let i = 0; i < 200; i++) {
        const t = performance.now();
        fn();
        times.push(performance.now() - t);
      }
      times.sort((a, b) => a - b);
      return { min: times[0], median: times[100], p95: times[190] };
    };
    const text = JSON.stringify(month);
    const rows = window.engine.timesheet(month);
    return {
      people: month.workers.length,
      rows: rows.length,
      inputKb: text.length / 1024,
      // The page's call: the wrapper trims the records, the engine answers the compact form, the wrapper expands it.
      roundTrip: stats(() => window.engine.timesheet(month)),
      callOnly: stats(() => decoder.decode(window.raw.timesheetBytes(text))),
      grid: stats(() => window.engine.monthGrid(gridInput)),
    };
  });
  const f = (n) => n.toFixed(2);
  const line = (label, s) => console.log(`${label.padEnd(56)} min ${f(s.min)} ms, median ${f(s.median)} ms, p95 ${f(s.p95)} ms`);
  console.log(`Chromium ${browser.version()}; ${result.people} people, ${result.rows} timesheet rows, input ${result.inputKb.toFixed(0)} KB`);
  line('timesheet, page call (stringify + wasm + parse + expand)', result.roundTrip);
  line('timesheet, full records as text, wasm call + decoding', result.callOnly);
  line('schedule grid, JSON round trip', result.grid);
  console.log('On a loaded machine the minimum is the figure closest to an idle one (see `uptime`).');
} finally {
  await browser.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
