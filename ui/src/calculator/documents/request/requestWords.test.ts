import { describe, expect, it } from 'vitest';
import { amountInWordsForRequest } from './requestWords';

describe('the request amount in words', () => {
  it.each<[number, string]>([
    [0, 'ноль рублей 00 копеек'],
    [0.01, 'ноль рублей 01 копеек'],
    [0.5, 'ноль рублей 50 копеек'],
    [-0.5, 'ноль рублей 50 копеек'],
    [1, 'Один рубль 00 копеек'],
    [1999.5, 'Одна тысяча девятьсот девяносто девять рублей 50 копеек'],
    [2044.61, 'Две тысячи сорок четыре рубля 61 копейка'],
  ])('%s', (amount, words) => {
    expect(amountInWordsForRequest(amount)).toBe(words);
  });
});
