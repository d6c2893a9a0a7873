import { describe, expect, it } from 'vitest';
import { fireEvent, screen } from '@testing-library/react';
import { showAlert, showConfirm } from './dialogs';

describe('showAlert and showConfirm', () => {
  it('queue in order and answer with the button pressed', async () => {
    const first = showConfirm('Удалить запись?', { confirmText: 'Удалить', danger: true });
    const second = showAlert('Готово.');
    const third = showConfirm('Продолжить?');

    fireEvent.click(await screen.findByRole('button', { name: 'Удалить' }));
    expect(await first).toBe(true);
    // The dialog root renders on its own schedule, outside the test's act(): wait for the next one to be drawn.
    await screen.findByText('Готово.');
    expect(screen.queryByText('Удалить запись?')).toBeNull();

    fireEvent.click(await screen.findByRole('button', { name: 'ОК' }));
    await second;
    await screen.findByText('Продолжить?');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(await third).toBe(false);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows text with markup as text', async () => {
    const done = showAlert('<b>Файл</b> "a<b>.xls" не найден');
    expect(await screen.findByText('<b>Файл</b> "a<b>.xls" не найден')).toBeTruthy();
    expect(document.querySelector('#zarn-dialog-root b')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'ОК' }));
    await done;
  });
});
