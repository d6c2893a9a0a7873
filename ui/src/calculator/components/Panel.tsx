// A titled section of the calculator screen; `foldable` panels open and close on a click of the title.

import { useState, type ReactNode } from 'react';
import { ChevronDown } from 'lucide-react';

export interface PanelProps {
  title: ReactNode;
  icon?: ReactNode;
  badge?: ReactNode;
  actions?: ReactNode;
  foldable?: boolean;
  defaultOpen?: boolean;
  children: ReactNode;
  testId?: string;
}

export function Panel({ title, icon, badge, actions, foldable, defaultOpen = true, children, testId }: PanelProps) {
  const [open, setOpen] = useState(defaultOpen);
  const heading = (
    <span className="flex items-center gap-2 text-base font-bold text-white">
      {icon}
      {title}
      {badge !== undefined && (
        <span className="rounded-full bg-indigo-500/20 px-2 py-0.5 text-xs font-semibold text-indigo-200">{badge}</span>
      )}
    </span>
  );
  return (
    <section className="rounded-2xl border border-white/10 bg-[#0b1329]/80 shadow-xl shadow-black/30" data-testid={testId}>
      <div className="flex items-center justify-between gap-3 px-5 py-4">
        {foldable ? (
          <button type="button" className="flex flex-1 items-center gap-2 text-left" aria-expanded={open} onClick={() => setOpen(!open)}>
            {heading}
            <ChevronDown size={18} className={`ml-auto text-slate-400 transition-transform ${open ? 'rotate-180' : ''}`} />
          </button>
        ) : (
          heading
        )}
        {actions}
      </div>
      {(!foldable || open) && <div className="border-t border-white/5 px-5 py-4">{children}</div>}
    </section>
  );
}
