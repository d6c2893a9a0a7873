// Measurements (not a test; run by bench/host/run.sh): the CPU share the window's page process takes while
// each roster page only stands open, with 200 people and their month in the database, in the real window.
// Every page is opened through the roster's navigation, left to settle (opening the schedule with 200 people
// keeps the process busy for several seconds), then measured over a few seconds.
// With VELORT_BENCH_BASELINE=<dir> (holding an earlier build's `velort`), that build is measured too, in
// alternating runs under the same load.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'vitest';
import { BUILD_DIR, launchVelort, makeUser } from '../../tests/host/host-harness';
import { windowBuilds } from './builds';
import { seedRosterWindow } from './rosterSeed';
import { pageProcessCpu } from './pageCpu';

const RUNS = Number(process.env.VELORT_BENCH_RUNS ?? 2);
const SETTLE_MS = 10_000;
const MEASURE_S = 5;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

const PAGES = [
  { nav: 'tour-nav-dashboard', path: '/raznoryadka' },
  { nav: 'tour-nav-workers', path: '/raznoryadka/workers' },
  { nav: 'tour-nav-schedule', path: '/raznoryadka/schedule' },
  { nav: 'tour-nav-assignments', path: '/raznoryadka/assignments' },
  { nav: 'tour-nav-timesheet', path: '/raznoryadka/timesheet' },
  { nav: 'tour-nav-settings', path: '/raznoryadka/settings' },
];

const opened = (path: string) => `
  return location.pathname === ${JSON.stringify(path)} && !document.querySelector('[data-testid="zarn-page-loading"]') &&
    !!document.querySelector('[data-testid="roster-frame"] main');
`;

/** One window of `binary`: every roster page's CPU percent at rest. */
async function restingCpu(binary: string): Promise<Record<string, number>> {
  const user = makeUser();
  const app = await launchVelort(user, { binary });
  try {
    await seedRosterWindow(app, 200);
    await app.execute("setTimeout(() => location.assign('/raznoryadka'), 0); return true");
    await sleep(500);
    // The start's background work (other workspaces prepared, the meal plan's catalogue written) over first.
    await app.waitFor(opened('/raznoryadka'), 60_000);
    await sleep(10_000);
    const out: Record<string, number> = {};
    for (const page of PAGES) {
      await app.click(`#${page.nav}`);
      await app.waitFor(opened(page.path), 30_000);
      await sleep(SETTLE_MS);
      const from = pageProcessCpu(app.pid);
      await sleep(MEASURE_S * 1000);
      out[page.path] = +(((pageProcessCpu(app.pid) - from) / MEASURE_S) * 100).toFixed(1);
    }
    return out;
  } finally {
    await app.quit();
    user.cleanup();
  }
}

test('roster pages at rest in the real window: CPU percent of one core', async () => {
  const builds = windowBuilds();
  const runs: Record<string, Record<string, number>[]> = Object.fromEntries(builds.map((b) => [b.name, []]));
  for (let i = 0; i < RUNS; i++) {
    for (const b of builds) runs[b.name].push(await restingCpu(b.binary));
  }
  // Per page, the highest of the runs: at rest, any run that moves is the fault to see.
  const result = Object.fromEntries(
    Object.entries(runs).map(([name, rs]) => [
      name,
      Object.fromEntries(PAGES.map((p) => [p.path, { maxCpuPercent: Math.max(...rs.map((r) => r[p.path])), runs: rs.map((r) => r[p.path]) }])),
    ]),
  );
  console.log(JSON.stringify({ people: 200, measureSeconds: MEASURE_S, ...result }, null, 2));
  mkdirSync(path.join(BUILD_DIR, 'bench'), { recursive: true });
  writeFileSync(path.join(BUILD_DIR, 'bench', 'roster-rest.json'), JSON.stringify(result, null, 2));
});
