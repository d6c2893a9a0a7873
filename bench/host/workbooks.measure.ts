// Measurements (not a test; run by bench/host/run.sh): the meal plan's two big workbooks made in the real
// window, as the user makes them, with the page process's memory:
//   - the card collection "Сборник ТТК учреждения" of the 120 seed dishes for the five norms of a men's colony
//     (600 sheets), from the dishes page's dialog;
//   - the weekly menu layout (one sheet per norm of the generated week), from the generator page.
// For each: the time from the click to the file in Downloads, the page process's resident memory at rest just
// before the click, and its peak (VmHWM, reset before the click) while the workbook is made and saved.
//   VELORT_BENCH_RUNS=3 sets the number of runs of each workbook; with VELORT_BENCH_BASELINE=<dir> (holding an
//   earlier build's `velort`) that build is measured too, alternately, for a before/after under the same load.
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'vitest';
import { unzipSync } from 'fflate';
import { BUILD_DIR, launchVelort, makeUser, type VelortSession } from '../../tests/host/host-harness';
import { windowBuilds } from './builds';

const NORM_IDS = `'norm_205_1_ik','norm_205_1_ik_female','norm_205_2_sizo','norm_205_2_sizo_female','norm_app_1','norm_app_2','norm_app_3','norm_app_4','norm_app_5','norm_app_5_2a','norm_app_5_2b','norm_app_5_pr2v','norm_app_6'`;
const LAYOUT_BUTTON = 'Скачать меню-раскладку (Excel)';
const RUNS = Number(process.env.VELORT_BENCH_RUNS ?? 3);
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const MiB = (kib: number) => Math.round(kib / 1024);

/** The window's web page process (the one that runs the page's script). */
function pageProcess(velortPid: number): number {
  const pids = execFileSync('pgrep', ['-P', String(velortPid), '-f', 'WebKitWebProcess'], { encoding: 'utf8' })
    .split(/\s+/).filter(Boolean).map(Number);
  if (pids.length !== 1) throw new Error(`expected one page process, found ${pids.length}`);
  return pids[0]!;
}

const status = (pid: number, field: string) =>
  Number(new RegExp(`^${field}:\\s+(\\d+)`, 'm').exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? NaN);

/** Clicks `selector`, waits for a new file in Downloads, and returns the time and the page's memory in KiB. */
async function measureSave(app: VelortSession, downloads: string, selector: string) {
  const pid = pageProcess(app.pid);
  const before = new Set(readdirSync(downloads));
  await sleep(3000);
  const restKiB = status(pid, 'VmRSS');
  writeFileSync(`/proc/${pid}/clear_refs`, '5'); // resets VmHWM to the current resident size
  const t0 = Date.now();
  await app.click(selector);
  let file: string | undefined;
  for (;;) {
    file = readdirSync(downloads).find((f) => !before.has(f) && !f.endsWith('.part') && !f.startsWith('.'));
    if (file && statSync(path.join(downloads, file)).size > 0) break;
    if (Date.now() - t0 > 300_000) throw new Error('no file arrived in 5 minutes');
    await sleep(50);
  }
  const ms = Date.now() - t0;
  await sleep(1000);
  const entries = Object.keys(unzipSync(readFileSync(path.join(downloads, file))));
  return { ms, sheets: entries.filter((e) => /^xl\/worksheets\/sheet\d+\.xml$/.test(e)).length,
    bytes: statSync(path.join(downloads, file)).size, restMiB: MiB(restKiB),
    peakMiB: MiB(status(pid, 'VmHWM')), aboveRestMiB: MiB(status(pid, 'VmHWM') - restKiB) };
}

async function openPage(app: VelortSession, route: string, ready: string) {
  await app.execute(`setTimeout(() => location.assign('${route}'), 0); return true`);
  await sleep(500);
  await app.waitFor(`return !!document.querySelector('${ready}')`, 120_000);
}

const clickByText = (app: VelortSession, text: string) => app.execute(`
  const b = [...document.querySelectorAll('button')].find((e) => e.textContent.trim() === ${JSON.stringify(text)});
  if (!b) throw new Error('no button ' + ${JSON.stringify(text)});
  b.id = 'bench-target';
  return true`);

test('the card collection and the menu layout workbook in the real window: time and page memory', async () => {
  const builds = windowBuilds();
  const results: Record<string, unknown[]> = {};
  for (let run = 0; run < RUNS * builds.length; run++) {
    const build = builds[run % builds.length]!;
    const user = makeUser();
    mkdirSync(user.downloads, { recursive: true });
    const app = await launchVelort(user, { binary: build.binary });
    try {
      await app.execute("setTimeout(() => location.assign('/raskladka/dishes'), 0); return true");
      await sleep(500);
      await app.waitFor(`return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Сборник ТТК учреждения' && !b.disabled)`, 120_000);
      await sleep(10_000); // the start's background work (workspaces prepared, catalogue written) is over
      await clickByText(app, 'Сборник ТТК учреждения');
      await app.click('#bench-target');
      await app.waitFor(`return !!document.querySelector('[data-testid="mealplan-card-collection-run"]')`, 30_000);
      const collection = await measureSave(app, user.downloads, '[data-testid="mealplan-card-collection-run"]');

      // Every norm staffed, so the week (and the workbook) has a sheet for each.
      await app.execute(`const ids = [${NORM_IDS}];
        localStorage.setItem('zarn_headcount_by_norms', JSON.stringify(Object.fromEntries(ids.map((id) => [id, 100]))));
        localStorage.setItem('zarn_active_norm_ids', JSON.stringify(ids));
        return true`);
      await openPage(app, '/raskladka/menu', '[data-testid="mealplan-period"]');
      await sleep(2000);
      await clickByText(app, 'Сгенерировать раскладки на неделю');
      await app.click('#bench-target');
      // The week is shown at once, or after the substitutions are confirmed.
      await app.waitFor(`const b = [...document.querySelectorAll('button')];
        const confirm = b.find((e) => e.textContent.trim() === 'Подтвердить и показать меню');
        if (confirm) confirm.click();
        return b.some((e) => e.textContent.trim() === '${LAYOUT_BUTTON}')`, 300_000);
      await sleep(2000);
      await clickByText(app, LAYOUT_BUTTON);
      const layout = await measureSave(app, user.downloads, '#bench-target');
      (results[build.name] ??= []).push({ collection, layout });
      console.log(JSON.stringify({ build: build.name, collection, layout }));
    } finally {
      await app.quit();
      user.cleanup();
    }
  }
  const out = path.join(BUILD_DIR, 'bench', 'workbooks-window.json');
  mkdirSync(path.dirname(out), { recursive: true });
  writeFileSync(out, JSON.stringify(results, null, 2));
  console.log(JSON.stringify(results, null, 2));
});
