import { beforeAll, describe, expect, it } from 'vitest';
import { loadAllowanceEngine } from '../../engine/allowance';
import type { AllowanceEngine } from '../../engine/types';
import { buildNormsReference, wearCellText, wearText } from './normsReference';

let engine: AllowanceEngine;
beforeAll(async () => {
  engine = await loadAllowanceEngine();
});

const rowOf = (rows: ReturnType<typeof buildNormsReference>, id: string) => rows.find((r) => r.id === id)!;

describe('norms reference', () => {
  it('shows the wear periods the calculation uses, per decree and norm', () => {
    const norm3 = buildNormsReference(engine, 'M', 3, '2');
    expect(rowOf(norm3, 'm_kitel').wear).toEqual({ '720': 36, '789': 36, '150': 36 });
    const norm2 = buildNormsReference(engine, 'M', 2, '2');
    expect(rowOf(norm2, 'm_kitel').wear).toEqual({ '720': 24, '789': 18, '150': 36 });
    // Neither a decree-720 nor a decree-789 period: only decree 150 provides it.
    expect(rowOf(norm2, 'm_kitel_vihod').wear).toEqual({ '720': null, '789': null, '150': 60 });
    expect(norm2.some((r) => r.id === 'm_kitel_gen')).toBe(false);
  });

  it('lists items without compensation and the armed-service differences', () => {
    const norm1 = buildNormsReference(engine, 'M', 1, '2');
    const hat = rowOf(norm1, 'm_shapka_gen');
    expect(hat.noCompensation).toBe(true);
    expect(hat.wear['150']).toBe(48);
    const women = buildNormsReference(engine, 'F', 4, '2');
    expect(wearCellText(rowOf(women, 'f_remen_poasnoy'), '150')).toBe('10 г. (120 мес.); с оружием: 6 г. (72 мес.)');
    expect(wearCellText(rowOf(women, 'f_plash_nakidka'), '150')).toBe('только с оружием: 10 г. (120 мес.)');
  });

  it('norm 6 exists only under decree 150, and the zone changes winter wear', () => {
    const norm6 = buildNormsReference(engine, 'M', 6, '2');
    expect(rowOf(norm6, 'm_kostum_zim').wear).toEqual({ '720': null, '789': null, '150': 36 });
    const hot = buildNormsReference(engine, 'M', 6, 'hot');
    expect(rowOf(hot, 'm_kostum_zim').wear['150']).toBe(48);
  });

  it.each([[36, '3 г. (36 мес.)'], [18, '1,5 г. (18 мес.)'], [null, '—']])('wearText(%s)', (months, text) => {
    expect(wearText(months)).toBe(text);
  });
});
