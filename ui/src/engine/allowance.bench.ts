// The wrapper's calculateAllowance as the calculator calls it on every keystroke, for the 30-year careers
// of engine/allowance/bench. Not part of the tests:  cd ui && npx vitest bench --run src/engine
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { bench, describe } from 'vitest';
import { loadAllowanceEngine } from './allowance';

const engine = await loadAllowanceEngine();
const benchDir = join(dirname(fileURLToPath(import.meta.url)), '../../../engine/allowance/bench');
const today = new Date(2025, 0, 15);

describe('calculateAllowance, 30-year career of 10 periods', () => {
  for (const sex of ['M', 'F']) {
    const a = JSON.parse(readFileSync(join(benchDir, `career_${sex}.json`), 'utf8'));
    bench(sex === 'M' ? 'men' : 'women', () => {
      engine.calculateAllowance(a.periods, a.gender, a.climateZone, a.itemTotals, a.customPrices, a.dismissalGroup, a.dismissalDate, today);
    });
  }
});
