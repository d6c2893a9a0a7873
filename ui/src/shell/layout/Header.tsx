// The sticky header of every page: emblem and brand, the workspace tabs (a menu under 1024 px), the account area.
import { useEffect, useState } from 'react';
import { Link, useLocation } from 'react-router';
import { Menu, X } from 'lucide-react';
import { AccountArea } from '../account/AccountArea';
import { NAV_ITEMS, activeNavItem, frameNavItem, type NavItem } from './navigation';

export function Header() {
  const { pathname } = useLocation();
  const active = activeNavItem(pathname);
  const frame = frameNavItem(pathname);
  const [menuOpen, setMenuOpen] = useState(false);

  // A route change (also by the browser's back button) closes the narrow menu.
  useEffect(() => setMenuOpen(false), [pathname]);

  return (
    <header className="sticky top-0 z-50 bg-[#020308]/90 backdrop-blur-xl" data-testid="zarn-header">
      <div className="mx-auto flex h-16 max-w-[1600px] items-end gap-4 px-4 lg:px-6">
        <Link to="/" className="flex shrink-0 items-center gap-3 self-center" aria-label="ВЕЛОРТ ЗАРН — на главную">
          <img src="/images/zarn_emblem.svg" alt="Герб ЗАРН" width={40} height={40} className="h-10 w-10 drop-shadow-[0_2px_8px_rgba(250,204,21,0.25)]" />
          <span className="flex flex-col leading-tight">
            <span className="text-[15px] font-extrabold tracking-[0.14em] text-white">ВЕЛОРТ ЗАРН</span>
            <span className="hidden text-[11px] text-slate-400 sm:block">Цифровой помощник сотрудника тыла</span>
          </span>
        </Link>

        <nav className="hidden flex-1 items-end justify-center gap-1 lg:flex" aria-label="Разделы" data-testid="zarn-tabs">
          {NAV_ITEMS.map((item) => <FolderTab key={item.id} item={item} active={active?.id === item.id} />)}
        </nav>
        <div className="flex-1 lg:hidden" />

        <div className="flex shrink-0 items-center gap-2 self-center">
          <AccountArea />
          <button
            type="button"
            className="flex h-9 w-9 items-center justify-center rounded-xl border border-white/15 bg-white/5 text-slate-100 transition hover:bg-white/10 lg:hidden"
            aria-label={menuOpen ? 'Закрыть меню' : 'Открыть меню'}
            aria-expanded={menuOpen}
            aria-controls="zarn-mobile-menu"
            onClick={() => setMenuOpen((v) => !v)}
            data-testid="zarn-menu-button"
          >
            {menuOpen ? <X size={18} /> : <Menu size={18} />}
          </button>
        </div>
      </div>
      <div className="h-px w-full transition-colors duration-700" style={{ backgroundColor: frame.lineColor }} data-testid="zarn-header-line" />

      {menuOpen && (
        <nav id="zarn-mobile-menu" className="zarn-fade-in absolute inset-x-0 top-full border-b border-white/10 bg-[#05070f]/95 p-3 shadow-2xl shadow-black/60 backdrop-blur-xl lg:hidden" aria-label="Разделы">
          <ul className="mx-auto flex max-w-xl flex-col gap-1">
            {NAV_ITEMS.map((item) => {
              const isActive = active?.id === item.id;
              const Icon = item.icon;
              return (
                <li key={item.id}>
                  <Link
                    to={item.route}
                    onClick={() => setMenuOpen(false)}
                    aria-current={isActive ? 'page' : undefined}
                    className={`flex items-center gap-3 rounded-xl px-4 py-3 text-sm font-semibold transition ${isActive ? 'text-white' : 'text-slate-300 hover:bg-white/5 hover:text-white'}`}
                    style={isActive ? { backgroundColor: item.tabColor, boxShadow: `inset 3px 0 0 ${item.lineColor}` } : undefined}
                  >
                    <span className="w-6 font-mono text-xs text-slate-500">{item.number ?? '—'}</span>
                    <span className="flex-1">{item.label}</span>
                    <Icon size={18} style={{ color: isActive ? item.accent : undefined }} />
                  </Link>
                </li>
              );
            })}
          </ul>
        </nav>
      )}
    </header>
  );
}

function FolderTab({ item, active }: { item: NavItem; active: boolean }) {
  const Icon = item.icon;
  return (
    <Link
      to={item.route}
      aria-current={active ? 'page' : undefined}
      aria-label={item.label}
      title={active ? undefined : item.label}
      data-nav-id={item.id}
      className={`group relative flex items-center gap-2 rounded-t-xl border border-b-0 px-3 transition-all duration-300 ${
        active
          ? 'h-12 border-white/15 text-white'
          : 'h-10 border-white/5 bg-white/[0.03] text-slate-400 hover:h-11 hover:bg-white/[0.07] hover:text-slate-100'
      }`}
      style={active ? { backgroundColor: item.tabColor } : undefined}
    >
      {item.number && <span className={`font-mono text-[11px] ${active ? '' : 'text-slate-500'}`} style={active ? { color: item.accent } : undefined}>{item.number}</span>}
      <Icon size={17} style={active ? { color: item.accent } : undefined} />
      <span
        className={`overflow-hidden whitespace-nowrap text-sm font-semibold transition-all duration-300 ${
          active ? 'max-w-[16rem] opacity-100' : 'max-w-0 opacity-0 group-hover:max-w-[16rem] group-hover:opacity-100 group-focus-visible:max-w-[16rem] group-focus-visible:opacity-100'
        }`}
      >
        {item.label}
      </span>
      {active && <span className="absolute inset-x-0 -bottom-px h-0.5" style={{ backgroundColor: item.lineColor }} />}
    </Link>
  );
}
