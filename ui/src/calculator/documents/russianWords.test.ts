import { describe, expect, it } from 'vitest';
import {
  amountInWords,
  formatDocMoney,
  itemUnit,
  numberInWords,
  pluralForm,
  quantityInWords,
  serviceLengthText,
} from './russianWords';

describe('pluralForm', () => {
  const forms = ['год', 'года', 'лет'] as const;
  it.each([
    [1, 'год'], [21, 'год'], [101, 'год'], [11, 'лет'], [111, 'лет'],
    [2, 'года'], [4, 'года'], [22, 'года'], [12, 'лет'], [14, 'лет'], [112, 'лет'],
    [0, 'лет'], [5, 'лет'], [20, 'лет'],
  ])('%i → %s', (n, expected) => {
    expect(pluralForm(n, forms)).toBe(expected);
  });
});

describe('numberInWords', () => {
  it.each([
    [0, false, 'ноль'],
    [7, false, 'семь'],
    [15, false, 'пятнадцать'],
    [40, false, 'сорок'],
    [101, false, 'сто один'],
    [212, false, 'двести двенадцать'],
    [999, false, 'девятьсот девяносто девять'],
    [1000, false, 'одна тысяча'],
    [2002, false, 'две тысячи два'],
    [5000, false, 'пять тысяч'],
    [11000, false, 'одиннадцать тысяч'],
    [21000, false, 'двадцать одна тысяча'],
    [1999, false, 'одна тысяча девятьсот девяносто девять'],
    [1000001, false, 'один миллион один'],
    [2000000, false, 'два миллиона'],
    [5000000, false, 'пять миллионов'],
    [12345678, false, 'двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь'],
    [2, true, 'две'],
    [21, true, 'двадцать одна'],
  ])('%i (feminine %s) → %s', (n, feminine, expected) => {
    expect(numberInWords(n, feminine)).toBe(expected);
  });
});

describe('amountInWords', () => {
  it.each([
    [1999.5, 'одна тысяча девятьсот девяносто девять руб. 50 коп.'],
    [21000, 'двадцать одна тысяча руб. 00 коп.'],
    [2000000, 'два миллиона руб. 00 коп.'],
    [0, 'ноль руб. 00 коп.'],
    [0.07, 'ноль руб. 07 коп.'],
    // Rounded to kopecks before splitting, so 99.999 is a hundred roubles, not 99 roubles and 100 kopecks.
    [99.999, 'сто руб. 00 коп.'],
    [1.005, 'один руб. 01 коп.'],
  ])('%d → %s', (amount, expected) => {
    expect(amountInWords(amount)).toBe(expected);
  });

  it('agrees with the figure printed beside it', () => {
    for (const amount of [0.125, 1234.565, 10.995, 7 / 3, 1642 * (13 / 18)]) {
      const [roubles, kopecks] = formatDocMoney(amount).split(',');
      expect(amountInWords(amount)).toBe(`${numberInWords(Number(roubles))} руб. ${kopecks} коп.`);
    }
  });
});

describe('formatDocMoney', () => {
  it.each([
    [0, '0,00'], [1234.5, '1234,50'], [1000000, '1000000,00'], [0.005, '0,01'], [-12.3, '-12,30'], [Number.NaN, '0,00'],
  ])('%d → %s', (amount, expected) => {
    expect(formatDocMoney(amount)).toBe(expected);
  });
});

describe('quantityInWords', () => {
  it.each([
    [1.49, 'один предмет'],
    [2.5, 'три предмета'],
    [11, 'одиннадцать предметов'],
    [21, 'двадцать один предмет'],
    [0, 'ноль предметов'],
    [0.4, 'ноль предметов'],
    [-3, 'ноль предметов'],
  ])('%d → %s', (q, expected) => {
    expect(quantityInWords(q)).toBe(expected);
  });
});

describe('itemUnit', () => {
  it.each([
    ['Полусапоги зимние или демисезонные (в т.ч. ботинки)', 'пар.'],
    ['Носки хлопчатобумажные', 'пар.'],
    ['Перчатки', 'пар.'],
    ['Сапоги зимние/демисезонные (в т.ч. ботинки)', 'пар.'],
    ['Костюм (куртка и брюки) зимний', 'к-т'],
    ['Белье нательное (или 2 компл. маек и трусов, или 2 футболки)', 'к-т'],
    ['Китель', 'шт.'],
    ['Туфли', 'шт.'],
  ])('%s → %s', (name, expected) => {
    expect(itemUnit(name)).toBe(expected);
  });
});

describe('serviceLengthText', () => {
  it.each([
    [0, '0 месяцев'],
    [1, '1 месяц'],
    [3, '3 месяца'],
    [11, '11 месяцев'],
    [12, '1 год'],
    [25, '2 года 1 месяц'],
    [60, '5 лет'],
    [21 * 12 + 5, '21 год 5 месяцев'],
    [11 * 12, '11 лет'],
    [14 * 12 + 2, '14 лет 2 месяца'],
  ])('%i months → %s', (months, expected) => {
    expect(serviceLengthText(months)).toBe(expected);
  });
});
