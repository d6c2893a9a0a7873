import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../../engine/allowance';
import type { CalculationResult } from '../../../engine/types';
import { formatDocMoney } from '../russianWords';
import { readDocx, type DocxContent } from './docxReader';
import { buildRequestDocx } from './requestDocx';

// A man's service across the decree change of 10.02.2021 with pieces issued beyond what he earned, so the
// justification has accrual, issue and deduction lines.
const periods = [
  { id: 1, start: '2019-09-01', end: '2021-08-31', norm: 3 },
  { id: 2, start: '2021-09-01', end: '2025-02-28', norm: 2 },
];
const itemTotals = { m_kitel: 3, m_bruki: 1, m_polubotinki: 6, m_kurtka_zim: 1 };

let result: CalculationResult;
let doc: DocxContent;

beforeAll(async () => {
  const engine = await loadAllowanceEngine();
  result = engine.calculateAllowance(periods, 'M', '2', itemTotals, { m_polubotinki: 2000 }, 'V', '2025-02-28');
  doc = await readDocx(
    await buildRequestDocx({
      employeeFio: 'Кузнецов Павел Андреевич',
      employeeRank: 'старший прапорщик внутренней службы',
      institution: 'ФКУ ИК-6',
      region: 'ГУЗАРН России по СО',
      bossRank: 'полковник внутренней службы',
      bossName: 'Соколов А.В.',
      okbiRank: 'майор внутренней службы',
      okbiName: 'П.П. Петров',
      accTitle: 'Главный бухгалтер',
      accRank: '',
      accName: 'О.П. Кузнецова',
      periods,
      processedPeriods: result.processedPeriods,
      results: result.results,
      today: new Date(2025, 2, 3),
    }),
  );
});

describe('request built from a real calculation', () => {
  it('asks for the final balance of the calculation', () => {
    expect(result.totalDed).toBeGreaterThan(0);
    const balance = formatDocMoney(result.finalBalance);
    expect(doc.paragraphs.find((p) => p.startsWith('Прошу Вас'))).toContain(`на сумму ${balance} руб.`);
    expect(doc.paragraphs.some((p) => p.startsWith(`Итого к выплате по настоящему расчету: ${balance} руб.`))).toBe(true);
  });

  it('lists every item with its balance, one line per accrual piece, issue and deduction', () => {
    const grid = doc.tables[2];
    const mainRows = grid.filter((row) => /^\d+$/.test(row[0]));
    const shown = result.results.filter((r) => r.comp > 0 || r.earnedQty > 0 || r.issuedCount > 0);
    expect(mainRows.map((r) => [r[1], r[8]])).toEqual(shown.map((r) => [r.name, formatDocMoney(r.balance)]));

    const expectedLines = shown.reduce(
      (n, r) => n + 1 + r.periodDetails.length + (r.issuedCount > 0 ? 1 : 0) + (r.ded > 0 ? r.deductionLines.length : 0),
      0,
    );
    expect(grid).toHaveLength(1 + expectedLines + 3);

    // Each accrual line carries the dates of its piece: the coat's first piece ends the day before the change.
    const kitel = grid.findIndex((row) => row[1] === 'Китель');
    expect(grid[kitel + 1][1]).toBe('↳ Период: с 01.09.2019 по 09.02.2021 (17 мес. службы)');
    expect(grid[kitel + 2][1]).toBe('↳ Период: с 10.02.2021 по 31.08.2021 (7 мес. службы)');

    const deductions = grid.filter((row) => row[1].startsWith('↳ Амортизация за недонос'));
    const lines = shown.filter((r) => r.ded > 0).flatMap((r) => r.deductionLines);
    expect(deductions.map((row) => row[8])).toEqual(lines.map((l) => `-${formatDocMoney(l.residualValue)}`));

    expect(grid.slice(-3).map((row) => row.at(-1))).toEqual([
      formatDocMoney(result.totalComp),
      `-${formatDocMoney(result.totalDed)}`,
      formatDocMoney(result.finalBalance),
    ]);
  });
});
