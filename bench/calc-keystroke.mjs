// Benchmark of the calculator screen in real Chromium (not part of test.sh): from a keystroke in an
// issued-count field to the repainted totals, for a career of ten service periods.
//
//   node bench/calc-keystroke.mjs [keystrokes]     (from the repository root, after tools/build.sh)
//
// Serves the built UI (ui/dist, packed into the content store) through build/host/velort-serve, opens
// /calc in headless /usr/bin/chromium with a stored ten-period calculation in quantity-editing mode,
// then presses keys in the "Всего выдано" field of the jacket (alternately a digit and Backspace, so that
// every key changes the totals). For every key it records, in the page:
//   - input → DOM: from the key event's time stamp to the moment the total's text has changed;
//   - input → frame: to the start of the next animation frame after that change, i.e. the frame that
//     paints the new totals (the figure to hold against one 16.7 ms frame).
// Prints the median, 95th percentile and maximum of both, in milliseconds.
import { chromium, serveBuiltUi } from './lib/servedUi.mjs';

const KEYS = Number(process.argv[2] ?? 200);

const served = await serveBuiltUi();
const base = served.base;

// Ten periods over 24 years, across both decree changes, norms 3 and 2, some with a weapon.
const periods = [];
for (let i = 0; i < 10; i++) {
  const start = new Date(Date.UTC(2000 + Math.floor(i * 2.4), (i * 5) % 12, 1));
  const end = new Date(Date.UTC(2000 + Math.floor((i + 1) * 2.4), ((i + 1) * 5) % 12, 1) - 86400000);
  periods.push({ id: i + 1, start: start.toISOString().slice(0, 10), end: end.toISOString().slice(0, 10), norm: i % 3 === 0 ? 2 : 3, withWeapon: i % 2 === 1 });
}
const itemTotals = { m_kitel: 8, m_bruki: 12, m_polubotinki: 10, m_rubashka: 30, m_galstuk: 20, m_kurtka_zim: 3, m_kurtka_demi: 4, m_bercy: 6, m_furazhka: 4, m_noski_hb: 40 };
const record = {
  id: 'bench-record', user_id: 'local-desktop-user', employee_fio: 'Бенчмарк Иван Иванович', employee_rank: 'прапорщик',
  dismissal_group: 'V', dism_date: periods[9].end, gender: 'M', periods, item_totals: itemTotals,
  custom_prices: { m_kurtka_zim: 5000 }, updated_at: new Date().toISOString(), created_at: new Date().toISOString(),
};
const draft = {
  employeeFio: record.employee_fio, employeeRank: record.employee_rank, dismissalGroup: 'V', gender: 'M', periods,
  itemTotals, customPrices: { m_kurtka_zim: 5000 }, isLocked: true, loadedRecordId: record.id, climateZone: '2',
};

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1320, height: 860 } });
  await page.goto(`${base}/`);
  await page.evaluate(([d, r]) => {
    localStorage.setItem('zarn_calc_draft', JSON.stringify(d));
    localStorage.setItem('zarn_calc_offline_archive', JSON.stringify([r]));
  }, [draft, record]);
  await page.goto(`${base}/calc`);
  await page.getByTestId('lock-banner').waitFor();
  await page.getByRole('button', { name: `Редактировать ${record.employee_fio}` }).click();
  await page.getByTestId('edit-banner').waitFor();
  const field = page.getByLabel('Всего выдано: Куртка зимняя', { exact: true });
  await field.click();
  await page.keyboard.press('End');

  await page.evaluate(() => {
    const w = window;
    w.__samples = [];
    let t0 = null;
    document.addEventListener('keydown', (e) => { t0 = e.timeStamp; }, true);
    const target = document.querySelector('[data-testid="total-comp"]').parentElement.parentElement;
    new MutationObserver(() => {
      if (t0 === null) return;
      const start = t0;
      t0 = null;
      const dom = performance.now() - start;
      requestAnimationFrame((frameTime) => w.__samples.push({ dom, frame: Math.max(frameTime, performance.now()) - start }));
    }).observe(target, { subtree: true, childList: true, characterData: true });
  });

  // Warm-up, then the measured keys: a digit makes "3" into "35", Backspace makes it "3" again.
  for (let i = 0; i < 20; i++) await page.keyboard.press(i % 2 === 0 ? '5' : 'Backspace');
  await page.waitForTimeout(200);
  await page.evaluate(() => { window.__samples = []; });
  for (let i = 0; i < KEYS; i++) {
    await page.keyboard.press(i % 2 === 0 ? '7' : 'Backspace');
    await page.waitForFunction((n) => window.__samples.length >= n, i + 1, { timeout: 5000 });
  }
  const samples = await page.evaluate(() => window.__samples);
  const stats = (values) => {
    const s = [...values].sort((a, b) => a - b);
    const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
    return `median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, max ${s[s.length - 1].toFixed(2)} ms`;
  };
  const totals = await page.getByTestId('total-comp').textContent();
  console.log(`calculator keystroke → totals, ${periods.length} periods, ${samples.length} keys (compensation now ${totals})`);
  console.log(`  input → DOM updated:  ${stats(samples.map((x) => x.dom))}`);
  console.log(`  input → next frame:   ${stats(samples.map((x) => x.frame))}`);
} finally {
  await browser.close();
  served.stop();
}
