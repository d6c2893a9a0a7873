// Words written out in the clothing certificate: wear periods, quantities, issue dates and counts.

import { numberInWords } from '../russianWords';
import { monthNames } from '../../../shell/calendarNames';

const NOMINATIVE_MONTHS = monthNames('nominative');

/** "один год шесть месяцев", "пять лет", "шесть месяцев"; empty for 0 months. */
export function wearInWords(months: number): string {
  const total = Math.max(0, Math.floor(months));
  const y = Math.floor(total / 12);
  const m = total % 12;
  const parts: string[] = [];
  if (y === 1) parts.push('один год');
  else if (y >= 2 && y <= 4) parts.push(`${numberInWords(y)} года`);
  else if (y > 4) parts.push(`${numberInWords(y)} лет`);
  if (m === 1) parts.push('один месяц');
  else if (m >= 2 && m <= 4) parts.push(`${numberInWords(m)} месяца`);
  else if (m > 4) parts.push(`${numberInWords(m)} месяцев`);
  return parts.join(' ');
}

const FEMININE_MARKERS = ['пары', 'берц', 'футболка', 'шапка', 'рубашка', 'куртка'];

/**
 * The quantity of an item in words, agreeing with the item's name: a pair of boots is "одна пара",
 * two pairs of trousers are "двое", a hat is "одна". Only the whole part of the quantity is written.
 */
export function quantityInWords(qty: number, itemName: string): string {
  const name = itemName.toLowerCase();
  const whole = Math.floor(qty);
  if (whole === 1 && (name.includes('пары') || name.includes('берц'))) return 'одна пара';
  if (whole === 2 && name.includes('брюки')) return 'двое';
  return numberInWords(whole, FEMININE_MARKERS.some((m) => name.includes(m)));
}

/** An issue date (YYYY-MM-DD) as "март 20 (двадцать три)"; empty when the text is not such a date. */
export function issueDateInWords(isoDate: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDate);
  if (!m) return '';
  const year = Number(m[1]);
  const month = Number(m[2]);
  if (month < 1 || month > 12) return '';
  const century = Math.floor(year / 100);
  return `${NOMINATIVE_MONTHS[month - 1]} ${century} (${numberInWords(year % 100)})`;
}
