import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { preloadRouteFor, RouteLoadBoundary, workspaceRoute, type WorkspaceModule } from './workspaceRoute';
import { startRoutePrefetch } from './routePrefetch';

type Props = { section: string };

function page(text: string, prepareWorkspace?: () => Promise<unknown>): WorkspaceModule<Props> {
  return { default: ({ section }) => <p>{text} {section}</p>, prepareWorkspace };
}

async function renderRoute(Page: React.ComponentType<Props>) {
  await act(async () => {
    render(
      <RouteLoadBoundary>
        <Page section="workers" />
      </RouteLoadBoundary>,
    );
  });
}

describe('workspaceRoute', () => {
  it('draws a preloaded page in the first render, with its code loaded and prepared once', async () => {
    const prepare = vi.fn(async () => {});
    const load = vi.fn(async () => page('Реестр', prepare));
    const route = workspaceRoute(['/staff', '/staff/workers'], load);
    preloadRouteFor('/staff/workers/');
    preloadRouteFor('/staff');
    await route.preload();
    await renderRoute(route.Page);
    // No fallback frame in between: the page is there synchronously.
    expect(screen.getByText('Реестр workers')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
    expect(prepare).toHaveBeenCalledTimes(1);
  });

  it('shows the loading state until the code arrives, and prepares the workspace alongside', async () => {
    let arrive!: (m: WorkspaceModule<Props>) => void;
    const prepare = vi.fn(async () => {});
    const engine = vi.fn(async () => {});
    const route = workspaceRoute<Props>(['/menu'], () => new Promise((r) => { arrive = r; }), engine);
    await renderRoute(route.Page);
    expect(screen.getByText('Загрузка…')).toBeTruthy();
    // The engine does not wait for the code.
    expect(engine).toHaveBeenCalledTimes(1);
    await act(async () => arrive(page('Меню', prepare)));
    // At once, not after React's hold on a suspended boundary's content (300 ms after its fallback).
    expect(screen.getByText('Меню workers')).toBeTruthy();
    expect(prepare).toHaveBeenCalledTimes(1);
  });

  it('reports code that failed to load and loads it again on "Попробовать снова"', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const load = vi.fn<() => Promise<WorkspaceModule<Props>>>()
      .mockRejectedValueOnce(new Error('chunk missing'))
      .mockResolvedValue(page('Склад'));
    const route = workspaceRoute(['/stock'], load);
    await renderRoute(route.Page);
    expect(await screen.findByText('Не удалось открыть раздел')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
    await act(async () => fireEvent.click(screen.getByText('Попробовать снова')));
    expect(await screen.findByText('Склад workers')).toBeTruthy();
  });

  it('starts a workspace when the pointer comes over a link to it, and ignores other links', async () => {
    const load = vi.fn(async () => page('Табель'));
    workspaceRoute(['/timesheet'], load);
    startRoutePrefetch();
    render(
      <nav>
        <a href="/elsewhere">Другое</a>
        <a href="/timesheet"><span>Табель</span></a>
      </nav>,
    );
    fireEvent.pointerOver(screen.getByText('Другое'));
    expect(load).not.toHaveBeenCalled();
    fireEvent.pointerOver(screen.getByText('Табель'));
    expect(load).toHaveBeenCalledTimes(1);
  });

  async function freshPrefetch() {
    // A fresh registry and prefetch, apart from the routes the other cases declared.
    vi.resetModules();
    const fresh = await import('./workspaceRoute');
    const prefetch = await import('./routePrefetch');
    const calculatorPrepared = vi.fn(async () => {});
    const calculator = vi.fn(async () => page('Калькулятор', calculatorPrepared));
    const roster = vi.fn(async () => page('Реестр'));
    fresh.workspaceRoute(['/calc'], calculator);
    fresh.workspaceRoute(['/roster'], roster);
    return { prefetch, calculator, calculatorPrepared, roster };
  }

  const withFakeTimers = async (body: () => Promise<void>) => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'performance'] });
    try {
      await body();
    } finally {
      vi.useRealTimers();
    }
  };

  it('prepares nothing while the user moves, and everything in turn once pointer and keys are left alone', () =>
    withFakeTimers(async () => {
      const { prefetch, calculator, calculatorPrepared, roster } = await freshPrefetch();
      prefetch.startRoutePrefetch();
      // A user moving towards a tab: the preparation keeps off the coming click, the first workspace's too.
      for (let i = 0; i < 4; i++) {
        fireEvent.pointerMove(document.body);
        await vi.advanceTimersByTimeAsync(prefetch.QUIET_BEFORE_NEXT_MS - 200);
      }
      expect(calculator).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(prefetch.QUIET_BEFORE_NEXT_MS);
      expect(calculatorPrepared).toHaveBeenCalledTimes(1);
      expect(roster).toHaveBeenCalledTimes(1);
    }));

  it('drops the rest of a workspace when the user acts between its slices, and takes it up once they are quiet', () =>
    withFakeTimers(async () => {
      const { prefetch, calculator, calculatorPrepared } = await freshPrefetch();
      // The code arrives while the user presses a key: its preparation waits for quiet.
      calculator.mockImplementationOnce(async () => {
        fireEvent.keyDown(document.body, { key: 'a' });
        return page('Калькулятор', calculatorPrepared);
      });
      prefetch.startRoutePrefetch();
      await vi.advanceTimersByTimeAsync(1000);
      expect(calculator).toHaveBeenCalledTimes(1);
      expect(calculatorPrepared).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(prefetch.QUIET_BEFORE_NEXT_MS);
      expect(calculatorPrepared).toHaveBeenCalledTimes(1);
    }));

  it('prepares a workspace at once when the pointer comes to its link, ahead of the waiting background', () =>
    withFakeTimers(async () => {
      const { prefetch, calculator, roster } = await freshPrefetch();
      prefetch.startRoutePrefetch();
      render(<a href="/roster">Реестр</a>);
      fireEvent.pointerMove(screen.getByText('Реестр'));
      fireEvent.pointerOver(screen.getByText('Реестр'));
      await vi.advanceTimersByTimeAsync(500);
      expect(roster).toHaveBeenCalledTimes(1);
      expect(calculator).not.toHaveBeenCalled();
    }));

  it('prepares every workspace in turn when the user has not moved since the start', () =>
    withFakeTimers(async () => {
      const { prefetch, calculatorPrepared, roster } = await freshPrefetch();
      prefetch.startRoutePrefetch();
      await vi.advanceTimersByTimeAsync(1000);
      expect(calculatorPrepared).toHaveBeenCalledTimes(1);
      expect(roster).toHaveBeenCalledTimes(1);
    }));
});
