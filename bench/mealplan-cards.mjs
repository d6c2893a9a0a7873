// Benchmark of the technological-card collection (not part of test.sh): the 120 seed dishes for the five norms
// of a men's colony, 600 sheets, laid out and packed into one XLSX file as the collection dialog does it.
//
//   node bench/mealplan-cards.mjs [rounds]     (from the repository root, after tools/build.sh)
//
// Runs ui/src/mealplan/cards/collectionBenchWorkload.ts under Vitest in one Node process (the engine as
// WebAssembly, the workbook writer as in the page) and prints per round: the card computation, the workbook
// (layout and packing) and the total in milliseconds, the file size, the heap growth at its peak during the
// run, and the process's peak resident memory. Writes them to build/bench/mealplan-cards.json, and a small
// workbook of four cards to build/bench/mealplan-cards-sample.xlsx for a look in LibreOffice.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const UI = path.join(ROOT, 'ui');
const OUT_DIR = path.join(process.env.VELORT_BUILD_DIR ?? path.join(ROOT, 'build'), 'bench');
const OUT = path.join(OUT_DIR, 'mealplan-cards.json');
const WORKLOAD = 'src/mealplan/cards/collectionBenchWorkload.ts';

if (!existsSync(path.join(UI, 'src', 'engine', 'generated', 'velort_mealplan.wasm'))) {
  throw new Error('the meal-plan engine is not built: run tools/build.sh first');
}
mkdirSync(OUT_DIR, { recursive: true });

const run = spawnSync(
  path.join(UI, 'node_modules', '.bin', 'vitest'),
  ['run', '--environment', 'node', '--pool', 'forks', '--reporter', 'dot'],
  {
    cwd: UI,
    stdio: 'inherit',
    env: { ...process.env, VELORT_BENCH_OUT: OUT, VELORT_BENCH_ROUNDS: process.argv[2] ?? '3', VELORT_BENCH_INCLUDE: WORKLOAD,
      VELORT_BENCH_SAMPLE: path.join(OUT_DIR, 'mealplan-cards-sample.xlsx'),
      NODE_OPTIONS: `${process.env.NODE_OPTIONS ?? ''} --expose-gc` },
  },
);
if (run.status !== 0) process.exit(run.status ?? 1);

const { results, maxRssMiB } = JSON.parse(readFileSync(OUT, 'utf8'));
for (const [i, r] of results.entries()) {
  console.log(`round ${i + 1}: ${r.sheets} sheets, cards ${r.cardsMs.toFixed(0)} ms, workbook ${r.workbookMs.toFixed(0)} ms, `
    + `total ${r.totalMs.toFixed(0)} ms, file ${(r.fileBytes / 2 ** 20).toFixed(2)} MiB, heap peak +${r.heapPeakMiB.toFixed(0)} MiB, `
    + `${r.progressUpdates} progress updates`);
}
console.log(`peak resident memory of the process: ${maxRssMiB.toFixed(0)} MiB; written to ${path.relative(ROOT, OUT)}`);
