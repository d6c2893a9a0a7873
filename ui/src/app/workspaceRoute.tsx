// Workspace pages load their code on demand, yet a click must find them ready. Every workspace route is
// declared with workspaceRoute(); that registers it, so the idle prefetch (routePrefetch.ts) fetches its
// code and prepares it (an engine's WebAssembly, for example) while the user is still on another page,
// and a pointer over a link to it starts the same work at once.
//
//   const Calculator = workspaceRoute(['/calc'], () => import('../calculator/CalculatorPage'),
//     () => import('../engine/allowance').then((m) => m.loadAllowanceEngine()));
//   <Route path="/calc" element={<Calculator.Page />} />
//
// The module's default export is the page. What its first view needs besides the code (an engine, the
// database) is the route's `prepare`, which loads it through modules of its own, so it is fetched and
// compiled alongside the workspace's code rather than after it. The module may also export
// `prepareWorkspace()`: work that needs the workspace's code, run once that is here. The page must
// still cope when either is not finished or failed, since a click can come first.
import { Component, useEffect, useState, type ComponentType, type ErrorInfo, type ReactNode } from 'react';
import { PageLoading } from '../shell/layout/PageLoading';
import { Button } from '../shell/ui/Button';

export interface WorkspaceModule<P> {
  default: ComponentType<P>;
  prepareWorkspace?: () => Promise<unknown>;
}

export interface WorkspaceRoute<P> {
  /** The page: rendered at once when its code is here, else the loading state until it is. */
  Page: ComponentType<P>;
  /** Fetches the code and runs prepare() alongside, then prepareWorkspace(); settles when all are done,
   * never rejects. */
  preload(): Promise<void>;
  /** Fetches and starts the code only, the first half of preload(); settles when done, never rejects. */
  preloadCode(): Promise<void>;
  /** Whether a path (no query) is one of this workspace's routes. */
  owns(pathname: string): boolean;
}

const registry: WorkspaceRoute<never>[] = [];
const failedLoads = new Set<() => void>();

/** Lets every workspace whose code failed to load try again on its next render. */
export function retryFailedLoads(): void {
  for (const reset of failedLoads) reset();
  failedLoads.clear();
}

/** Every workspace route declared so far, in declaration order. */
export function workspaceRoutes(): readonly WorkspaceRoute<never>[] {
  return registry;
}

/** Starts loading the workspace that owns `pathname`, if any. */
export function preloadRouteFor(pathname: string): void {
  const path = pathname.length > 1 ? pathname.replace(/\/+$/, '') : pathname;
  for (const route of registry) {
    if (route.owns(path)) void route.preload();
  }
}

export function workspaceRoute<P extends object>(
  paths: readonly string[],
  load: () => Promise<WorkspaceModule<P>>,
  prepare?: () => Promise<unknown>,
): WorkspaceRoute<P> {
  let loaded: WorkspaceModule<P> | null = null;
  let loading: Promise<WorkspaceModule<P>> | null = null;
  let preparing: Promise<void> | null = null;
  const own = new Set(paths);

  // A failed load stays failed for the page that waits on it (its boundary shows the error); the
  // boundary's retry, a pointer on a link or the idle prefetch try again.
  const loadCode = (): Promise<WorkspaceModule<P>> => {
    if (!loading) {
      const attempt: Promise<WorkspaceModule<P>> = load().then((mod) => (loaded = mod));
      loading = attempt;
      attempt.catch(() => {
        failedLoads.add(() => {
          if (loading === attempt) loading = null;
        });
      });
    }
    return loading;
  };

  const preload = (): Promise<void> => {
    if (!loaded) retryFailedLoads();
    if (!preparing) {
      preparing = Promise.all([loadCode().then((mod) => mod.prepareWorkspace?.()), prepare?.()])
        .then(
          () => undefined,
          (error: unknown) => {
            // Only a head start: the page loads and reports for itself when it is opened.
            console.warn('Workspace prefetch failed:', error);
            preparing = null;
          },
        );
    }
    return preparing;
  };

  // The page waits for its code in its own state rather than by suspending: React holds back the content
  // of a suspended boundary until 300 ms after its fallback was shown, which would be most of a click's
  // budget. A failed load is thrown in render, to the route's boundary.
  function Page(props: P) {
    const [arrived, setArrived] = useState<{ mod?: WorkspaceModule<P>; error?: unknown }>({});
    if (arrived.error !== undefined) throw arrived.error;
    const mod = loaded ?? arrived.mod;
    // At build time (no window) the document gets the loading state; the page's code is not run there.
    if (!preparing && typeof window !== 'undefined') void preload();
    useEffect(() => {
      if (mod) return;
      let mounted = true;
      loadCode().then(
        (m) => mounted && setArrived({ mod: m }),
        (error: unknown) => mounted && setArrived({ error }),
      );
      return () => {
        mounted = false;
      };
    }, [mod]);
    if (!mod) return <PageLoading />;
    const Workspace = mod.default;
    return <Workspace {...props} />;
  }

  const preloadCode = (): Promise<void> => {
    if (loaded) return Promise.resolve();
    retryFailedLoads();
    return loadCode().then(
      () => undefined,
      () => undefined,
    );
  };

  const route: WorkspaceRoute<P> = { Page, preload, preloadCode, owns: (pathname) => own.has(pathname) };
  registry.push(route as WorkspaceRoute<never>);
  return route;
}

/** Catches a workspace whose code could not be loaded, so the frame stays and the user can try again. */
export class RouteLoadBoundary extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error('A workspace failed to load:', error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="mx-auto max-w-xl px-4 py-16 text-center" role="alert" data-testid="zarn-route-failed">
        <h1 className="text-xl font-bold text-white">Не удалось открыть раздел</h1>
        <p className="mt-3 text-sm text-slate-400">Попробуйте ещё раз. Введённые данные сохранены.</p>
        <Button
          className="mt-6"
          onClick={() => {
            retryFailedLoads();
            this.setState({ failed: false });
          }}
        >
          Попробовать снова
        </Button>
      </div>
    );
  }
}
