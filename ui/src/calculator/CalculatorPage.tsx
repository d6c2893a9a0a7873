// The calculator workspace at /calc: loads the allowance engine, then shows the screen inside its
// error boundary. The engine is usually loaded before the page opens (prepareWorkspace, called by the
// route prefetch), and the screen is then drawn in the first render.

import { useCallback, useEffect, useState } from 'react';
import { loadAllowanceEngine, loadedAllowanceEngine } from '../engine/allowance';
import type { AllowanceEngine } from '../engine/types';
import { PageLoading } from '../shell/layout/PageLoading';
import { Button } from '../shell/ui/Button';
import { CalculatorErrorBoundary } from './components/CalculatorErrorBoundary';
import { CalculatorScreen } from './components/CalculatorScreen';
import { runCalculation } from './model/calculation';
import { loadDraft } from './model/draft';

export const CALCULATOR_TITLE = 'Калькулятор вещевого имущества ЗАРН — Расчет компенсации и удержания';

/** Loads the engine and runs the saved draft's calculation once: the first calls into fresh
 * WebAssembly run slowly, and this takes them out of the click that opens the screen. */
export async function prepareWorkspace(): Promise<void> {
  const engine = await loadAllowanceEngine();
  runCalculation(engine, loadDraft());
}

export default function CalculatorPage() {
  const [engine, setEngine] = useState<AllowanceEngine | null>(loadedAllowanceEngine);
  const [loadError, setLoadError] = useState<string | null>(null);

  const load = useCallback(() => {
    setLoadError(null);
    loadAllowanceEngine().then(setEngine, (error: unknown) => {
      console.error('Failed to load the allowance engine:', error);
      setLoadError(error instanceof Error ? error.message : String(error));
    });
  }, []);

  useEffect(() => {
    const previous = document.title;
    document.title = CALCULATOR_TITLE;
    // Also when the first render had the engine: setting the same engine again changes nothing, and the
    // engine may have arrived between that render and this effect.
    load();
    return () => {
      document.title = previous;
    };
  }, [load]);

  if (loadError !== null) {
    return (
      <div className="mx-auto max-w-xl px-4 py-16 text-center" role="alert">
        <h1 className="text-xl font-bold text-white">Не удалось загрузить модуль расчета</h1>
        <p className="mt-3 text-sm text-slate-400">{loadError}</p>
        <Button className="mt-6" onClick={load}>Попробовать снова</Button>
      </div>
    );
  }
  if (!engine) return <PageLoading />;
  return (
    <CalculatorErrorBoundary>
      <CalculatorScreen engine={engine} />
    </CalculatorErrorBoundary>
  );
}
