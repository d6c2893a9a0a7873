import { screen, waitFor } from '@testing-library/react';
import { unzipSync } from 'fflate';
import { describe, expect, it, vi } from 'vitest';
import type { CertificateInput, CertificateItemResult } from './certificateData';
import { loadAllowanceEngine } from '../../../engine/allowance';
import { recordHostSaves } from '../documentTestUtils';
import { exportCertificateXlsx } from './exportCertificate';

const saved = recordHostSaves();

const RESULT = {
  id: 'm_kitel',
  name: 'Китель',
  norms: [2],
  earnedQty: 1,
  issuedCount: 1,
  wear_150: 36,
} as CertificateItemResult;

const INPUT: CertificateInput = {
  rules: await loadAllowanceEngine(),
  employeeFio: 'Белов Иван Сергеевич',
  employeeRank: 'капитан внутренней службы',
  employeePosition: '',
  deputyName: '',
  institution: '',
  region: '',
  okbiName: '',
  periods: [{ start: '2022-01-01', end: '2024-01-01', norm: 2 }],
  processedPeriods: [{ start: '2022-01-01', norm: 2, type: '150' }],
  results: [RESULT],
};

/** Waits for the alert, checks its text and answers it. */
async function expectAlert(text: string) {
  const dialog = await screen.findByTestId('zarn-dialog');
  expect(dialog.textContent).toContain(text);
  screen.getByRole('button', { name: 'ОК' }).click();
  await waitFor(() => expect(screen.queryByTestId('zarn-dialog')).toBeNull());
}

describe('exportCertificateXlsx', () => {
  it('saves the workbook under the employee\'s name', async () => {
    expect(await exportCertificateXlsx(INPUT)).toBe(true);
    expect(saved).toHaveLength(1);
    expect(saved[0].filename).toBe('Вещевой_Аттестат_Белов Иван Сергеевич.xlsx');
    const files = unzipSync(new Uint8Array(saved[0].bytes));
    expect(Object.keys(files)).toContain('xl/worksheets/sheet1.xml');
  });

  it('refuses a calculation without item results', async () => {
    const done = exportCertificateXlsx({ ...INPUT, results: [] });
    await expectAlert('Сначала добавьте периоды и нажмите "Рассчитать"');
    expect(await done).toBe(false);
    expect(saved).toHaveLength(0);
  });

  it('reports a failure while preparing the data', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    const broken = { ...RESULT, norms: undefined } as unknown as CertificateItemResult;
    const done = exportCertificateXlsx({ ...INPUT, results: [broken] });
    await expectAlert('Произошла ошибка при подготовке данных: ');
    expect(await done).toBe(false);
    expect(saved).toHaveLength(0);
    expect(logged).toHaveBeenCalled();
  });
});
