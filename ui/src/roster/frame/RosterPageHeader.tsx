// The title row of a roster page: heading, a line under it and the page's main actions on the right.
import type { ReactNode } from 'react';

export function RosterPageHeader({ title, subtitle, actions, titleClassName = '' }: { title: string; subtitle?: ReactNode; actions?: ReactNode; titleClassName?: string }) {
  return (
    <div className="flex flex-wrap items-end justify-between gap-3">
      <div className={`min-w-0 ${titleClassName}`}>
        <h1 className="text-xl font-bold text-white xl:text-2xl">{title}</h1>
        {subtitle && <p className="mt-0.5 text-sm text-slate-400">{subtitle}</p>}
      </div>
      {actions && <div className="flex flex-wrap items-center gap-2">{actions}</div>}
    </div>
  );
}
