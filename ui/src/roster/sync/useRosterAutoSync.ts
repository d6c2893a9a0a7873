// The roster frame's automatic synchronisation (browser only; inside the desktop program it does nothing):
// the pending count is read every 2 s; pending changes are pushed 1.5 s after the count, the connection or the
// sync state last changed; a check runs 600 ms after the frame opens, every 30 s, when the window gets the focus
// and on returning online. Pushes wait until a check has found a backend answering, so a site without one is
// never sent anything.
import { useCallback, useEffect, useRef, useState } from 'react';
import { rosterSync } from '../../data/roster/sync';
import { notifyDataRefresh } from '../../data/events';
import { isDesktopMode } from '../../shell/platform/host';

export interface AutoSyncState {
  enabled: boolean;
  /** A backend has answered a check: only then is there anything to show about synchronisation. */
  backendReady: boolean;
  online: boolean;
  syncing: boolean;
  phase: string;
  pending: number;
  /** The sync button: a forced check, then every list reloads. */
  forceSync: () => Promise<void>;
}

type Job = 'push' | 'check' | 'force';

export function useRosterAutoSync(sync = rosterSync): AutoSyncState {
  const enabled = !isDesktopMode();
  const [online, setOnline] = useState(() => typeof navigator === 'undefined' || navigator.onLine !== false);
  const [syncing, setSyncing] = useState(false);
  const [phase, setPhase] = useState('');
  const [pending, setPending] = useState(0);
  const [backendReady, setBackendReady] = useState(false);
  const busy = useRef(false);
  const pendingRef = useRef(0);
  pendingRef.current = pending;

  const readPending = useCallback(() => {
    sync.getPendingCount().then(setPending, (err: unknown) => console.error('[Sync] Очередь изменений не прочитана:', err));
  }, [sync]);

  const run = useCallback(async (job: Job) => {
    if (busy.current) return;
    busy.current = true;
    setSyncing(true);
    const onProgress = (p: { phase: string }) => setPhase(p.phase);
    try {
      if (job === 'push') await sync.uploadToCloud(onProgress);
      else {
        const pulled = await sync.checkAndPullIfNeeded(onProgress, job === 'force');
        setBackendReady(sync.backendState() === 'answered');
        if (pulled || job === 'force') notifyDataRefresh();
      }
    } finally {
      busy.current = false;
      setSyncing(false);
      setPhase('');
      readPending();
    }
  }, [sync, readPending]);

  useEffect(() => {
    if (!enabled) return;
    readPending();
    const timer = setInterval(readPending, 2000);
    return () => clearInterval(timer);
  }, [enabled, readPending]);

  useEffect(() => {
    if (!enabled) return;
    const goOnline = () => { setOnline(true); void run(pendingRef.current > 0 && backendReady ? 'push' : 'check'); };
    const goOffline = () => setOnline(false);
    const onFocus = () => void run('check');
    window.addEventListener('online', goOnline);
    window.addEventListener('offline', goOffline);
    window.addEventListener('focus', onFocus);
    return () => {
      window.removeEventListener('online', goOnline);
      window.removeEventListener('offline', goOffline);
      window.removeEventListener('focus', onFocus);
    };
  }, [enabled, run, backendReady]);

  useEffect(() => {
    if (!enabled) return;
    const first = setTimeout(() => void run('check'), 600);
    const every = setInterval(() => { if (navigator.onLine !== false && !busy.current) void run('check'); }, 30_000);
    return () => { clearTimeout(first); clearInterval(every); };
  }, [enabled, run]);

  useEffect(() => {
    if (!enabled || !backendReady || pending === 0 || !online || syncing) return;
    const timer = setTimeout(() => void run('push'), 1500);
    return () => clearTimeout(timer);
  }, [enabled, backendReady, pending, online, syncing, run]);

  return { enabled, backendReady, online, syncing, phase, pending, forceSync: () => run('force') };
}
