// Files dragged from a file manager onto the window: the page's drop zone gets the drop, and a drop
// anywhere else leaves the page where it is.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { dragFileTo, eventually, launchVelort, makeUser, type TestUser, type VelortSession } from './host-harness';

let user: TestUser;
let app: VelortSession;

beforeAll(async () => {
  user = makeUser();
  app = await launchVelort(user);
});
afterAll(async () => {
  await app?.quit();
  user?.cleanup();
});

test('a dropped file reaches the drop zone as a file drop; a drop beside it changes nothing', async () => {
  const file = path.join(user.root, 'Остатки склада.csv');
  writeFileSync(file, 'Продукт;Количество\nМука;12\n');
  // A drop zone as the pages make them: it accepts the drag and takes the drop.
  await app.execute(`
    window.__drops = [];
    const zone = document.createElement('div');
    zone.style.cssText = 'position:fixed;left:100px;top:100px;width:400px;height:300px;z-index:99999;background:#def';
    zone.addEventListener('dragover', (e) => e.preventDefault());
    zone.addEventListener('drop', (e) => {
      e.preventDefault();
      window.__drops.push({ types: [...e.dataTransfer.types] });
    });
    document.body.appendChild(zone);
    return true;`);
  const win = (await eventually(() => app.windowInfo()))!;

  await dragFileTo(file, win.x + 300, win.y + 250);
  await app.waitFor('return window.__drops.length > 0');
  expect(await app.execute('return window.__drops[0].types')).toContain('text/uri-list');

  await dragFileTo(file, win.x + 1000, win.y + 700);
  await new Promise((r) => setTimeout(r, 1000));
  expect(await app.execute('return [location.href, window.__drops.length]')).toEqual(['velort://app/', 1]);
});
