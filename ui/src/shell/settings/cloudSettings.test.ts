import { afterEach, describe, expect, it, vi } from 'vitest';
import { loadCloudSettings, saveCloudSettings } from './cloudSettings';
import { startAccount } from '../account/currentUser';
import { backendRequest, BackendUnavailableError } from '../backend/api';

afterEach(() => {
  delete window.velortHost;
  localStorage.clear();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function signInAsDesktopUser() {
  window.velortHost = { invoke: async () => null, listen: () => () => {} };
  startAccount();
}

describe('cloud settings', () => {
  it('stores objects as JSON and other values as text, without any request when nobody is signed in', async () => {
    const fetchSpy = vi.fn();
    vi.stubGlobal('fetch', fetchSpy);
    await saveCloudSettings('zarn_instData', { institution: 'ФКУ ИК-1' });
    await saveCloudSettings('zarn_inst_locked', true);
    expect(localStorage.getItem('zarn_instData')).toBe('{"institution":"ФКУ ИК-1"}');
    expect(localStorage.getItem('zarn_inst_locked')).toBe('true');
    await loadCloudSettings();
    expect(fetchSpy).not.toHaveBeenCalled();
  });

  it('in the desktop host writes locally, sends nothing and logs only the failed load', async () => {
    signInAsDesktopUser();
    const fetchSpy = vi.fn();
    vi.stubGlobal('fetch', fetchSpy);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});

    await saveCloudSettings('zarn_region', 'УЗАРН');
    expect(localStorage.getItem('zarn_region')).toBe('УЗАРН');
    expect(error).not.toHaveBeenCalled();

    await loadCloudSettings();
    expect(error).toHaveBeenCalledWith('Failed to load cloud settings:', expect.any(BackendUnavailableError));
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});

describe('backendRequest in a browser', () => {
  it.each([
    ['a 401 ends quietly', new Response('', { status: 401 }), null],
    ['JSON is parsed', new Response('{"settings":{"a":1}}', { status: 200 }), { settings: { a: 1 } }],
  ])('%s', async (_t, response, expected) => {
    vi.stubGlobal('fetch', vi.fn(async () => response));
    expect(await backendRequest('/api/user/settings')).toEqual(expected);
  });

  it('rejects on an error status and on a page that is not JSON', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response('oops', { status: 500 })));
    await expect(backendRequest('/api/user/settings')).rejects.toThrow('HTTP 500');
    vi.stubGlobal('fetch', vi.fn(async () => new Response('<!doctype html><html></html>', { status: 200 })));
    await expect(backendRequest('/api/user/settings')).rejects.toThrow(SyntaxError);
  });

  it('sends bodies as JSON with the query in the address', async () => {
    const fetchSpy = vi.fn(async (_input: string, _init?: RequestInit) => new Response('{}'));
    vi.stubGlobal('fetch', fetchSpy);
    await backendRequest('/api/calc/archives', { method: 'DELETE', query: { id: 'a b' } });
    await backendRequest('/api/user/settings', { method: 'POST', body: { key: 'k', value: 1 } });
    expect(fetchSpy.mock.calls[0][0]).toBe('/api/calc/archives?id=a+b');
    const init = fetchSpy.mock.calls[1][1]!;
    expect(init.headers).toEqual({ 'Content-Type': 'application/json' });
    expect(init.body).toBe('{"key":"k","value":1}');
  });
});
