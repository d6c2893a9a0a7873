// Loads the meal-plan engine once for the workspace's screens: a loading state while it comes, a Russian error
// with a retry when it cannot, the screen with the engine once it is there.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { loadMealPlanEngine, type MealPlanEngine } from '../../engine/mealplan';
import { PageLoading } from '../../shell/layout/PageLoading';
import { Button } from '../../shell/ui/Button';

export function MealPlanEngineGate({ children }: { children: (engine: MealPlanEngine) => ReactNode }) {
  const [engine, setEngine] = useState<MealPlanEngine | null>(null);
  const [error, setError] = useState<string | null>(null);

  const load = useCallback(() => {
    setError(null);
    loadMealPlanEngine().then(setEngine, (err: unknown) => {
      console.error('Failed to load the meal-plan engine:', err);
      setError(err instanceof Error ? err.message : String(err));
    });
  }, []);
  useEffect(load, [load]);

  if (error !== null) {
    return (
      <div className="mx-auto max-w-xl px-4 py-16 text-center" role="alert">
        <h1 className="text-xl font-bold text-white">Не удалось загрузить модуль расчета питания</h1>
        <p className="mt-3 text-sm text-slate-400">{error}</p>
        <Button className="mt-6" onClick={load}>Попробовать снова</Button>
      </div>
    );
  }
  if (!engine) return <PageLoading />;
  return <>{children(engine)}</>;
}
