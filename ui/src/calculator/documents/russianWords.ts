// Russian number words, plural forms and item units used by the calculator's documents and screen.
// Written by hand: the grammar of the forms is this system's own logic.

/** Picks the form of a noun after the number n: [one, few, many] ("предмет", "предмета", "предметов"). */
export function pluralForm(n: number, forms: readonly [string, string, string]): string {
  const abs = Math.abs(Math.trunc(n));
  const lastTwo = abs % 100;
  const last = abs % 10;
  if (last === 1 && lastTwo !== 11) return forms[0];
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return forms[1];
  return forms[2];
}

const HUNDREDS = ['', 'сто', 'двести', 'триста', 'четыреста', 'пятьсот', 'шестьсот', 'семьсот', 'восемьсот', 'девятьсот'];
const TENS = ['', '', 'двадцать', 'тридцать', 'сорок', 'пятьдесят', 'шестьдесят', 'семьдесят', 'восемьдесят', 'девяносто'];
const TEENS = ['десять', 'одиннадцать', 'двенадцать', 'тринадцать', 'четырнадцать', 'пятнадцать', 'шестнадцать',
  'семнадцать', 'восемнадцать', 'девятнадцать'];
const UNITS_MASC = ['', 'один', 'два', 'три', 'четыре', 'пять', 'шесть', 'семь', 'восемь', 'девять'];
const UNITS_FEM = ['', 'одна', 'две', 'три', 'четыре', 'пять', 'шесть', 'семь', 'восемь', 'девять'];

/** Words of a number 1..999; empty text for 0. */
function tripletWords(n: number, feminine: boolean): string[] {
  const words: string[] = [];
  const h = Math.floor(n / 100);
  const rest = n % 100;
  if (h > 0) words.push(HUNDREDS[h]);
  if (rest >= 10 && rest < 20) {
    words.push(TEENS[rest - 10]);
  } else {
    const t = Math.floor(rest / 10);
    const u = rest % 10;
    if (t > 0) words.push(TENS[t]);
    if (u > 0) words.push((feminine ? UNITS_FEM : UNITS_MASC)[u]);
  }
  return words;
}

interface Scale {
  value: number;
  feminine: boolean;
  forms: readonly [string, string, string];
}

const SCALES: readonly Scale[] = [
  { value: 1e9, feminine: false, forms: ['миллиард', 'миллиарда', 'миллиардов'] },
  { value: 1e6, feminine: false, forms: ['миллион', 'миллиона', 'миллионов'] },
  { value: 1e3, feminine: true, forms: ['тысяча', 'тысячи', 'тысяч'] },
];

/**
 * A whole non-negative number in Russian words, groups of millions and thousands named, empty groups
 * left out. The units group is masculine unless `feminine` is set. Zero gives "ноль".
 */
export function numberInWords(value: number, feminine = false): string {
  let n = Math.floor(Math.abs(value));
  if (!Number.isFinite(n) || n === 0) return 'ноль';
  const words: string[] = [];
  for (const scale of SCALES) {
    const group = Math.floor(n / scale.value) % 1000;
    if (n >= scale.value && group > 0) {
      words.push(...tripletWords(group, scale.feminine), pluralForm(group, scale.forms));
    }
    n %= scale.value;
  }
  words.push(...tripletWords(n, feminine));
  return words.join(' ');
}

/** Amount in whole kopecks, rounding half away from zero without binary-fraction surprises (1.005 → 101). */
export function toKopecks(amount: number): number {
  if (!Number.isFinite(amount)) return 0;
  const scaled = Number((Math.abs(amount) * 100).toPrecision(15));
  return Math.sign(amount) * Math.round(scaled);
}

/** Money for documents: two decimals, a decimal comma, no digit grouping ("1999,50"). */
export function formatDocMoney(amount: number): string {
  const k = toKopecks(amount);
  const abs = Math.abs(k);
  const text = `${Math.floor(abs / 100)},${String(abs % 100).padStart(2, '0')}`;
  return k < 0 ? `-${text}` : text;
}

/** "одна тысяча девятьсот девяносто девять руб. 50 коп." */
export function amountInWords(amount: number): string {
  const k = Math.abs(toKopecks(amount));
  const roubles = Math.floor(k / 100);
  const kopecks = String(k % 100).padStart(2, '0');
  return `${numberInWords(roubles)} руб. ${kopecks} коп.`;
}

/** "три предмета": the quantity rounded to a whole number; nothing or less gives "ноль предметов". */
export function quantityInWords(quantity: number): string {
  const n = Number.isFinite(quantity) ? Math.round(quantity) : 0;
  if (n <= 0) return 'ноль предметов';
  return `${numberInWords(n)} ${pluralForm(n, ['предмет', 'предмета', 'предметов'])}`;
}

/** Unit of measure of an item by its name: pairs win over sets, sets over pieces. */
export function itemUnit(name: string): string {
  const lower = name.toLowerCase();
  let unit = 'шт.';
  if (lower.includes('костюм') || lower.includes('белье')) unit = 'к-т';
  if (['ботинки', 'полусапоги', 'носки', 'перчатки', 'сапоги'].some((w) => lower.includes(w))) unit = 'пар.';
  return unit;
}

/** Service length in years and months with digits: "2 года 5 месяцев", "0 месяцев" for none. */
export function serviceLengthText(totalMonths: number): string {
  const total = Math.max(0, Math.floor(totalMonths));
  if (total === 0) return '0 месяцев';
  const years = Math.floor(total / 12);
  const months = total % 12;
  const parts: string[] = [];
  if (years > 0) parts.push(`${years} ${pluralForm(years, ['год', 'года', 'лет'])}`);
  if (months > 0) parts.push(`${months} ${pluralForm(months, ['месяц', 'месяца', 'месяцев'])}`);
  return parts.join(' ');
}
