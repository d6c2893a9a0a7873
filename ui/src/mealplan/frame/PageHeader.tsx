// The heading block of a meal-plan screen: an optional badge, the title, the lead text and the screen's actions.
import type { ReactNode } from 'react';

export interface PageHeaderProps {
  title: string;
  lead?: ReactNode;
  badge?: ReactNode;
  icon?: ReactNode;
  actions?: ReactNode;
}

export function PageHeader({ title, lead, badge, icon, actions }: PageHeaderProps) {
  return (
    <header className="mb-5 flex flex-wrap items-end justify-between gap-4">
      <div className="min-w-0 max-w-3xl">
        {badge && (
          <span className="mb-2 inline-flex items-center gap-1.5 rounded-full border border-amber-400/30 bg-amber-500/10 px-2.5 py-0.5 text-[11px] font-semibold uppercase tracking-wide text-amber-300">
            {badge}
          </span>
        )}
        <h1 className="flex items-center gap-2.5 text-2xl font-bold text-white">{icon}{title}</h1>
        {lead && <p className="mt-1.5 text-sm leading-relaxed text-slate-400">{lead}</p>}
      </div>
      {actions && <div className="flex flex-wrap items-center gap-2">{actions}</div>}
    </header>
  );
}

/** The dark panel every block of the workspace sits on (the calculator's panels look the same). */
export const surfaceClasses = 'rounded-2xl border border-white/10 bg-[#0b1329]/80 shadow-xl shadow-black/30';
