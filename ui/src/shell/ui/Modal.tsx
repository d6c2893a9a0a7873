// In-page dialog window in the shell's style: dark panel over a dimmed, blurred backdrop, above the page.
//
//   <Modal open={open} onClose={() => setOpen(false)} title="Новый сотрудник"
//          footer={<><Button variant="secondary" onClick={close}>Отмена</Button><Button onClick={save}>Сохранить</Button></>}>
//     ...form...
//   </Modal>
//
// Escape, the cross and a click on the backdrop call onClose (set closeOnBackdrop={false} for forms that
// must not be dismissed by a stray click). `width` is "sm" | "md" | "lg" | "xl".
import { useEffect, useId, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { DialogCloseButton } from './DialogCloseButton';

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  icon?: ReactNode;
  children?: ReactNode;
  footer?: ReactNode;
  width?: 'sm' | 'md' | 'lg' | 'xl';
  closeOnBackdrop?: boolean;
  /** Stacking layer; dialogs opened from dialogs may need a higher one. */
  zIndex?: number;
  testId?: string;
}

const WIDTHS = { sm: 'max-w-sm', md: 'max-w-lg', lg: 'max-w-2xl', xl: 'max-w-4xl' } as const;

export function Modal({
  open, onClose, title, icon, children, footer, width = 'md', closeOnBackdrop = true, zIndex = 1000, testId,
}: ModalProps) {
  const titleId = useId();
  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') onClose(); };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [open, onClose]);

  if (!open) return null;
  return createPortal(
    <div
      className="zarn-fade-in fixed inset-0 flex items-center justify-center bg-black/70 p-4 backdrop-blur-sm"
      style={{ zIndex }}
      onMouseDown={(e) => { if (closeOnBackdrop && e.target === e.currentTarget) onClose(); }}
      data-testid={testId}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={title ? titleId : undefined}
        className={`zarn-scale-in relative w-full ${WIDTHS[width]} max-h-[90vh] overflow-y-auto rounded-2xl border border-white/10 bg-[#0b1329] text-slate-100 shadow-2xl shadow-black/60`}
      >
        <DialogCloseButton onClick={onClose} />
        {(title || icon) && (
          <div className="flex items-center gap-3 px-6 pt-6 pr-12">
            {icon}
            {title && <h2 id={titleId} className="text-lg font-semibold text-white">{title}</h2>}
          </div>
        )}
        <div className="px-6 py-4 text-sm leading-relaxed text-slate-300">{children}</div>
        {/* The actions stay in view at the panel's foot however long the content scrolls above them. */}
        {footer && <div className="sticky bottom-0 flex flex-wrap justify-end gap-2 rounded-b-2xl border-t border-white/5 bg-[#0b1329] px-6 py-4">{footer}</div>}
      </div>
    </div>,
    document.body,
  );
}
