// Asks "Завершить работу?" when the desktop host reports a close request; does nothing in a browser.
import { useCallback, useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { LogOut, TriangleExclamationPoint } from 'lucide-react';
import { invokeHost, isDesktopMode, listenHost } from '../platform/host';
import { DialogCloseButton } from '../ui/DialogCloseButton';

export const EXIT_REQUEST_EVENT = 'request-exit-confirm';

export function ExitConfirmDialog() {
  const [open, setOpen] = useState(false);
  const [exiting, setExiting] = useState(false);

  useEffect(() => {
    if (!isDesktopMode()) return;
    try {
      // Setting true again while open changes nothing, so repeated close requests keep one dialog.
      return listenHost(EXIT_REQUEST_EVENT, () => setOpen(true));
    } catch (err) {
      console.error('Could not listen for exit requests:', err);
      return undefined;
    }
  }, []);

  const cancel = useCallback(() => { if (!exiting) setOpen(false); }, [exiting]);

  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') cancel(); };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [open, cancel]);

  const exit = async () => {
    setExiting(true);
    try {
      await invokeHost('exit_app', {});
    } catch (err) {
      console.error('exit_app failed, closing the window instead:', err);
      window.close();
      setExiting(false);
    }
  };

  if (!open) return null;
  return createPortal(
    <div
      className="zarn-fade-in fixed inset-0 z-[2147483000] flex items-center justify-center bg-black/75 p-4 backdrop-blur-md"
      onMouseDown={(e) => { if (e.target === e.currentTarget) cancel(); }}
      data-testid="zarn-exit-backdrop"
    >
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="zarn-exit-title"
        aria-describedby="zarn-exit-text"
        id="zarn-exit-dialog"
        className="zarn-scale-in relative w-full max-w-md rounded-2xl border border-white/10 bg-[#0b1329] p-6 text-slate-100 shadow-2xl shadow-black/70"
      >
        <DialogCloseButton onClick={cancel} />
        <div className="mb-4 flex h-12 w-12 items-center justify-center rounded-2xl border border-amber-400/25 bg-amber-500/10 text-amber-400">
          <TriangleExclamationPoint size={24} />
        </div>
        <h2 id="zarn-exit-title" className="text-xl font-bold text-white">Завершить работу?</h2>
        <p id="zarn-exit-text" className="mt-2 text-sm leading-relaxed text-slate-300">
          Вы уверены, что хотите закрыть программу? Убедитесь, что все сформированные справки, расчеты или табели сохранены.
        </p>
        <div className="mt-6 flex justify-end gap-3">
          <button
            type="button"
            id="zarn-exit-cancel"
            onClick={cancel}
            autoFocus
            className="h-10 rounded-xl border border-white/15 bg-white/5 px-5 text-sm font-semibold text-slate-100 transition hover:bg-white/10"
          >
            Отмена
          </button>
          <button
            type="button"
            id="zarn-exit-confirm"
            onClick={exit}
            disabled={exiting}
            className="inline-flex h-10 items-center gap-2 rounded-xl bg-rose-600 px-5 text-sm font-semibold text-white shadow-lg shadow-rose-950/40 transition hover:bg-rose-500 disabled:opacity-60"
          >
            <LogOut size={16} />
            Выйти
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
