// The engine's shared case files (engine/allowance/cases), run against the WebAssembly build: the same
// files the native library's tests run, so both builds give the same JSON.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from './allowance';
import { instantiateAllowanceModule } from './allowanceLoader';
import type { AllowanceWasmModule } from './wasmModule';

const casesDir = join(dirname(fileURLToPath(import.meta.url)), '../../../engine/allowance/cases');

interface CaseFile {
  description: string;
  rules: 'screen' | 'native';
  today: string;
  input: unknown;
  expected?: unknown;
  expectedError?: string;
}

const cases = readdirSync(casesDir)
  .filter((f) => f.endsWith('.json'))
  .sort()
  .map((file) => ({ file, data: JSON.parse(readFileSync(join(casesDir, file), 'utf8')) as CaseFile }));

// Numbers within a relative 1e-12; field order of objects must match as well.
function expectSame(actual: unknown, expected: unknown, where: string): void {
  if (typeof expected === 'number' && typeof actual === 'number') {
    expect(Math.abs(actual - expected), where).toBeLessThanOrEqual(1e-12 * Math.max(1, Math.abs(expected)));
    return;
  }
  if (Array.isArray(expected)) {
    expect(Array.isArray(actual), where).toBe(true);
    const a = actual as unknown[];
    expect(a.length, where).toBe(expected.length);
    expected.forEach((e, i) => expectSame(a[i], e, `${where}[${i}]`));
    return;
  }
  if (expected && typeof expected === 'object') {
    const a = actual as Record<string, unknown>;
    expect(Object.keys(a), `${where}: fields and their order`).toEqual(Object.keys(expected));
    for (const [k, v] of Object.entries(expected)) expectSame(a[k], v, `${where}.${k}`);
    return;
  }
  expect(actual, where).toEqual(expected);
}

describe('shared engine cases against the WebAssembly build', () => {
  let mod: AllowanceWasmModule;
  beforeAll(async () => {
    mod = await instantiateAllowanceModule();
  });

  it('finds the case files', () => {
    expect(cases.length).toBeGreaterThanOrEqual(5);
  });

  it.each(cases)('$file', ({ data }) => {
    const out = JSON.parse(mod.calculateJson(JSON.stringify(data.input), data.rules, data.today));
    if (data.expectedError !== undefined) {
      expect(out.error).toContain(data.expectedError);
      return;
    }
    expectSame(out, data.expected, 'result');
  });
});

// The screen's cases through the typed wrapper (the compact transport and its expansion): the same records,
// dates of the processed periods as Date objects.
describe('shared screen cases through the wrapper', () => {
  const screenCases = cases.filter((c) => c.data.rules === 'screen' && c.data.expected !== undefined);
  const iso = (d: Date) =>
    `${String(d.getFullYear()).padStart(4, '0')}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

  it.each(screenCases)('$file', async ({ data }) => {
    const engine = await loadAllowanceEngine();
    const i = data.input as Record<string, never>;
    const [y, m, d] = data.today.split('-').map(Number);
    const r = engine.calculateAllowance(i.periods, i.gender, i.climateZone, i.itemTotals, i.customPrices, i.dismissalGroup, i.dismissalDate, new Date(y, m - 1, d));
    const plain = { ...r, processedPeriods: r.processedPeriods.map((p) => ({ ...p, start: iso(p.start), end: iso(p.end) })) };
    expectSame(plain, data.expected, 'result');
  });
});
