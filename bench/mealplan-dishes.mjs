// Benchmark of the dishes page in real Chromium (not part of test.sh): opening /raskladka/dishes with the 120 seed
// dishes and computing every dish's class and portion estimate.
//
//   node bench/mealplan-dishes.mjs [rounds]     (from the repository root, after tools/build.sh)
//
// Serves the built UI through build/host/velort-serve and opens the page in headless /usr/bin/chromium at the
// window size. Each round uses a fresh browser profile and measures, in the page, from the start of navigation:
//   - cold open: the first visit (database created, products and dishes seeded, engine loaded) until all 120
//     dish cards are in the document;
//   - warm open: a reload of the same page with the catalogue stored, until the 120 cards are there again;
//   - estimate: the one engine call that classifies and estimates all 120 dishes (the page's own measure).
// Prints median, minimum and maximum in milliseconds and writes them to build/bench/mealplan-dishes.json.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { BUILD, chromium, serveBuiltUi } from './lib/servedUi.mjs';

const ROUNDS = Number(process.argv[2] ?? 8);
const DISHES = 120;
const MEASURE = 'velort:mealplan:describe-dishes';

const served = await serveBuiltUi();
const url = `${served.base}/raskladka/dishes`;

// Installed before the page's scripts: notes the time at which the document first holds all the dish cards.
const watchCards = (count) => {
  const check = () => {
    if (window.__cardsAt === undefined && document.querySelectorAll('[data-dish-card]').length >= count) {
      window.__cardsAt = performance.now();
    }
  };
  new MutationObserver(check).observe(document, { childList: true, subtree: true });
};

async function openAndTime(page, load) {
  await load();
  await page.waitForFunction(() => window.__cardsAt !== undefined, null, { timeout: 60_000 });
  return page.evaluate((name) => ({
    cardsAt: window.__cardsAt,
    cards: document.querySelectorAll('[data-dish-card]').length,
    estimate: performance.getEntriesByName(name).map((e) => ({ ms: e.duration, dishes: e.detail?.dishes })),
  }), MEASURE);
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const cold = [];
const warm = [];
const estimate = [];
try {
  for (let round = 0; round < ROUNDS; round++) {
    const context = await browser.newContext({ viewport: { width: 1320, height: 860 } });
    await context.addInitScript(watchCards, DISHES);
    const page = await context.newPage();
    const first = await openAndTime(page, () => page.goto(url));
    const again = await openAndTime(page, () => page.reload());
    for (const r of [first, again]) {
      if (r.cards !== DISHES) throw new Error(`expected ${DISHES} dish cards, the page shows ${r.cards}`);
      const full = r.estimate.filter((e) => e.dishes === DISHES);
      if (full.length === 0) throw new Error('the page did not estimate the whole catalogue');
      estimate.push(...full.map((e) => e.ms));
    }
    cold.push(first.cardsAt);
    warm.push(again.cardsAt);
    await context.close();
  }
} finally {
  await browser.close();
  served.stop();
}

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const r = (n) => Math.round(n * 100) / 100;
  return { median: r(s[Math.floor(s.length / 2)]), min: r(s[0]), max: r(s[s.length - 1]), samples: s.length };
};
const result = {
  dishes: DISHES,
  coldOpenToCardsMs: stats(cold),
  warmOpenToCardsMs: stats(warm),
  estimateAllDishesMs: stats(estimate),
};
console.log(JSON.stringify(result, null, 2));
mkdirSync(path.join(BUILD, 'bench'), { recursive: true });
writeFileSync(path.join(BUILD, 'bench', 'mealplan-dishes.json'), JSON.stringify(result, null, 2) + '\n');
