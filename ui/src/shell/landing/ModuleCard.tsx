// One workspace card of the start page.
import { Link } from 'react-router';
import { ArrowRight, type LucideIcon } from 'lucide-react';
import { buttonClasses } from '../ui/Button';
import { EmojiText } from './EmojiText';

type CardAction = { label: string; icon?: LucideIcon } & ({ to: string; onClick?: never } | { onClick: () => void; to?: never });

export interface ModuleCardProps {
  number: string;
  icon: LucideIcon;
  accent: string;
  glow: string;
  title: string;
  text: string;
  primary: { label: string; to: string };
  secondary: CardAction;
  extra?: { label: string; to: string };
  testId: string;
}

export function ModuleCard({ number, icon: Icon, accent, glow, title, text, primary, secondary, extra, testId }: ModuleCardProps) {
  const SecondaryIcon = secondary.icon;
  const secondaryClass = `${buttonClasses('secondary')} flex-1 whitespace-nowrap px-2`;
  return (
    <article
      className="group relative flex flex-col overflow-hidden rounded-3xl border border-white/10 bg-[#0a0f1f]/80 p-6 transition duration-300 hover:-translate-y-0.5 hover:border-white/20"
      style={{ boxShadow: `0 30px 60px -30px ${glow}` }}
      data-testid={testId}
    >
      <div className="pointer-events-none absolute -right-32 -top-32 h-80 w-80 opacity-60" style={{ background: `radial-gradient(closest-side, ${glow}, transparent)` }} />
      <div className="relative flex items-center justify-between">
        <span className="font-mono text-xs font-semibold tracking-[0.3em]" style={{ color: accent }}>МОДУЛЬ {number}</span>
        <span className="flex h-11 w-11 items-center justify-center rounded-2xl border border-white/10 bg-white/[0.04]" style={{ color: accent }}>
          <Icon size={22} />
        </span>
      </div>
      <h3 className="relative mt-5 text-xl font-bold text-white">{title}</h3>
      <p className="relative mt-3 flex-1 text-sm leading-relaxed text-slate-400">{text}</p>
      <div className="relative mt-6 flex flex-col gap-2">
        <Link to={primary.to} className={`${buttonClasses('primary')} w-full`} style={{ backgroundColor: accent }}>
          {primary.label} <ArrowRight size={16} />
        </Link>
        <div className="flex gap-2">
          {secondary.to !== undefined ? (
            <Link to={secondary.to} className={secondaryClass}>{SecondaryIcon && <SecondaryIcon size={16} />}{secondary.label}</Link>
          ) : (
            <button type="button" onClick={secondary.onClick} className={secondaryClass}>{SecondaryIcon && <SecondaryIcon size={16} />}{secondary.label}</button>
          )}
          {extra && <Link to={extra.to} className={`${buttonClasses('ghost')} flex-1 whitespace-nowrap border border-white/10 px-2`}><EmojiText text={extra.label} /></Link>}
        </div>
      </div>
    </article>
  );
}
