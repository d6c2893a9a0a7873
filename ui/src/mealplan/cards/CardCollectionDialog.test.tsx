import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { loadMealPlanEngine, type Dish, type MealPlanEngine, type Product } from '../../engine/mealplan';
import { CardCollectionDialog } from './CardCollectionDialog';
import * as cardExports from './cardExports';

let engine: MealPlanEngine;
beforeAll(async () => { engine = await loadMealPlanEngine(); });
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('card collection dialog', () => {
  it('shows the run\'s progress steps in its progress line, then saves the file and closes', async () => {
    const products: Product[] = engine.SEED_PRODUCTS.map((p, i) => ({ ...p, id: i + 1 }));
    const byName = new Map(products.map((p) => [p.name, p.id]));
    const dishes: Dish[] = engine.SEED_DISHES.slice(0, 5).map((d, i) => ({
      id: i + 1, name: d.name, type: d.type,
      ingredients: d.ingredients.map((r) => ({ productId: byName.get(r.productName)!, mass_brutto: r.mass_brutto })),
    }));
    const summaries = engine.describeDishes(dishes, products);
    // The download itself needs the window; the file it is given is what counts here.
    const saved = vi.spyOn(cardExports, 'saveCardFile').mockResolvedValue();
    const onClose = vi.fn();
    render(<CardCollectionDialog engine={engine} dishes={dishes} summaries={summaries}
      productsById={new Map(products.map((p) => [p.id!, p]))} onClose={onClose} />);
    const total = Number(/= (\d+) технологических карт/.exec(screen.getByTestId('mealplan-card-collection-total').textContent!)![1]);
    expect(total).toBeGreaterThan(10);

    const shown: string[] = [];
    const observer = new MutationObserver(() => {
      const line = document.querySelector('[data-testid="mealplan-card-collection-progress"] p')?.textContent;
      if (line && shown.at(-1) !== line) shown.push(line);
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    fireEvent.click(screen.getByTestId('mealplan-card-collection-run'));
    await waitFor(() => expect(onClose).toHaveBeenCalled(), { timeout: 20_000 });
    observer.disconnect();

    // React may draw two steps that come close together as one frame, so the line shows the steps in order,
    // some of them at least, and only steps of this run.
    const counts = Array.from({ length: Math.floor(total / 10) }, (_, i) => (i + 1) * 10);
    const steps = [...new Set([...counts, total])].map((done) => `Подготовлено листов: ${done} из ${total}`);
    const sheetSteps = shown.filter((t) => t.startsWith('Подготовлено листов') && !t.startsWith('Подготовлено листов: 0 '));
    expect(sheetSteps.length).toBeGreaterThan(0);
    expect(sheetSteps.map((t) => steps.indexOf(t))).toEqual([...sheetSteps.map((t) => steps.indexOf(t))].sort((a, b) => a - b));
    expect(sheetSteps.every((t) => steps.includes(t))).toBe(true);
    expect(shown.at(-1)).toBe(`Запись файла (${total} листов)...`);
    expect(saved).toHaveBeenCalledTimes(1);
    expect(saved.mock.calls[0]![0].bytes.length).toBeGreaterThan(0);
  });
});
