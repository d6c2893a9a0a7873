import ExcelJS from 'exceljs';
import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../../engine/allowance';
import type { CalculationResult } from '../../../engine/types';
import { buildCertificateData, type CertificateData } from './certificateData';
import { buildCertificateXlsx } from './certificateXlsx';

// A transfer after four years under decree 150 with norm 2.
const periods = [{ id: 1, start: '2021-03-01', end: '2025-03-31', norm: 2 }];
const itemTotals = { m_bruki: 3, m_bercy: 1, m_shapka_ovchina: 1, m_kitel: 0 };

let result: CalculationResult;
let data: CertificateData;
let ws: ExcelJS.Worksheet;

beforeAll(async () => {
  const engine = await loadAllowanceEngine();
  result = engine.calculateAllowance(periods, 'M', '2', itemTotals, { m_bercy: 1500 }, 'T', '2025-03-31');
  data = buildCertificateData({
    rules: engine,
    employeeFio: 'Кузнецов Павел Андреевич',
    employeeRank: 'старший лейтенант внутренней службы',
    employeePosition: 'инспектору',
    deputyName: 'И.С. Белов',
    institution: 'ФКУ ИК-6',
    region: 'ГУЗАРН России по СО',
    okbiName: 'П.П. Петров',
    periods,
    processedPeriods: result.processedPeriods,
    results: result.results,
    customPrices: { m_bercy: 1500 },
  });
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(await (await buildCertificateXlsx(data)).arrayBuffer());
  ws = wb.getWorksheet('Аттестат')!;
});

const rowOf = (name: string) => {
  for (let r = 26; r <= ws.rowCount; r++) if (ws.getRow(r).getCell(2).value === name) return ws.getRow(r);
  throw new Error(`no row for ${name}`);
};
const cells = (row: ExcelJS.Row) => [3, 4, 5, 6].map((c) => row.getCell(c).value);

describe('certificate built from a real transfer calculation', () => {
  it('lists every item earned or issued, in catalogue order', () => {
    expect(result.results.every((r) => r.comp === 0 && r.ded === 0)).toBe(true);
    const listed = result.results.filter((r) => r.earnedQty > 0 || r.issuedCount > 0).map((r) => r.name);
    expect(data.items.map((i) => i.name)).toEqual(listed);
    expect(listed.length).toBeGreaterThan(10);
    const names = [];
    for (let r = 26; r < 26 + listed.length; r++) names.push(ws.getRow(r).getCell(2).value);
    expect(names).toEqual(listed);
  });

  it('dates the last of three 12-month trousers two years after the first issue', () => {
    expect(cells(rowOf('Брюки (в т.ч. летние)'))).toEqual(['один год', 'три', 'март 20 (двадцать три)', '']);
  });

  it('writes pairs of boots, hats and items never issued as the certificate reads them', () => {
    expect(cells(rowOf('Ботинки с высокими берцами'))).toEqual(['два года', 'одна пара', 'март 20 (двадцать один)', '1500']);
    expect(cells(rowOf('Шапка-ушанка меховая из овчины'))).toEqual(['три года', 'одна', 'март 20 (двадцать один)', '']);
    expect(cells(rowOf('Китель'))).toEqual(['три года', '-', '-', '-']);
  });
});
