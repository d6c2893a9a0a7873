// Runs the engine's calculation for the screen's form and tells a failure apart from a result:
// a failed calculation must reach the user as an error, never as "nothing owed".

import type { AllowanceEngine, CalculationResult } from '../../engine/types';
import { dismissalDateOf, type CalcForm } from './types';

export type CalcOutcome = { ok: true; result: CalculationResult } | { ok: false; error: string };

type CalcInput = Pick<CalcForm, 'periods' | 'gender' | 'climateZone' | 'itemTotals' | 'customPrices' | 'dismissalGroup'>;

export function runCalculation(engine: AllowanceEngine, form: CalcInput): CalcOutcome {
  const args = [
    form.periods, form.gender, form.climateZone, form.itemTotals, form.customPrices, form.dismissalGroup,
    dismissalDateOf(form),
  ] as const;
  try {
    const checked = (engine as Partial<CheckedEngine>).tryCalculateAllowance;
    if (typeof checked === 'function') return checked(...args);
    return { ok: true, result: engine.calculateAllowance(...args) };
  } catch (error) {
    console.error('Calculation failed:', error);
    return { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
}

interface CheckedEngine {
  tryCalculateAllowance(...args: Parameters<AllowanceEngine['calculateAllowance']>): CalcOutcome;
}
