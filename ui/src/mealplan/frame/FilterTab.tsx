// One tab of the meal-plan pages' category and filter bars; the optional count shows as a small badge.
import type { ReactNode } from 'react';

export function FilterTab({ active, onSelect, count, children }: {
  active: boolean;
  onSelect: () => void;
  count?: number;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={active}
      onClick={onSelect}
      className={`flex items-center gap-1.5 rounded-lg px-3 py-1.5 text-xs font-semibold transition ${
        active ? 'bg-amber-500/20 text-amber-100 ring-1 ring-amber-400/40' : 'bg-white/[0.04] text-slate-400 hover:bg-white/[0.08] hover:text-slate-100'
      }`}
    >
      {children}
      {count !== undefined && (
        <span className={`rounded-md px-1.5 text-[10px] tabular-nums ${active ? 'bg-amber-400/25 text-amber-100' : 'bg-white/10 text-slate-400'}`}>{count}</span>
      )}
    </button>
  );
}
