// The frame around every page: the section background, the header, the page, the exit confirmation and the
// notice of damaged records set aside.
import { useEffect, useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { ExitConfirmDialog } from '../exit/ExitConfirmDialog';
import { startAccount } from '../account/currentUser';
import { SetAsideNotice } from '../ui/SetAsideNotice';
import { Header } from './Header';
import { pageLoadingShown, usePageLoadingShown } from './PageLoading';
import { LANDING_BACKGROUND, NAV_ITEMS, frameNavItem } from './navigation';

export function RootLayout({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  useEffect(() => { startAccount(); }, []);
  useEffect(() => { window.scrollTo(0, 0); }, [pathname]);

  const frameId = pathname === '/' ? 'landing' : frameNavItem(pathname).id;
  return (
    <div className="relative min-h-screen text-slate-100">
      <PageBackground activeId={frameId} />
      <Header />
      <div className="relative">{children}</div>
      <ExitConfirmDialog />
      <SetAsideNotice />
    </div>
  );
}

// Gradients cannot be animated, so every section has its own layer and the active one fades in over 700 ms.
// A new section's fade starts once its page has drawn its content: each frame of the fade repaints the whole
// window (every frame where the webview paints without compositing), which would hold back the page that is
// still loading.
function PageBackground({ activeId }: { activeId: string }) {
  const [shownId, setShownId] = useState(activeId);
  const loading = usePageLoadingShown();
  useEffect(() => {
    // Read now, not from this render: the page's loading state counts itself in this commit's layout effects.
    if (!pageLoadingShown()) setShownId(activeId);
  }, [activeId, loading]);
  const layers = [{ id: 'landing', background: LANDING_BACKGROUND }, ...NAV_ITEMS.map((i) => ({ id: i.id, background: i.background }))];
  return (
    <div className="pointer-events-none fixed inset-0 bg-black" aria-hidden="true" data-testid="zarn-page-background" data-active={shownId}>
      {layers.map((layer) => (
        <div
          key={layer.id}
          className="absolute inset-0 transition-opacity duration-700 ease-in-out"
          style={{ background: layer.background, opacity: layer.id === shownId ? 1 : 0 }}
        />
      ))}
    </div>
  );
}
