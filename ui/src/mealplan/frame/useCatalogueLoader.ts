// Loads a screen's data from the local database, again on "zarn-refresh-data"; a failure is logged and leaves the
// screen usable with what it had.
import { useCallback, useEffect, useRef, useState } from 'react';
import { REFRESH_DATA_EVENT, onZarnEvent } from '../../shell/events';

export interface CatalogueLoader<T> {
  data: T;
  loading: boolean;
  reload: () => Promise<void>;
}

export function useCatalogueLoader<T>(load: () => Promise<T>, empty: T, failureLog: string): CatalogueLoader<T> {
  const [data, setData] = useState<T>(empty);
  const [loading, setLoading] = useState(true);
  const loadRef = useRef(load);
  loadRef.current = load;
  const generation = useRef(0);

  const reload = useCallback(async () => {
    const mine = ++generation.current;
    try {
      const next = await loadRef.current();
      if (mine === generation.current) setData(next);
    } catch (err) {
      console.error(failureLog, err);
    } finally {
      if (mine === generation.current) setLoading(false);
    }
  }, [failureLog]);

  useEffect(() => {
    void reload();
    return onZarnEvent(REFRESH_DATA_EVENT, () => void reload());
  }, [reload]);

  return { data, loading, reload };
}
