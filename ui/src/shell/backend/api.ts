// Calls to the published web site's backend, gathered in one place.
//
//   const answer = await backendRequest<{ settings: Record<string, unknown> }>('/api/user/settings');
//   if (answer === null) { /* nobody signed in (401) */ }
//
// Inside the desktop host there is no backend: every call rejects at once with BackendUnavailableError, without a
// network request, so nothing waits. A site served without a backend answers its landing page instead of JSON,
// which rejects with the same error. Callers catch, log and carry on with their local data.
import { isDesktopMode } from '../platform/host';

export const BACKEND_TIMEOUT_MS = 15_000;

export class BackendUnavailableError extends Error {
  constructor() {
    super('The web backend is not available here');
    this.name = 'BackendUnavailableError';
  }
}

/** An answer with an unsuccessful HTTP status; `status` lets a caller report or tell apart a refusal. */
export class BackendHttpError extends Error {
  readonly status: number;
  constructor(method: string, path: string, status: number) {
    super(`${method} ${path}: HTTP ${status}`);
    this.name = 'BackendHttpError';
    this.status = status;
  }
}

export interface BackendRequest {
  method?: 'GET' | 'POST' | 'DELETE';
  body?: unknown;
  query?: Record<string, string>;
  /** A 401 resolves with null (the default) or, when false, rejects like any other unsuccessful status. */
  unauthorizedAsNull?: boolean;
}

/** Resolves with the parsed JSON answer (null for a 401 or an empty body); rejects on any other failure. */
export async function backendRequest<T>(
  path: string,
  { method = 'GET', body, query, unauthorizedAsNull = true }: BackendRequest = {},
): Promise<T | null> {
  if (isDesktopMode()) throw new BackendUnavailableError();
  const url = query ? `${path}?${new URLSearchParams(query).toString()}` : path;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), BACKEND_TIMEOUT_MS);
  try {
    const response = await fetch(url, {
      method,
      credentials: 'same-origin',
      headers: body === undefined ? undefined : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: controller.signal,
    });
    if (response.status === 401 && unauthorizedAsNull) return null;
    if (!response.ok) throw new BackendHttpError(method, path, response.status);
    const text = await response.text();
    if (!text) return null;
    // Without a backend the site's own server answers with its landing page: there is nothing to read.
    if ((response.headers.get('Content-Type') ?? '').toLowerCase().includes('text/html')) throw new BackendUnavailableError();
    return JSON.parse(text) as T;
  } finally {
    clearTimeout(timer);
  }
}

// Paths of the backend, one function per caller's need.

export const fetchUserSettings = () =>
  backendRequest<{ settings?: Record<string, unknown> }>('/api/user/settings');
export const postUserSetting = (key: string, value: unknown) =>
  backendRequest<unknown>('/api/user/settings', { method: 'POST', body: { key, value } });

export const fetchCalcArchives = () => backendRequest<{ archives?: unknown[] }>('/api/calc/archives');
export const postCalcArchive = (id: string, record: unknown) =>
  backendRequest<{ success?: boolean; record?: unknown; error?: string }>('/api/calc/archives', { method: 'POST', body: { id, record } });
export const deleteCalcArchive = (id: string) =>
  backendRequest<{ success?: boolean; error?: string }>('/api/calc/archives', { method: 'DELETE', query: { id } });

export const postRosterSync = (items: unknown[]) =>
  backendRequest<{ success?: boolean; error?: string; serverUpdatedAt?: string; successCount?: number; failedCount?: number; errors?: unknown[] }>(
    '/api/raznoryadka/sync', { method: 'POST', body: { items }, unauthorizedAsNull: false });
export const fetchRosterSync = () => backendRequest<Record<string, unknown>>('/api/raznoryadka/sync');
export const checkRosterSync = () =>
  backendRequest<{ serverUpdatedAt?: string }>('/api/raznoryadka/sync', { query: { check: '1' } });

export const cleanDemoWorkers = () => backendRequest<unknown>('/api/admin/clean-demo-workers', { method: 'POST' });

export const trackMealPlanAction = (action: string, details: unknown) =>
  backendRequest<unknown>('/api/raskladka/track', { method: 'POST', body: { action, details } });
export const sendSupportMessage = (message: { name: string; contact: string; message: string; source: string }) =>
  backendRequest<unknown>('/api/support/message', { method: 'POST', body: message });
