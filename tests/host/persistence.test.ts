// The webview profile: one origin for every page, kept in the user's data folder across restarts.
import { existsSync } from 'node:fs';
import { afterAll, expect, test } from 'vitest';
import { launchVelort, makeUser } from './host-harness';

const user = makeUser();
afterAll(() => user.cleanup());

test('Web Storage and IndexedDB written before a restart are read after it, on every page', async () => {
  const first = await launchVelort(user);
  try {
    await first.executeAsync(`
      const done = arguments[0];
      localStorage.setItem('zarn_probe', 'значение ₽');
      const open = indexedDB.open('velort-probe', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('records', { keyPath: 'id' });
      open.onsuccess = () => {
        const tx = open.result.transaction('records', 'readwrite');
        tx.objectStore('records').put({ id: 1, name: 'Иванов И. И.' });
        tx.oncomplete = () => { open.result.close(); done(true); };
      };`);
    // Another page of the same origin, loaded in full, sees the same storage.
    await first.execute("location.href = '/calc'; return true");
    await first.waitFor("return location.pathname === '/calc' && document.readyState === 'complete'");
    expect(await first.execute("return localStorage.getItem('zarn_probe')")).toBe('значение ₽');
    expect(await first.exitApp()).toBe(0);
  } finally {
    await first.quit();
  }
  expect(existsSync(user.profile)).toBe(true);

  const second = await launchVelort(user);
  try {
    expect(await second.execute("return localStorage.getItem('zarn_probe')")).toBe('значение ₽');
    const record = await second.executeAsync(`
      const done = arguments[0];
      const open = indexedDB.open('velort-probe', 1);
      open.onsuccess = () => {
        const get = open.result.transaction('records').objectStore('records').get(1);
        get.onsuccess = () => done(get.result ?? null);
        get.onerror = () => done('read failed');
      };
      open.onerror = () => done('open failed');`);
    expect(record).toEqual({ id: 1, name: 'Иванов И. И.' });
  } finally {
    await second.quit();
  }
});
