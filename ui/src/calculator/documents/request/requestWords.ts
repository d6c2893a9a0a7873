// Texts of the request document that are written out in words: dates and the amount.

import { formatDocMoney, numberInWords, pluralForm, toKopecks } from '../russianWords';
import { monthNames } from '../../../shell/calendarNames';

const GENITIVE_MONTHS = monthNames('genitive');

const pad2 = (n: number) => String(n).padStart(2, '0');

/**
 * A date text of the calculation ("YYYY-MM-DD", or "DD.MM.YYYY" as typed) as DD.MM.YYYY.
 * An empty text gives "—"; a text that is not a date is printed as it stands.
 */
export function formatRequestDate(text: string | null | undefined): string {
  const value = (text ?? '').trim();
  if (!value) return '—';
  const iso = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(value);
  if (iso) return `${pad2(Number(iso[3]))}.${pad2(Number(iso[2]))}.${iso[1]}`;
  const ru = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/.exec(value);
  if (ru) return `${pad2(Number(ru[1]))}.${pad2(Number(ru[2]))}.${ru[3]}`;
  return value;
}

/** "5 марта 2026 г." */
export function formatLongDate(date: Date): string {
  return `${date.getDate()} ${GENITIVE_MONTHS[date.getMonth()]} ${date.getFullYear()} г.`;
}

/**
 * The amount as the request writes it in brackets:
 * 1999.5 -> "Одна тысяча девятьсот девяносто девять рублей 50 копеек". A negative balance is written by
 * its magnitude: the sign is carried by the figure printed before the words. Less than a rouble reads
 * "ноль рублей 50 копеек", in lower case, as the form of the request has it.
 */
export function amountInWordsForRequest(amount: number): string {
  const kopecksTotal = Math.abs(toKopecks(amount));
  const roubles = Math.floor(kopecksTotal / 100);
  const kopecks = kopecksTotal % 100;
  if (roubles === 0) return `ноль рублей ${pad2(kopecks)} копеек`;
  const words = numberInWords(roubles);
  const capital = words.charAt(0).toUpperCase() + words.slice(1);
  const rubWord = pluralForm(roubles, ['рубль', 'рубля', 'рублей']);
  const kopWord = pluralForm(kopecks, ['копейка', 'копейки', 'копеек']);
  return `${capital} ${rubWord} ${pad2(kopecks)} ${kopWord}`;
}

/** Money with two decimals and a decimal comma, no digit grouping: 1234.5 -> "1234,50". */
export function moneyComma(value: number): string {
  return formatDocMoney(value);
}

/** Two decimals with a decimal point; never "-0.00". */
export function fixed2(value: number): string {
  return formatDocMoney(value).replace(',', '.');
}
