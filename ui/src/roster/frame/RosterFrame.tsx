// The frame of every roster page: the workspace navigation (a sidebar on wide windows, a strip of tabs on narrow
// ones) and the page over a faint dot pattern. A navigation click while the schedule holds unsaved edits is held
// back and the user chooses to save or drop them first.
import { useEffect, useState, type MouseEvent, type ReactNode } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import { Save } from 'lucide-react';
import { Modal } from '../../shell/ui/Modal';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { ROSTER_NAV, isNavLinkActive } from './rosterNav';
import { getPendingEdits, setLeaveGuardOpen } from './pendingEdits';
import { SyncStatusButton } from '../sync/SyncStatusButton';
import { TourController } from '../tour/TourController';

export function RosterFrame({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const [heldRoute, setHeldRoute] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  // The schedule's automatic save waits while the guard asks; closing the frame never leaves it held.
  useEffect(() => () => setLeaveGuardOpen(false), []);

  const hold = (route: string | null) => {
    setLeaveGuardOpen(route !== null);
    setHeldRoute(route);
  };

  const onNavClick = (e: MouseEvent<HTMLAnchorElement>, route: string) => {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return;
    if (getPendingEdits()?.pending) {
      e.preventDefault();
      hold(route);
    }
  };

  const saveAndGo = async () => {
    const edits = getPendingEdits();
    const route = heldRoute;
    if (!route) return;
    setSaving(true);
    try {
      await edits?.save();
      hold(null);
      navigate(route);
    } catch (err) {
      console.error('Failed to save the schedule before leaving:', err);
      await showAlert(`Не удалось сохранить график: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  const leaveWithoutSaving = () => {
    const route = heldRoute;
    getPendingEdits()?.discard();
    hold(null);
    if (route) navigate(route);
  };

  const links = ROSTER_NAV.map((link) => ({ ...link, active: isNavLinkActive(link, pathname) }));

  return (
    <div className="mx-auto flex max-w-[1600px] gap-5 px-3 py-4 lg:px-5" data-testid="roster-frame">
      <nav aria-label="Разделы учета рабочего времени" className="sticky top-20 hidden h-fit w-52 shrink-0 flex-col gap-1 rounded-2xl border border-white/10 bg-[#03201f]/70 p-2 shadow-xl shadow-black/30 backdrop-blur lg:flex">
        <p className="px-3 pb-1 pt-2 font-mono text-[10px] tracking-[0.25em] text-teal-300/70">МОДУЛЬ 02</p>
        {links.map(({ id, label, route, icon: Icon, active }) => (
          <Link
            key={id}
            id={id}
            to={route}
            onClick={(e) => onNavClick(e, route)}
            aria-current={active ? 'page' : undefined}
            className={`flex items-center gap-2.5 rounded-xl px-3 py-2.5 text-sm font-medium transition ${
              active ? 'bg-teal-500/15 text-teal-100 ring-1 ring-teal-400/30' : 'text-slate-300 hover:bg-white/5 hover:text-white'
            }`}
          >
            <Icon size={17} className={active ? 'text-teal-300' : 'text-slate-500'} />
            {label}
          </Link>
        ))}
        <SyncStatusButton />
      </nav>

      <div className="min-w-0 flex-1">
        <nav aria-label="Разделы учета рабочего времени" className="mb-4 flex gap-1 overflow-x-auto rounded-2xl border border-white/10 bg-[#03201f]/70 p-1.5 lg:hidden">
          {links.map(({ id, label, route, icon: Icon, active }) => (
            <Link
              key={id}
              to={route}
              onClick={(e) => onNavClick(e, route)}
              aria-current={active ? 'page' : undefined}
              className={`flex shrink-0 items-center gap-1.5 rounded-xl px-3 py-2 text-xs font-semibold transition ${
                active ? 'bg-teal-500/15 text-teal-100 ring-1 ring-teal-400/30' : 'text-slate-300 hover:bg-white/5'
              }`}
            >
              <Icon size={15} className={active ? 'text-teal-300' : 'text-slate-500'} />
              {label}
            </Link>
          ))}
        </nav>
        {/* Filling the window's height only beside the sidebar: under the top navigation of a narrow window a page
            that fits (the schedule grid fills what is left) must not be pushed into a scroll by it. */}
        <main className="roster-dots relative isolate rounded-2xl lg:min-h-[calc(100vh-7rem)]">{children}</main>
      </div>

      <TourController />

      <Modal
        open={heldRoute !== null}
        onClose={() => { if (!saving) hold(null); }}
        title="Несохраненные изменения"
        icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-amber-500/15 text-amber-400"><Save size={18} /></span>}
        width="sm"
        testId="roster-unsaved-dialog"
        footer={(
          <>
            <Button variant="secondary" onClick={leaveWithoutSaving} disabled={saving}>Уйти без сохранения</Button>
            <Button onClick={() => void saveAndGo()} disabled={saving}>{saving ? 'Сохранение...' : 'Сохранить и уйти'}</Button>
          </>
        )}
      >
        У вас есть несохраненные изменения в графике. Хотите сохранить их перед уходом со страницы?
      </Modal>
    </div>
  );
}
