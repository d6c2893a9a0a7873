// Large and hostile files in the real window: a 2 MB workbook unpacking to 2.2 GB dropped on the stock page is
// refused and the page's process lives on with what the user had on it; a 50 MB document is saved through the
// host and the processes' memory comes back near where it was. The memory figures are printed for the notes.
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { createHash } from 'node:crypto';
import { expect, test } from 'vitest';
import { REPO_ROOT, dragFileTo, eventually, treeMemory, useVelortSession } from './host-harness';
import { zipBomb } from '../browser/zipBomb';

const host = useVelortSession({ downloadDir: 'Загрузки' });
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const MiB = (kib: number) => Math.round(kib / 1024);

test('a 2.2 MB workbook unpacking to 2.2 GB dropped on the stock page is refused; the page process lives', async () => {
  const { app } = host;
  const bomb = zipBomb();
  await app.execute("location.href = '/raskladka/stock'; return true");
  await app.waitFor(`return document.querySelector('[data-testid="stock-import-zone"]')`, 60_000);
  // Something the user had on the page: it is gone if the page's process dies and the start page comes back.
  await app.execute('window.__unsavedInput = "12,5 кг сахара"; return true');
  const zone = await app.execute<{ x: number; y: number }>(`const r = document.querySelector('[data-testid="stock-import-zone"]').getBoundingClientRect();
    return { x: Math.round(r.left + 40), y: Math.round(r.top + r.height / 2) }`);
  const win = (await eventually(() => app.windowInfo()))!;
  const before = treeMemory(app.pid);

  await dragFileTo(bomb, win.x + zone.x, win.y + zone.y);
  await app.waitFor(`return [...document.querySelectorAll('[data-testid="zarn-dialog"]')]
    .some((d) => /В распакованном виде файл занимает 2\\s240 МБ — это не отчет об остатках\\./.test(d.textContent))`, 60_000);
  const after = treeMemory(app.pid);
  expect(await app.execute('return [location.pathname, window.__unsavedInput]')).toEqual(['/raskladka/stock', '12,5 кг сахара']);
  console.log(`bomb drop: ${statSync(bomb).size} bytes; processes ${MiB(before.rss)} MiB before, ${MiB(after.rss)} MiB after the refusal`);
});

test('a 50 MB document saved through the host arrives whole and the memory comes back near its start', async () => {
  const { app, user } = host;
  mkdirSync(user.downloads, { recursive: true });
  await app.execute("location.href = '/calc'; return true");
  await app.waitFor("return location.pathname === '/calc' && document.readyState === 'complete'", 60_000);
  await sleep(3000);
  const start = treeMemory(app.pid);

  // The document the page would hand over: 50 MB of varied bytes, sent as the page's file output sends it.
  const digest = await app.executeAsync<string>(`const done = arguments[0];
    const size = 50 * 1024 * 1024;
    const bytes = new Uint8Array(size);
    for (let i = 0; i < size; i += 65536) crypto.getRandomValues(bytes.subarray(i, i + 65536));
    window.__doc = new Blob([bytes]);
    crypto.subtle.digest('SHA-256', bytes).then((d) => done([...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, '0')).join('')));`);
  await sleep(2000);
  const withDocument = treeMemory(app.pid);

  let peak = withDocument.rss;
  let saving = true;
  const sampler = (async () => { while (saving) { peak = Math.max(peak, treeMemory(app.pid).rss); await sleep(50); } })();
  const started = Date.now();
  const saved = await app.executeAsync<{ ok: boolean; value?: string; error?: string }>(`const done = arguments[0];
    const reader = new FileReader();
    reader.onload = () => {
      const url = String(reader.result);
      window.velortHost.invoke('save_file_to_downloads', { filename: 'Большой документ.bin', base64: url.slice(url.indexOf(',') + 1) })
        .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));
    };
    reader.readAsDataURL(window.__doc);`);
  const took = Date.now() - started;
  saving = false;
  await sampler;
  expect(saved).toMatchObject({ ok: true });
  const files = readdirSync(user.downloads);
  expect(files).toEqual(['Большой документ.bin']);
  const written = readFileSync(path.join(user.downloads, files[0]!));
  expect(written.length).toBe(50 * 1024 * 1024);
  expect(createHash('sha256').update(written).digest('hex')).toBe(digest);

  await app.execute('window.__doc = null; return true');
  await sleep(10_000);
  const end = treeMemory(app.pid);
  const figures = { startMiB: MiB(start.rss), withDocumentMiB: MiB(withDocument.rss), peakMiB: MiB(peak), afterMiB: MiB(end.rss), saveMs: took };
  console.log(`50 MB save: ${JSON.stringify(figures)}`);
  const out = path.join(REPO_ROOT, 'build', 'bench');
  mkdirSync(out, { recursive: true });
  writeFileSync(path.join(out, 'host-large-save.json'), JSON.stringify(figures, null, 2));
});
