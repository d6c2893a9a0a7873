import { describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../../engine/allowance';
import {
  buildCertificateData,
  certificateWearMonths,
  lastIssueDate,
  type CertificateInput,
  type CertificateItemResult,
  type CertificatePeriod,
  type CertificateProcessedPeriod,
} from './certificateData';

const rules = await loadAllowanceEngine();

const iso = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

function item(fields: Partial<CertificateItemResult> & Record<string, unknown>): CertificateItemResult {
  return { id: 'x', name: 'Предмет', norms: [2], earnedQty: 1, issuedCount: 1, ...fields } as CertificateItemResult;
}

/** Pieces of one period split at the decree days, as the calculation produces them. */
function pieces(start: string, end: string, norm: number): CertificateProcessedPeriod[] {
  const out: CertificateProcessedPeriod[] = [];
  const splits: [string, string][] = [['2006-12-22', '789'], ['2021-02-10', '150']];
  let cursor = start;
  let type = cursor < '2006-12-22' ? '720' : cursor < '2021-02-10' ? '789' : '150';
  for (const [day, next] of splits) {
    if (cursor < day && end >= day) {
      out.push({ start: cursor, norm, type });
      cursor = day;
      type = next;
    }
  }
  out.push({ start: cursor, norm, type });
  return out;
}

function walk(it: CertificateItemResult, periods: CertificatePeriod[]) {
  const processed = periods.flatMap((p) => pieces(p.start, p.end, p.norm));
  return iso(lastIssueDate(rules, it, periods, processed, new Date(2030, 0, 1)));
}

describe('lastIssueDate', () => {
  const since2021: CertificatePeriod[] = [{ start: '2021-03-01', end: '2026-03-01', norm: 2 }];

  it('adds one wear period per further piece: 3 pieces of a 12-month item from 01.03.2021 → 01.03.2023', () => {
    expect(walk(item({ wear_150: 12, issuedCount: 3 }), since2021)).toBe('2023-03-01');
  });

  it.each([0, 1])('keeps the first issue date for %i pieces', (count) => {
    expect(walk(item({ wear_150: 12, issuedCount: count }), since2021)).toBe('2021-03-01');
  });

  it('takes each step\'s wear from the decree in force on the day of the previous issue', () => {
    const it = item({ wear_789: 24, wear_150: 36, issuedCount: 3 });
    // 01.01.2019 +24 (decree 789) → 01.01.2021, still decree 789 → +24 → 01.01.2023.
    expect(walk(it, [{ start: '2019-01-01', end: '2025-12-31', norm: 2 }])).toBe('2023-01-01');
    // 01.01.2020 +24 → 01.01.2022, decree 150 now → +36 → 01.01.2025.
    expect(walk(it, [{ start: '2020-01-01', end: '2025-12-31', norm: 2 }])).toBe('2025-01-01');
  });

  it('uses the norm of the period holding the current date for the per-norm wear', () => {
    const it = item({ norms: [2, 3], wear_150: 12, wear_150_norm3: 6, issuedCount: 3 });
    const periods = [
      { start: '2022-01-01', end: '2022-06-30', norm: 3 },
      { start: '2022-07-01', end: '2025-12-31', norm: 2 },
    ];
    // 01.01.2022 in the norm-3 period → +6 → 01.07.2022 in the norm-2 period → +12 → 01.07.2023.
    expect(walk(it, periods)).toBe('2023-07-01');
  });

  it('lets a day past the end of the month run over into the next month', () => {
    const it = item({ wear_150: 11, issuedCount: 2 });
    expect(walk(it, [{ start: '2021-03-31', end: '2025-12-31', norm: 2 }])).toBe('2022-03-03');
  });

  it('starts at the first piece whose norm and decree provide the item', () => {
    // Provided only from decree 150: the decree-789 piece of the same period is skipped.
    const only150 = item({ wear_150: 60, issuedCount: 1 });
    expect(walk(only150, [{ start: '2019-05-01', end: '2023-01-01', norm: 2 }])).toBe('2021-02-10');
    // Not provided for norm 6: the first issue is the start of the norm-2 period.
    const notTrainee = item({ norms: [2], wear_150: 12, issuedCount: 1 });
    const periods = [
      { start: '2021-03-01', end: '2021-06-01', norm: 6 },
      { start: '2021-06-02', end: '2023-01-01', norm: 2 },
    ];
    expect(walk(notTrainee, periods)).toBe('2021-06-02');
  });

  it('falls back to the earliest start when no piece provides the item', () => {
    const none = item({ norms: [1], wear_150: 12, issuedCount: 1 });
    const periods = [
      { start: '2022-01-01', end: '2023-01-01', norm: 2 },
      { start: '2020-05-05', end: '2021-01-01', norm: 2 },
    ];
    expect(walk(none, periods)).toBe('2020-05-05');
  });

  it('reads periods typed as DD.MM.YYYY and falls back to today without any date', () => {
    const it = item({ wear_150: 12, issuedCount: 2 });
    expect(iso(lastIssueDate(rules, it, [{ start: '01.03.2021', end: '01.03.2024', norm: 2 }], [], undefined))).toBe(
      '2022-03-01',
    );
    expect(iso(lastIssueDate(rules, item({ issuedCount: 1 }), [{ start: '', end: '', norm: 2 }], [], new Date(2026, 4, 7)))).toBe(
      '2026-05-07',
    );
  });

  it('does not hang on an absurd piece count', () => {
    const it = item({ wear_150: 12, issuedCount: 1e9 });
    expect(walk(it, since2021)).toBe('3020-03-01');
  });
});

describe('certificateWearMonths', () => {
  const kitel = { wear_720: 24, wear_789: 18, wear_150: 36, wear_789_norm3: 36, wear_720_norm3: 36 };
  it.each([
    // The wear in force on the day of departure, for the norm of the last period.
    [kitel, new Date(2026, 0, 1), 2, 36],
    [kitel, new Date(2015, 0, 1), 2, 18],
    [kitel, new Date(2015, 0, 1), 3, 36],
    [kitel, new Date(2005, 0, 1), 2, 24],
    [{ wear_150: 12, wear_150_norm4: 42 }, new Date(2026, 0, 1), 4, 42],
    // Not provided under that decree and norm: the first wear the catalogue gives.
    [{ wear_720: 60, wear_150: null, wear_789: 48 }, new Date(2026, 0, 1), 2, 48],
    [{}, new Date(2026, 0, 1), 2, 12],
  ])('%o on %s with norm %i → %i', (fields, departure, norm, months) => {
    expect(certificateWearMonths(rules, item(fields), departure, norm)).toBe(months);
  });
});

describe('buildCertificateData', () => {
  const input: CertificateInput = {
    rules,
    employeeFio: '  Смирнова Елена Викторовна ',
    employeeRank: 'прапорщик внутренней службы',
    employeePosition: 'младшему инспектору',
    deputyName: 'И.С. Белов',
    institution: 'ФКУ ИК-6',
    region: 'ГУЗАРН России по Свердловской области',
    okbiName: 'Е.Н. Миронова',
    periods: [{ start: '2021-03-01', end: '2024-03-01', norm: 2 }],
    processedPeriods: [{ start: new Date(2021, 2, 1), norm: 2, type: '150' }],
    results: [
      item({ id: 'a', name: 'Куртка', wear_150: 36, earnedQty: 1, issuedCount: 0 }),
      item({ id: 'b', name: 'Берет', wear_150: 48, earnedQty: 0, issuedCount: 0 }),
      item({ id: 'c', name: 'Юбка', wear_720: 24, wear_150: 18, earnedQty: 0, issuedCount: 2 }),
    ],
    customPrices: { a: 4800, c: '' },
  };

  it('lists items earned or issued, in result order, with the custom price as written', () => {
    const data = buildCertificateData(input);
    expect(data.items).toEqual([
      { name: 'Куртка', qty: 0, wearMonths: 36, issueDate: '2021-03-01', price: '4800' },
      { name: 'Юбка', qty: 2, wearMonths: 18, issueDate: '2022-09-01', price: '' },
    ]);
  });

  it('takes the people and the unit from the screen fields', () => {
    const data = buildCertificateData(input);
    expect(data).toMatchObject({
      employeeFio: 'Смирнова Елена Викторовна',
      chiefSupplyName: 'Е.Н. Миронова',
      deputyName: 'И.С. Белов',
      orderNumber: '',
      orderDate: '',
    });
  });
});
