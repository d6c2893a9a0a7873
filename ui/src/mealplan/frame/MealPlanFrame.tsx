// The frame of every meal-plan screen: the side navigation on wide windows (a strip of the same items above the
// screen on narrow ones), the about-and-feedback entry points, the card that leads to the main legal act, the
// visit event (once per five minutes per window) and the screen itself.
import { useEffect, type ReactNode } from 'react';
import { Link, useLocation } from 'react-router';
import { MessageSquareText, ScrollText } from 'lucide-react';
import { useCurrentUser } from '../../shell/account/currentUser';
import { OPEN_RASKLADKA_BETA_EVENT, dispatchZarnEvent } from '../../shell/events';
import { AboutFeedbackDialog, FeedbackStrip } from './AboutFeedbackDialog';
import { MEALPLAN_NAV_ITEMS, isMealPlanNavActive } from './mealPlanNav';
import { trackVisitOncePerInterval } from './usageEvents';

const openAbout = (tab: 'info' | 'feedback') => dispatchZarnEvent(OPEN_RASKLADKA_BETA_EVENT, { tab });

export function MealPlanFrame({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  const userId = useCurrentUser().user?.id;
  useEffect(() => {
    if (userId) trackVisitOncePerInterval();
  }, [userId, pathname]);
  return (
    <div className="mx-auto flex max-w-[1600px] gap-6 px-4 py-6 lg:px-6" data-testid="mealplan-frame">
      <aside className="hidden w-56 shrink-0 lg:block">
        <div className="sticky top-24 flex flex-col gap-4">
          <nav aria-label="Разделы питания" className="flex flex-col gap-1" data-testid="mealplan-nav">
            {MEALPLAN_NAV_ITEMS.map((item) => {
              const active = isMealPlanNavActive(item, pathname);
              const Icon = item.icon;
              return (
                <Link
                  key={item.id}
                  id={item.id}
                  to={item.route}
                  aria-current={active ? 'page' : undefined}
                  className={`flex items-center gap-3 rounded-xl px-3 py-2.5 text-sm font-medium transition-colors ${
                    active
                      ? 'bg-amber-500/15 text-amber-200 ring-1 ring-amber-400/30'
                      : 'text-slate-400 hover:bg-white/5 hover:text-slate-100'
                  }`}
                >
                  <Icon size={17} className={active ? 'text-amber-300' : 'text-slate-500'} />
                  {item.label}
                </Link>
              );
            })}
          </nav>
          <button
            type="button"
            title="Узнать о бета-тестировании и оставить отзыв"
            onClick={() => openAbout('feedback')}
            className="flex items-center gap-2 rounded-xl border border-white/10 px-3 py-2 text-left text-sm font-medium text-slate-300 transition-colors hover:bg-white/5 hover:text-white"
          >
            <MessageSquareText size={16} className="text-amber-300" />
            <span className="flex-1">О бета-тесте & Фидбек</span>
            <span className="rounded bg-amber-500/20 px-1.5 py-px text-[10px] font-bold text-amber-200">BETA</span>
          </button>
          <Link
            to="/raskladka/docs?act=zarn-327"
            title="Перейти к Приказу ЗАРН № 327 и нормативной базе"
            className="group rounded-2xl border border-amber-400/20 bg-gradient-to-br from-amber-500/10 to-transparent p-4 transition hover:border-amber-400/40"
          >
            <span className="flex items-center gap-2 text-xs font-bold tracking-wider text-amber-300">
              <ScrollText size={15} />ПРИКАЗ ЗАРН № 327
            </span>
            <span className="mt-1.5 block text-xs leading-relaxed text-slate-400 group-hover:text-slate-300">
              Служба питания: расчет по нормам ПП РФ № 205 и Приказа Минюста № 189.
            </span>
          </Link>
        </div>
      </aside>

      <div className="min-w-0 flex-1">
        <nav aria-label="Разделы питания" className="mb-5 flex flex-wrap gap-1.5 lg:hidden" data-testid="mealplan-nav-strip">
          {MEALPLAN_NAV_ITEMS.map((item) => {
            const active = isMealPlanNavActive(item, pathname);
            const Icon = item.icon;
            return (
              <Link
                key={item.id}
                to={item.route}
                aria-current={active ? 'page' : undefined}
                className={`flex shrink-0 items-center gap-1.5 rounded-lg px-2.5 py-1.5 text-xs font-medium transition-colors ${
                  active ? 'bg-amber-500/15 text-amber-200 ring-1 ring-amber-400/30' : 'bg-white/[0.03] text-slate-400 hover:bg-white/5 hover:text-slate-100'
                }`}
              >
                <Icon size={14} />
                {item.label}
              </Link>
            );
          })}
        </nav>
        <FeedbackStrip onOpen={openAbout} />
        {children}
      </div>
      <AboutFeedbackDialog />
    </div>
  );
}
