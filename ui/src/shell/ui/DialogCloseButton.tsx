// The "×" in the top right corner of every dialog of the shell's style.
//   <DialogCloseButton onClick={onClose} />
import { X } from 'lucide-react';

export function DialogCloseButton({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      aria-label="Закрыть"
      title="Закрыть"
      onClick={onClick}
      className="absolute right-3 top-3 rounded-lg p-1.5 text-slate-400 transition hover:bg-white/10 hover:text-white"
    >
      <X size={18} />
    </button>
  );
}
