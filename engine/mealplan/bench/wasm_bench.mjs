// Speed of one weekly generation in WebAssembly with the page's JSON round trip (JSON.stringify of the inputs,
// the call, decoding and JSON.parse of the answer): all 13 norms with 350 people each on the full seed
// catalogue. Under Node, and in headless Chromium (the page's engine), median of 30 runs after warm-up.
//   node engine/mealplan/bench/wasm_bench.mjs        (after engine/wasm/build.sh mealplan and npm ci in ui/)
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '../../..');
const generated = join(root, 'ui/src/engine/generated');
const factory = (await import(join(generated, 'velort_mealplan.mjs'))).default;
const raw = await factory({ wasmBinary: readFileSync(join(generated, 'velort_mealplan.wasm')) });
const decoder = new TextDecoder('latin1');

// The seed catalogue as a freshly seeded database holds it, with stock that runs out of some products.
const catalogue = JSON.parse(decoder.decode(raw.catalogueJsonBytes()));
const products = catalogue.seedProducts.map((p, i) => ({
  ...p,
  id: i + 1,
  stock_grams: (i + 1) % 3 === 0 ? 0 : 100000 * (((i + 1) % 5) + 1),
}));
const keyOf = new Map(products.map((p) => [p.name, p.id]));
const dishes = catalogue.seedDishes.map((d, i) => ({
  id: i + 1,
  name: d.name,
  type: d.type,
  ingredients: d.ingredients.map((r) => ({ productId: keyOf.get(r.productName), mass_brutto: r.mass_brutto })),
}));
const input = {
  startDate: '2026-12-14',
  headcount: Object.fromEntries(catalogue.norms.map((n) => [n.id, 350])),
  products,
  dishes,
  allowPerishableSubstitutions: true,
  deliveries: [{ date: '2026-12-16', productId: keyOf.get('Картофель свежий'), quantity_grams: 2000000 }],
};

function roundTrip(call) {
  const answer = JSON.parse(decoder.decode(call(JSON.stringify(input))));
  if (!answer.success) throw new Error(answer.error ?? answer.warnings?.[0]?.message);
  return answer;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// Wall time, and this process's CPU time (steadier on a busy machine).
const nodeTimes = [];
const nodeCpu = [];
for (let i = 0; i < 5; i++) roundTrip((t) => raw.generateWeeklyMenuBytes(t));
for (let i = 0; i < 30; i++) {
  const c0 = process.cpuUsage();
  const t0 = performance.now();
  roundTrip((t) => raw.generateWeeklyMenuBytes(t));
  nodeTimes.push(performance.now() - t0);
  const c = process.cpuUsage(c0);
  nodeCpu.push((c.user + c.system) / 1000);
}
const sample = roundTrip((t) => raw.generateWeeklyMenuBytes(t));
console.log(`answer: ${Object.keys(sample.menus).length} norms, ${sample.appliedSubstitutions.length} substitutions, ` +
  `${sample.warnings.length} warnings, ${(JSON.stringify(sample).length / 1024).toFixed(0)} kB`);
console.log(`Node     wasm + JSON round trip: median ${median(nodeTimes).toFixed(1)} ms (min ${Math.min(...nodeTimes).toFixed(1)}), ` +
  `CPU median ${median(nodeCpu).toFixed(1)} ms`);

// Chromium: the module served over HTTP as the page loads it.
const files = {
  '/velort_mealplan.mjs': ['text/javascript', readFileSync(join(generated, 'velort_mealplan.mjs'))],
  '/velort_mealplan.wasm': ['application/wasm', readFileSync(join(generated, 'velort_mealplan.wasm'))],
  '/input.json': ['application/json', Buffer.from(JSON.stringify(input))],
  '/': ['text/html', Buffer.from('<!doctype html><meta charset="utf-8"><title>bench</title>')],
};
const server = createServer((req, res) => {
  const file = files[req.url];
  if (!file) return res.writeHead(404).end();
  res.writeHead(200, { 'content-type': file[0] }).end(file[1]);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const { chromium } = createRequire(join(root, 'ui/package.json'))('playwright-core');
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${base}/`);
  const times = await page.evaluate(async (baseUrl) => {
    const factory = (await import(`${baseUrl}/velort_mealplan.mjs`)).default;
    const mod = await factory({ locateFile: (f) => `${baseUrl}/${f}` });
    const input = await (await fetch(`${baseUrl}/input.json`)).json();
    const decoder = new TextDecoder('latin1');
    const run = () => JSON.parse(decoder.decode(mod.generateWeeklyMenuBytes(JSON.stringify(input))));
    for (let i = 0; i < 5; i++) run();
    const out = [];
    for (let i = 0; i < 30; i++) {
      const t0 = performance.now();
      const answer = run();
      out.push(performance.now() - t0);
      if (!answer.success) throw new Error('generation failed');
    }
    return out;
  }, base);
  console.log(`Chromium wasm + JSON round trip: median ${median(times).toFixed(1)} ms (min ${Math.min(...times).toFixed(1)})`);
} finally {
  await browser.close();
  server.close();
}
