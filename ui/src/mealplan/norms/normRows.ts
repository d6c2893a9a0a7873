// How a norm's daily product set reads on the norm page and in the headcount panel.
import type { Norm } from '../../engine/mealplan';

/** "шт" for eggs, "мл" for milk, grams for everything else (the norm quantities are kept in those units). */
export function normQuantityUnit(productName: string): 'шт' | 'мл' | 'г' {
  if (productName.includes('Яйцо')) return 'шт';
  if (productName.includes('Молоко')) return 'мл';
  return 'г';
}

/** The group labels a norm row belongs to; a row of none of them is ordinary pot allowance. */
export function normRowGroups(productName: string): string[] {
  const has = (...words: string[]) => words.some((w) => productName.includes(w));
  const groups: string[] = [];
  if (has('Мясо', 'Рыба')) groups.push('Мясо / Рыба');
  if (has('Молоко', 'Творог', 'Сыр', 'Сметана')) groups.push('Молочная группа');
  if (has('Хлеб', 'Мука')) groups.push('Хлебопродукты');
  return groups.length > 0 ? groups : ['Котловое довольствие'];
}

/** The requirement rows in the norm's own order (rows of 0 are listed too). */
export function normRows(norm: Norm): Array<{ product: string; quantity: number }> {
  return Object.entries(norm.requirements).map(([product, quantity]) => ({ product, quantity }));
}

const fmt = (n: number) => String(Math.round(n * 100) / 100).replace('.', ',');

/** "Мясо 90г • Рыба 100г • Молоко 100мл": the first three non-zero parts of the norm's summary. */
export function normSummaryLine(norm: Norm): string {
  const q = (name: string) => Number(norm.requirements[name] ?? 0) || 0;
  const parts: Array<[number, string]> = [
    [q('Мясо говядина блочная') + q('Мясо птицы'), 'Мясо {}г'],
    [q('Рыба сельдь с/м'), 'Рыба {}г'],
    [q('Молоко коровье'), 'Молоко {}мл'],
    [q('Хлеб из смеси муки рж. и 1 сорта') + q('Хлеб из муки 2 сорта'), 'Хлеб {}г'],
    [norm.bjuTargets.calories, '{} ккал'],
  ];
  return parts
    .filter(([value]) => value > 0)
    .slice(0, 3)
    .map(([value, text]) => text.replace('{}', fmt(value)))
    .join(' • ');
}

/** A quantity as the tables print it: decimal comma, no trailing zeros. */
export function formatQuantity(n: number): string {
  return fmt(n);
}
