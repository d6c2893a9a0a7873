// Benchmark of the calculator screen over stored data of absurd size, in real Chromium (not part of test.sh):
//   - opening /calc with a stored draft of 1, 1,000 and 5,000 identical (all overlapping) periods: from the
//     start of the navigation to the moment the service length is on the screen;
//   - a keystroke in the name field with an archive of 0 and 2,000 records: from the input event to the next
//     animation frame (median of 40 keys).
//
//   node bench/calc-long-data.mjs     (from the repository root, after tools/build.sh)
//
// Prints the figures in milliseconds and writes them to build/bench/calc-long-data.json.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { BUILD, chromium, serveBuiltUi } from './lib/servedUi.mjs';


const served = await serveBuiltUi();
const url = `${served.base}/calc`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

async function pageWith(entries) {
  const context = await browser.newContext({ viewport: { width: 1320, height: 860 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate((e) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(e)) localStorage.setItem(k, v);
  }, entries);
  return page;
}

const figures = { openDraftMs: {}, nameKeyToFrameMs: {} };

for (const count of [1, 1000, 5000]) {
  const periods = Array.from({ length: count }, (_, i) => ({ id: i + 1, start: '2020-01-01', end: '2021-01-01', norm: 2 }));
  const page = await pageWith({ zarn_calc_draft: JSON.stringify({ employeeFio: 'Сидоров', periods }) });
  await page.addInitScript(() => {
    const watch = new MutationObserver(() => {
      if (!document.querySelector('[data-testid="service-length"]')) return;
      performance.mark('velort-bench-shown');
      watch.disconnect();
    });
    document.addEventListener('DOMContentLoaded', () => watch.observe(document.body, { childList: true, subtree: true }));
  });
  await page.reload();
  await page.getByTestId('service-length').waitFor({ timeout: 120_000 });
  // The moment the screen showed it, as the page's own clock saw it (not when the driver looked).
  figures.openDraftMs[count] = Math.round(await page.evaluate(() => {
    const entry = performance.getEntriesByName('velort-bench-shown')[0];
    return entry ? entry.startTime : performance.now();
  }));
  await page.context().close();
}

for (const count of [0, 2000]) {
  const records = Array.from({ length: count }, (_, i) => ({
    id: `r${i}`, user_id: 'local-user', employee_fio: `Сотрудник ${i}`, employee_rank: 'прапорщик', dismissal_group: 'V',
    dism_date: '2024-01-01', gender: 'M', periods: [], item_totals: {}, custom_prices: {}, updated_at: '2024-01-01T00:00:00Z',
  }));
  const page = await pageWith({ zarn_calc_offline_archive: JSON.stringify(records) });
  await page.reload();
  await page.getByLabel('ФИО сотрудника').waitFor();
  await page.waitForTimeout(2000);
  figures.nameKeyToFrameMs[count] = await page.getByLabel('ФИО сотрудника').evaluate(async (input) => {
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const times = [];
    let text = '';
    for (let i = 0; i < 40; i++) {
      text = i % 20 === 0 ? 'К' : `${text}а`;
      const started = performance.now();
      setter.call(input, text);
      input.dispatchEvent(new Event('input', { bubbles: true }));
      await new Promise((resolve) => requestAnimationFrame(() => resolve()));
      times.push(performance.now() - started);
    }
    times.sort((a, b) => a - b);
    return Math.round(times[Math.floor(times.length / 2)] * 10) / 10;
  });
  await page.context().close();
}

await browser.close();
served.stop();

console.log('Opening a stored draft, navigation start to service length shown (ms):', figures.openDraftMs);
console.log('Name field, keystroke to next frame, median (ms) by archive records:', figures.nameKeyToFrameMs);
mkdirSync(path.join(BUILD, 'bench'), { recursive: true });
writeFileSync(path.join(BUILD, 'bench', 'calc-long-data.json'), `${JSON.stringify(figures, null, 2)}\n`);
