import { screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { EMPTY_REQUEST_INPUT, recordHostSaves } from '../documentTestUtils';
import { readDocx } from './docxReader';
import { exportRequestDocx } from './exportRequest';
import type { RequestDocumentInput, RequestItemResult } from './requestDocx';

const saved = recordHostSaves();

const INPUT: RequestDocumentInput = { ...EMPTY_REQUEST_INPUT, employeeFio: 'Белов Иван Сергеевич' };

describe('exportRequestDocx', () => {
  it('saves "Рапорт_на_компенсацию.docx"', async () => {
    expect(await exportRequestDocx(INPUT)).toBe(true);
    expect(saved.map((s) => s.filename)).toEqual(['Рапорт_на_компенсацию.docx']);
    const { paragraphs } = await readDocx(new Blob([new Uint8Array(saved[0].bytes)]));
    expect(paragraphs).toContain('РАПОРТ');
  });

  it('reports a failure while building the document', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    const broken = { id: 'x', name: 'Китель', comp: 1, periodDetails: null } as unknown as RequestItemResult;
    const done = exportRequestDocx({ ...INPUT, results: [broken] });
    const dialog = await screen.findByTestId('zarn-dialog');
    expect(dialog.textContent).toContain('Ошибка при создании рапорта: ');
    screen.getByRole('button', { name: 'ОК' }).click();
    await waitFor(() => expect(screen.queryByTestId('zarn-dialog')).toBeNull());
    expect(await done).toBe(false);
    expect(saved).toHaveLength(0);
    expect(logged).toHaveBeenCalled();
  });
});
