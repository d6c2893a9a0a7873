// Files dragged from a file manager onto the window: the page's drop zone gets the dropped file as a
// File it can read, and a drop anywhere else leaves the page where it is. Files beyond the drop limit
// are measured, never read, and the page is told.
import { closeSync, openSync, readFileSync, ftruncateSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect, test } from 'vitest';
import { dragFileTo, eventually, useVelortSession } from './host-harness';

const host = useVelortSession();

type Drop = { types: string[]; files: { name: string; size: number }[]; texts: string[] };

// A drop zone as the pages make them: it accepts the drag, takes the drop and reads the files.
async function installDropZone() {
  await host.app.execute(`
    if (document.getElementById('drop-zone')) return true;
    window.__drops = [];
    const zone = document.createElement('div');
    zone.id = 'drop-zone';
    zone.style.cssText = 'position:fixed;left:100px;top:100px;width:400px;height:300px;z-index:99999;background:#def';
    zone.addEventListener('dragover', (e) => e.preventDefault());
    zone.addEventListener('drop', (e) => {
      e.preventDefault();
      const files = [...e.dataTransfer.files];
      const drop = { types: [...e.dataTransfer.types], files: files.map((f) => ({ name: f.name, size: f.size })) };
      Promise.all(files.map((f) => f.text())).then((texts) => {
        drop.texts = texts;
        window.__drops.push(drop);
      });
    });
    document.body.appendChild(zone);
    return true;`);
}

function peakResidentKiB(pid: number): number {
  return Number(/^VmHWM:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]);
}

test('a dropped file reaches the drop zone as a readable File; a drop beside it changes nothing', async () => {
  const { user, app } = host;
  const file = path.join(user.root, 'Остатки склада.csv');
  const content = 'Продукт;Количество\nМука;12\n';
  writeFileSync(file, content);
  await installDropZone();
  const win = (await eventually(() => app.windowInfo()))!;

  await dragFileTo(file, win.x + 300, win.y + 250);
  await app.waitFor('return window.__drops.length > 0');
  const [drop] = (await app.execute('return window.__drops')) as Drop[];
  expect(drop.types).toContain('Files');
  expect(drop.files).toEqual([{ name: 'Остатки склада.csv', size: Buffer.byteLength(content) }]);
  expect(drop.texts).toEqual([content]);

  await dragFileTo(file, win.x + 1000, win.y + 700);
  await new Promise((r) => setTimeout(r, 1000));
  expect(await app.execute('return [location.href, window.__drops.length]')).toEqual(['velort://app/', 1]);
});

test('a drop over the limit leaves the big file out unread, tells the page, and delivers the rest', async () => {
  const { user, app } = host;
  // 3 GiB that take no disk: a sparse file.
  const big = path.join(user.root, 'Архив склада.bin');
  const fd = openSync(big, 'w');
  ftruncateSync(fd, 3 * 1024 ** 3);
  closeSync(fd);
  const small = path.join(user.root, 'Меню.csv');
  writeFileSync(small, 'Блюдо;Выход\nКаша;250\n');
  await installDropZone();
  await app.execute(`window.__drops = [];
    window.__refused = [];
    window.velortHost.listen('dropped-files-refused', (p) => window.__refused.push(p));
    return true;`);
  const win = (await eventually(() => app.windowInfo()))!;
  const peakBefore = peakResidentKiB(app.pid);

  await dragFileTo([big, small], win.x + 300, win.y + 250);
  await app.waitFor('return window.__drops.length > 0 && window.__refused.length > 0');
  const [drop] = (await app.execute('return window.__drops')) as Drop[];
  expect(drop.files).toEqual([{ name: 'Меню.csv', size: Buffer.byteLength('Блюдо;Выход\nКаша;250\n') }]);
  expect(drop.texts).toEqual(['Блюдо;Выход\nКаша;250\n']);
  const [refused] = (await app.execute('return window.__refused')) as { message: string; files: unknown[] }[];
  expect(refused.message).toBe('Файл «Архив склада.bin» не принят: он больше 64 МБ.');
  expect(refused.files).toEqual([{ name: 'Архив склада.bin', size: 3 * 1024 ** 3, reason: 'он больше 64 МБ' }]);
  // The user sees it in the page's alert.
  await app.waitFor(`return [...document.querySelectorAll('[role=dialog]')]
    .some((d) => d.textContent.includes('Файл «Архив склада.bin» не принят: он больше 64 МБ.'))`);
  // The big file was never read into the program: its peak memory grew by far less than the file.
  expect(peakResidentKiB(app.pid) - peakBefore).toBeLessThan(256 * 1024);
  // And the window goes on answering.
  expect(await app.execute('return document.readyState')).toBe('complete');
});
