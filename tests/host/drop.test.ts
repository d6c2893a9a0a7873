// Files dragged from a file manager onto the window: the page's drop zone gets the dropped file as a
// File it can read, and a drop anywhere else leaves the page where it is.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect, test } from 'vitest';
import { dragFileTo, eventually, useVelortSession } from './host-harness';

const host = useVelortSession();

test('a dropped file reaches the drop zone as a readable File; a drop beside it changes nothing', async () => {
  const { user, app } = host;
  const file = path.join(user.root, 'Остатки склада.csv');
  const content = 'Продукт;Количество\nМука;12\n';
  writeFileSync(file, content);
  // A drop zone as the pages make them: it accepts the drag, takes the drop and reads the files.
  await app.execute(`
    window.__drops = [];
    const zone = document.createElement('div');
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
  const win = (await eventually(() => app.windowInfo()))!;

  await dragFileTo(file, win.x + 300, win.y + 250);
  await app.waitFor('return window.__drops.length > 0');
  const [drop] = (await app.execute('return window.__drops')) as {
    types: string[];
    files: { name: string; size: number }[];
    texts: string[];
  }[];
  expect(drop.types).toContain('Files');
  expect(drop.files).toEqual([{ name: 'Остатки склада.csv', size: Buffer.byteLength(content) }]);
  expect(drop.texts).toEqual([content]);

  await dragFileTo(file, win.x + 1000, win.y + 700);
  await new Promise((r) => setTimeout(r, 1000));
  expect(await app.execute('return [location.href, window.__drops.length]')).toEqual(['velort://app/', 1]);
});
