// Benchmark of the assignments page's month work (not part of test.sh): 200 people with every day of a 31-day
// month filled; the calendar's daily counts and the month's ZIP of day files, as the page makes them.
//
//   node bench/assignments-month.mjs [rounds]     (from the repository root, after tools/build.sh)
//
// Runs ui/src/roster/assignments/monthBenchWorkload.ts under Vitest (the engine as WebAssembly, the same
// document writers as the page) and prints per round the counts and the archive in milliseconds and the
// archive's size. Writes them to build/bench/assignments-month.json.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const UI = path.join(ROOT, 'ui');
const OUT_DIR = path.join(process.env.VELORT_BUILD_DIR ?? path.join(ROOT, 'build'), 'bench');
const OUT = path.join(OUT_DIR, 'assignments-month.json');

if (!existsSync(path.join(UI, 'src', 'engine', 'generated', 'velort_roster.wasm'))) {
  throw new Error('the roster engine is not built: run tools/build.sh first');
}
mkdirSync(OUT_DIR, { recursive: true });

const run = spawnSync(path.join(UI, 'node_modules', '.bin', 'vitest'), ['run', '--pool', 'forks', '--reporter', 'dot'], {
  cwd: UI,
  stdio: 'inherit',
  env: { ...process.env, VELORT_BENCH_OUT: OUT, VELORT_BENCH_ROUNDS: process.argv[2] ?? '3', VELORT_BENCH_INCLUDE: 'src/roster/assignments/monthBenchWorkload.ts' },
});
if (run.status !== 0) process.exit(run.status ?? 1);

const { results, maxRssMiB } = JSON.parse(readFileSync(OUT, 'utf8'));
for (const [i, r] of results.entries()) {
  console.log(`round ${i + 1}: ${r.peopleDays} person-days, daily counts ${r.countsMs.toFixed(0)} ms, month ZIP ${r.zipMs.toFixed(0)} ms, `
    + `${(r.zipBytes / 1024).toFixed(0)} KiB`);
}
console.log(`peak resident memory of the process: ${maxRssMiB.toFixed(0)} MiB; written to ${path.relative(ROOT, OUT)}`);
