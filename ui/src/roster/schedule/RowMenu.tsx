// The tools of one grid row: copy, paste, clear the month, send to an object, the person's parameters.
import { useEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import { ClipboardPaste, Copy, Eraser, MapPin, UserCog } from 'lucide-react';
import type { ViewRow } from './gridView';

export type RowMenuAction = 'copy' | 'paste' | 'clear' | 'object' | 'edit';

export function RowMenu({ row, anchor, hasClipboard, onAction, onClose }: {
  row: ViewRow;
  anchor: DOMRect;
  hasClipboard: boolean;
  onAction: (action: RowMenuAction) => void;
  onClose: () => void;
}) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onDown = (e: MouseEvent) => { if (!ref.current?.contains(e.target as Node)) onClose(); };
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') onClose(); };
    document.addEventListener('mousedown', onDown);
    window.addEventListener('keydown', onKey);
    window.addEventListener('scroll', onClose, true);
    return () => {
      document.removeEventListener('mousedown', onDown);
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', onClose, true);
    };
  }, [onClose]);
  const items: Array<[RowMenuAction, string, typeof Copy, boolean]> = [
    ['copy', 'Копировать график', Copy, true],
    ['paste', 'Вставить график', ClipboardPaste, hasClipboard],
    ['clear', 'Очистить (выходные)', Eraser, true],
    ['object', 'Направить на объект...', MapPin, true],
    ['edit', 'Параметры осужденного', UserCog, true],
  ];
  const top = Math.min(anchor.bottom + 4, window.innerHeight - 230);
  return createPortal(
    <div ref={ref} role="menu" aria-label={row.worker.name} className="zarn-fade-in fixed z-[900] w-60 rounded-xl border border-white/10 bg-[#0b1329] p-1 shadow-2xl shadow-black/60" style={{ top, left: anchor.left }}>
      <p className="truncate px-3 py-1.5 text-[11px] font-semibold text-slate-500">{row.worker.name}</p>
      {items.map(([action, label, Icon, enabled]) => (
        <button key={action} type="button" role="menuitem" disabled={!enabled} onClick={() => onAction(action)}
          className="flex w-full items-center gap-2.5 rounded-lg px-3 py-2 text-left text-sm text-slate-200 hover:bg-white/10 disabled:opacity-40">
          <Icon size={15} className="text-slate-400" />{label}
        </button>
      ))}
    </div>,
    document.body,
  );
}
