import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { ExitConfirmDialog, EXIT_REQUEST_EVENT } from './ExitConfirmDialog';

function fakeHost(invoke: (command: string) => Promise<unknown> = async () => null) {
  const handlers = new Map<string, Set<(p: unknown) => void>>();
  const host = {
    invoke: vi.fn(invoke),
    listen: vi.fn((event: string, handler: (p: unknown) => void) => {
      if (!handlers.has(event)) handlers.set(event, new Set());
      handlers.get(event)!.add(handler);
      return () => handlers.get(event)!.delete(handler);
    }),
    emit: (event: string) => act(() => { handlers.get(event)?.forEach((h) => h(null)); }),
    listeners: (event: string) => handlers.get(event)?.size ?? 0,
  };
  window.velortHost = host;
  return host;
}

afterEach(() => {
  cleanup();
  delete window.velortHost;
  vi.restoreAllMocks();
});

describe('ExitConfirmDialog', () => {
  it('opens one dialog however many close requests arrive, and "Отмена" closes it without exiting', () => {
    const host = fakeHost();
    render(<ExitConfirmDialog />);
    expect(screen.queryByText('Завершить работу?')).toBeNull();

    host.emit(EXIT_REQUEST_EVENT);
    host.emit(EXIT_REQUEST_EVENT);
    host.emit(EXIT_REQUEST_EVENT);
    expect(screen.getAllByRole('alertdialog')).toHaveLength(1);
    expect(screen.getByText(
      'Вы уверены, что хотите закрыть программу? Убедитесь, что все сформированные справки, расчеты или табели сохранены.',
    )).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(host.invoke).not.toHaveBeenCalled();
  });

  it.each([
    ['the cross', () => fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }))],
    ['the backdrop', () => fireEvent.mouseDown(screen.getByTestId('zarn-exit-backdrop'))],
    ['Escape', () => fireEvent.keyDown(window, { key: 'Escape' })],
  ])('%s closes it too', (_name, dismiss) => {
    const host = fakeHost();
    render(<ExitConfirmDialog />);
    host.emit(EXIT_REQUEST_EVENT);
    dismiss();
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('"Выйти" calls exit_app, and closes the window itself when that fails', async () => {
    const host = fakeHost(async () => { throw 'no'; });
    const close = vi.spyOn(window, 'close').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<ExitConfirmDialog />);
    host.emit(EXIT_REQUEST_EVENT);
    await act(async () => { fireEvent.click(screen.getByRole('button', { name: 'Выйти' })); });
    expect(host.invoke).toHaveBeenCalledWith('exit_app', {});
    expect(close).toHaveBeenCalled();
  });

  it('drops its listener on unmount and does nothing in a browser', () => {
    const host = fakeHost();
    const { unmount } = render(<ExitConfirmDialog />);
    expect(host.listeners(EXIT_REQUEST_EVENT)).toBe(1);
    unmount();
    expect(host.listeners(EXIT_REQUEST_EVENT)).toBe(0);

    delete window.velortHost;
    render(<ExitConfirmDialog />);
    expect(host.listen).toHaveBeenCalledTimes(1);
  });
});
