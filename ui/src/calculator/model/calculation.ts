// Runs the engine's calculation for the screen's form, telling a failure apart from a result:
// a failed calculation must reach the user as an error, never as "nothing owed".

import type { AllowanceEngine, CalculationOutcome } from '../../engine/types';
import { dismissalDateOf, type CalcForm } from './types';

export type CalcOutcome = CalculationOutcome;

type CalcInput = Pick<CalcForm, 'periods' | 'gender' | 'climateZone' | 'itemTotals' | 'customPrices' | 'dismissalGroup'>;

export function runCalculation(engine: AllowanceEngine, form: CalcInput): CalcOutcome {
  try {
    return engine.tryCalculateAllowance(
      form.periods, form.gender, form.climateZone, form.itemTotals, form.customPrices, form.dismissalGroup,
      dismissalDateOf(form),
    );
  } catch (error) {
    console.error('Calculation failed:', error);
    return { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
}
