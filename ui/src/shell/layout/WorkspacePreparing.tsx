// A workspace page whose screens are not in this build yet: says so plainly and offers the ready workspaces.
import { Link } from 'react-router';
import { ArrowLeft, Calculator, type LucideIcon } from 'lucide-react';
import { buttonClasses } from '../ui/Button';

export interface WorkspacePreparingProps {
  icon: LucideIcon;
  number: string;
  workspace: string;
  section: string;
  accent: string;
  description: string;
}

export function WorkspacePreparing({ icon: Icon, number, workspace, section, accent, description }: WorkspacePreparingProps) {
  return (
    <main className="mx-auto flex min-h-[calc(100vh-4rem)] max-w-3xl flex-col items-center justify-center px-6 py-16 text-center" data-testid="zarn-workspace-preparing">
      <div className="mb-6 flex h-16 w-16 items-center justify-center rounded-2xl border border-white/10 bg-white/[0.04]" style={{ color: accent }}>
        <Icon size={30} />
      </div>
      <p className="font-mono text-xs tracking-[0.3em] text-slate-500">МОДУЛЬ {number}</p>
      <h1 className="mt-2 text-3xl font-bold text-white">{workspace}</h1>
      <p className="mt-1 text-base font-medium" style={{ color: accent }}>{section}</p>
      <div className="mt-8 rounded-2xl border border-white/10 bg-black/30 px-6 py-5 text-sm leading-relaxed text-slate-300">
        <p className="font-semibold text-white">Раздел готовится к выпуску.</p>
        <p className="mt-2">{description}</p>
      </div>
      <div className="mt-8 flex flex-wrap justify-center gap-3">
        <Link to="/" className={buttonClasses('secondary')}><ArrowLeft size={16} />На главную</Link>
        <Link to="/calc" className={buttonClasses('primary')}><Calculator size={16} />Открыть калькулятор</Link>
      </div>
    </main>
  );
}
