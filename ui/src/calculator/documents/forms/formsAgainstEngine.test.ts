import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../../engine/allowance';
import type { AllowanceEngine, CalculationResult } from '../../../engine/types';
import { amountInWords, formatDocMoney } from '../russianWords';
import { buildFormHtml } from './formExport';
import type { FormInput } from './formInput';
import { docNumber, parseForm } from './formTestUtils';

// A man's career across the decree change of 10.02.2021, with issued pieces beyond what he earned,
// so both forms have lines, and a custom price for one deduction.
const periods = [
  { id: 1, start: '2018-03-01', end: '2021-06-30', norm: 3 },
  { id: 2, start: '2021-07-01', end: '2024-05-31', norm: 2, withWeapon: true },
];
const itemTotals = { m_kitel: 4, m_bruki: 2, m_polubotinki: 5, m_kurtka_zim: 2, m_rubashka: 3 };
const customPrices = { m_kurtka_zim: 5200 };

let engine: AllowanceEngine;
let result: CalculationResult;
let input: FormInput;

beforeAll(async () => {
  engine = await loadAllowanceEngine();
  result = engine.calculateAllowance(periods, 'M', '2', itemTotals, customPrices, 'V', '2024-05-31');
  input = {
    results: result.results,
    institution: 'ФКУ ИК-6',
    region: 'ГУЗАРН России по СО',
    bossName: 'И.И. Иванов',
    okbiName: 'П.П. Петров',
    employeeFio: 'Кузнецов Павел Андреевич',
    employeeRank: 'старший прапорщик внутренней службы',
    dismissalDate: '2024-05-31',
  };
});

describe('forms built from a real calculation', () => {
  it('the compensation form lists every item owed money with its amount, and the engine total', () => {
    const owed = result.results.filter((r) => r.comp > 0);
    expect(owed.length).toBeGreaterThan(5);
    const form = parseForm(buildFormHtml('comp', input));
    expect(form.itemRows.map((r) => r[1])).toEqual(owed.map((r) => r.name));
    form.itemRows.forEach((row, i) => expect(row[7]).toBe(formatDocMoney(owed[i]!.comp)));
    expect(docNumber(form.totalRow.at(-1)!)).toBeCloseTo(result.totalComp, 2);
    expect(form.doc.body.textContent!.replace(/\s+/g, ' ')).toContain(`Сумма к выплате: ${amountInWords(result.totalComp)}`);
  });

  it('the deduction form lists every deduction line, the custom price, and the engine total', () => {
    const lines = result.results.flatMap((r) => r.deductionLines);
    expect(lines.length).toBeGreaterThan(2);
    const form = parseForm(buildFormHtml('ded', input));
    expect(form.itemRows).toHaveLength(lines.length);
    form.itemRows.forEach((row, i) => {
      const line = lines[i]!;
      expect(row[1]).toBe(line.name);
      expect(Number(row[5])).toBe(line.monthsLeft);
      expect(row[4]).toBe(`${line.issueDateStr.slice(5, 7)}.${line.issueDateStr.slice(0, 4)}`);
      expect(row[8]).toBe(formatDocMoney(line.residualValue));
    });
    const jacket = form.itemRows.find((r) => r[1] === 'Куртка зимняя');
    expect(jacket?.[6]).toBe('5200,00');
    expect(docNumber(form.totalRow.at(-1)!)).toBeCloseTo(result.totalDed, 2);
    expect(form.doc.body.textContent!.replace(/\s+/g, ' ')).toContain(amountInWords(result.totalDed));
  });
});
