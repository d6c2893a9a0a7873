// The workload of bench/mealplan-cards.mjs (run by it through Vitest, not part of the test suite): the card
// collection of the 120 seed dishes for the five norms of a men's colony, 600 sheets, built and packed as the
// dialog does it. Writes its figures to the file named by VELORT_BENCH_OUT.
import { writeFileSync } from 'node:fs';
import { test } from 'vitest';
import { loadMealPlanEngine } from '../../engine/mealplan';
import { DEFAULT_ZARN_OFFICIALS } from '../../shell/settings/officials';
import { buildCardWorkbook } from './cardWorkbook';
import { collectionSheets } from './cardExports';
import { profileNormIds } from './cardProfiles';

test('card collection of 600 sheets', async () => {
  const engine = await loadMealPlanEngine();
  const products = engine.SEED_PRODUCTS.map((p, i) => ({ ...p, id: i + 1 }));
  const byName = new Map(products.map((p) => [p.name, p.id]));
  const dishes = engine.SEED_DISHES.map((d, i) => ({
    id: i + 1, name: d.name, type: d.type,
    ingredients: d.ingredients.map((r) => ({ productId: byName.get(r.productName)!, mass_brutto: r.mass_brutto })),
  }));
  const productsById = new Map(products.map((p) => [p.id, p]));
  const norms = profileNormIds('ik_male', engine.ZARN_NORMS.map((n) => n.id));
  const rounds = Number(process.env.VELORT_BENCH_ROUNDS ?? 3);
  const results = [];
  for (let r = 0; r < rounds; r++) {
    (globalThis as { gc?: () => void }).gc?.();
    const heapBefore = process.memoryUsage().heapUsed;
    let heapPeak = heapBefore;
    let updates = 0;
    const t0 = performance.now();
    const sheets = collectionSheets(engine, dishes, productsById, norms);
    const t1 = performance.now();
    const bytes = await buildCardWorkbook(sheets, DEFAULT_ZARN_OFFICIALS, (p) => {
      updates++;
      if (p.phase === 'file' || p.done % 50 === 0) heapPeak = Math.max(heapPeak, process.memoryUsage().heapUsed);
    });
    const t2 = performance.now();
    heapPeak = Math.max(heapPeak, process.memoryUsage().heapUsed);
    results.push({
      sheets: sheets.length, cardsMs: t1 - t0, workbookMs: t2 - t1, totalMs: t2 - t0, fileBytes: bytes.byteLength,
      heapPeakMiB: (heapPeak - heapBefore) / 2 ** 20, progressUpdates: updates,
    });
  }
  // A small workbook of the same kind to look at in LibreOffice.
  if (process.env.VELORT_BENCH_SAMPLE) {
    const sample = collectionSheets(engine, dishes.slice(0, 2), productsById, norms.slice(0, 2));
    writeFileSync(process.env.VELORT_BENCH_SAMPLE, await buildCardWorkbook(sample, {
      ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-2 ГУЗАРН России', bossName: 'И.И. Иванов', deputySupplyName: 'П.П. Петров',
    }));
  }
  const maxRssMiB = process.resourceUsage().maxRSS / 1024;
  if (process.env.VELORT_BENCH_OUT) writeFileSync(process.env.VELORT_BENCH_OUT, JSON.stringify({ results, maxRssMiB }, null, 2));
}, 600_000);
