// Speed of the roster engine's WebAssembly build under Node (V8, as in Chromium): a month of 200 people
// (month_200.json) — the call alone and the page's round trip (JSON.stringify of the records, the call,
// JSON.parse of the answer). Reports wall and this process's CPU time per call; on a shared, loaded machine
// the CPU figure is the one to read. Other head counts repeat the 200 people with new ids and names, to see
// how the month grows; `--generated` measures another build of the engine (a baseline's).
//   node engine/roster/bench/wasm_bench.mjs [--generated DIR] [PEOPLE...]   (after engine/wasm/build.sh roster)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const at = args.indexOf('--generated');
const generated = at >= 0 ? resolve(args.splice(at, 2)[1]) : join(here, '../../../ui/src/engine/generated');
const counts = args.length > 0 ? args.map(Number) : [200];
const factory = (await import(join(generated, 'velort_roster.mjs'))).default;
const raw = await factory({ wasmBinary: readFileSync(join(generated, 'velort_roster.wasm')) });
const decoder = new TextDecoder('latin1');
const encoder = new TextEncoder();

function measure(name, fn) {
  for (let i = 0; i < 30; i++) fn();
  const wall = [];
  const cpu = [];
  for (let round = 0; round < 15; round++) {
    const n = 10;
    const c0 = process.cpuUsage();
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < n; i++) fn();
    wall.push(Number(process.hrtime.bigint() - t0) / n / 1e6);
    const c = process.cpuUsage(c0);
    cpu.push((c.user + c.system) / n / 1e3);
  }
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`${name.padEnd(44)} wall ${median(wall).toFixed(2).padStart(7)} ms   cpu ${median(cpu).toFixed(2).padStart(7)} ms`);
}

const month200 = JSON.parse(readFileSync(join(here, 'month_200.json'), 'utf8'));

// The 200 people repeated up to `people`, each copy with its own ids and a name of its own.
function monthOf(people) {
  const workers = [], schedules = [];
  for (let i = 0; i < people; i++) {
    const w = month200.workers[i % 200], copy = Math.floor(i / 200);
    const id = i + 1;
    workers.push({ ...w, id, name: copy === 0 ? w.name : `${w.name}-${copy}` });
    for (const s of month200.schedules) if (s.workerId === w.id) schedules.push({ ...s, id: schedules.length + 1, workerId: id });
  }
  return { ...month200, workers, schedules };
}
// The page's path (ui/src/engine/roster.ts): trimmed records in, the compact answer out (its expansion into
// rows is cheap and included here as the wrapper does it).
const WORKER_FIELDS = ['id', 'name', 'position', 'workplace', 'status', 'isActive', 'hireDate', 'fireDate', 'transferDate', 'weeklyHours'];
function pageInput(m) {
  const schedules = m.schedules.map((r) => (r.month === m.month - 1 ? { ...r, days: { 28: r.days[28] } } : r));
  const workers = m.workers.map((w) => Object.fromEntries(WORKER_FIELDS.filter((f) => f in w).map((f) => [f, w[f]])));
  return { ...m, workers, schedules };
}
function expand(wire) {
  return wire.rows.map((r) => {
    const dailyHours = {};
    for (let d = 0; d < r[5].length; d++) dailyHours[d + 1] = wire.entries[r[5][d]];
    return { workerId: r[0], name: r[1], position: r[2], group: r[3], status: r[4], dailyHours, totalHours: r[6] };
  });
}
for (const people of counts) {
  const month = monthOf(people);
  const text = JSON.stringify(month);
  const grid = JSON.stringify({ ...month, schedules: month.schedules.filter((s) => s.month === month.month) });
  console.log(`${month.workers.length} people, input ${(text.length / 1024).toFixed(0)} KB`);
  measure('timesheet: call only', () => decoder.decode(raw.timesheetBytes(text)));
  measure('timesheet: JSON round trip', () => JSON.parse(decoder.decode(raw.timesheetBytes(JSON.stringify(month)))));
  // (A build before the staged input took the text itself.)
  const staged = (t) => (raw.inputBuffer ? encoder.encodeInto(t, raw.inputBuffer(t.length * 3)).written : t);
  measure('timesheet, page path: trim + wire round trip', () => expand(JSON.parse(decoder.decode(raw.timesheetWireBytes(staged(JSON.stringify(pageInput(month))))))));
  measure('grid: call only', () => decoder.decode(raw.monthGridBytes(grid)));
}
