// The main window as a user meets it: its frame, the landing page from the content store, the close
// request handed to the page, and the way out through exit_app.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { REPO_ROOT, eventually, useVelortSession } from './host-harness';

const SCREEN = { width: 1920, height: 1080 };

describe('main window', () => {
  const host = useVelortSession();

  test('opens with its title, inner size, minimum size, centred, in the WM class of its menu entry', async () => {
    // The icon comes from the installed icon theme, so only the installed package shows it
    // (tests/package).
    const { iconSizes: _fromTheme, ...info } = (await eventually(() => host.app.windowInfo()))!;
    expect(info).toEqual({
      title: 'ZARN Diri Vud',
      width: 1320,
      height: 860,
      minWidth: 1000,
      minHeight: 650,
      x: (SCREEN.width - 1320) / 2,
      y: (SCREEN.height - 860) / 2,
      wmClass: ['ru.zarn.calculator', 'ru.zarn.calculator'],
    });
    expect(await host.app.execute('return [window.innerWidth, window.innerHeight]')).toEqual([1320, 860]);
  });

  test('renders the landing page served from the content store', async () => {
    expect(await host.app.execute('return location.href')).toBe('velort://app/');
    await host.app.waitFor("return document.querySelector('#root') && document.querySelector('#root').children.length > 0");
    const dist = path.join(REPO_ROOT, 'ui', 'dist');
    // The bytes the page gets are the exported files, for the document and for every script bundle.
    const scripts = readdirSync(path.join(dist, 'assets')).filter((f) => f.endsWith('.js'));
    const files = ['index.html', ...scripts.map((f) => `assets/${f}`)];
    const served = await host.app.executeAsync<Array<[string, string, string]>>(
      `const [files, done] = arguments;
       Promise.all(files.map(async (f) => {
         const r = await fetch('/' + f);
         const digest = await crypto.subtle.digest('SHA-256', await r.arrayBuffer());
         const hex = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
         return [f, r.headers.get('content-type'), hex];
       })).then(done, (e) => done(String(e)));`,
      files,
    );
    for (const [file, type, hex] of served) {
      expect(hex, file).toBe(createHash('sha256').update(readFileSync(path.join(dist, file))).digest('hex'));
      expect(type, file).toBe(file.endsWith('.js') ? 'text/javascript' : 'text/html');
    }
    // A painted page is far larger as PNG than a blank window.
    expect((await host.app.screenshot()).length).toBeGreaterThan(20_000);
  });

  test('a close request leaves the window open and reaches the page every time', async () => {
    await host.app.execute(`
      window.__closeRequests = [];
      window.__stopListening = window.velortHost.listen('request-exit-confirm', (p) => window.__closeRequests.push(p));
      return true;`);
    await host.app.requestClose();
    await host.app.waitFor('return window.__closeRequests.length === 1');
    await host.app.requestClose();
    await host.app.waitFor('return window.__closeRequests.length === 2');
    expect(await host.app.execute('return window.__closeRequests')).toEqual([null, null]);
    expect(await host.app.windowInfo()).not.toBeNull();

    // A listener that was dropped hears nothing more; the window still stays.
    await host.app.execute('window.__stopListening(); return true');
    await host.app.requestClose();
    await new Promise((r) => setTimeout(r, 500));
    expect(await host.app.execute('return window.__closeRequests.length')).toBe(2);
    expect(await host.app.windowInfo()).not.toBeNull();
  });

  test('exit_app ends the program with exit code 0', async () => {
    expect(await host.app.exitApp()).toBe(0);
    expect(await host.app.windowInfo()).toBeNull();
  });
});
