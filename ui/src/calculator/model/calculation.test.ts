import { beforeAll, describe, expect, it, vi } from 'vitest';
import { loadAllowanceEngine } from '../../engine/allowance';
import type { AllowanceEngine } from '../../engine/types';
import { runCalculation } from './calculation';
import { defaultForm } from './types';

let engine: AllowanceEngine;
beforeAll(async () => {
  engine = await loadAllowanceEngine();
});

describe('runCalculation', () => {
  it('answers the result of a calculation that works', () => {
    const outcome = runCalculation(engine, {
      ...defaultForm(),
      periods: [{ id: 1, start: '2020-01-01', end: '2021-12-31', norm: 2 }],
    });
    expect(outcome.ok).toBe(true);
    if (outcome.ok) expect(outcome.result.totalComp).toBeGreaterThan(0);
  });

  it('reports an engine that throws as an error, not as an empty result with zero totals', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const throwing: AllowanceEngine = {
      ...engine,
      tryCalculateAllowance: () => {
        throw new Error('память модуля исчерпана');
      },
    };
    expect(runCalculation(throwing, defaultForm())).toEqual({ ok: false, error: 'память модуля исчерпана' });
  });
});
