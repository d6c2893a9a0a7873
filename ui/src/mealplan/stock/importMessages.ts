// What the user is told after an import: how many rows were applied, which products the import set to zero
// (they were on stock and the report has no row for them) and which rows were left out and why.
import type { StockImportOutcome } from '../../data/mealplan/stock';
import type { RowProblem } from './rowMatching';

const NAMES_SHOWN = 25;

export function importOutcomeMessage(outcome: Pick<StockImportOutcome, 'appliedRows' | 'zeroed'>, skipped: Record<RowProblem, number>): string {
  const parts = [`Успешно применено ${outcome.appliedRows} остатков продуктов со склада! Несопоставленные позиции сброшены в 0.`];
  if (outcome.zeroed.length > 0) {
    const names = outcome.zeroed.slice(0, NAMES_SHOWN).map((p) => p.name).join(', ');
    const more = outcome.zeroed.length > NAMES_SHOWN ? ` и еще ${outcome.zeroed.length - NAMES_SHOWN}` : '';
    parts.push(`Обнулены остатки, которых нет в отчете (${outcome.zeroed.length}): ${names}${more}.`);
  }
  const left: string[] = [];
  if (skipped.unmapped > 0) left.push(`без продукта — ${skipped.unmapped}`);
  if (skipped.unreadable > 0) left.push(`с нечитаемым количеством — ${skipped.unreadable}`);
  if (skipped.unit > 0) left.push(`с несовпадающей единицей — ${skipped.unit}`);
  if (left.length > 0) parts.push(`Пропущены строки: ${left.join(', ')}.`);
  return parts.join('\n');
}
