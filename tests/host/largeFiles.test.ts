// Large and hostile files in the real window: a 2 MB workbook unpacking to 2.2 GB dropped on the stock page is
// refused and the page's process lives on with what the user had on it; a 50 MB document is saved through the
// host and the processes' memory comes back near where it was. The memory figures are printed for the notes.
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { createHash } from 'node:crypto';
import { expect, test } from 'vitest';
import { REPO_ROOT, aimAtBackupButton, dragFileTo, eventually, treeMemory, useVelortSession } from './host-harness';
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

// The 50 MB save in the two forms the command takes: as bytes in parts of 1 MB (what the page's file
// output sends: Blob parts, which the bridge reads and carries as one character per byte beside the JSON),
// then as base64 text in parts of 4 MB (what the page sent before; this save starts from what the first left).
const LARGE_SAVES = [
  { form: 'bytes', partBytes: 1024 * 1024, part: '({ bytes: blob })' },
  { form: 'base64', partBytes: 4 * 1024 * 1024, part: `new Promise((resolve, reject) => {
      const reader = new FileReader();
      reader.onload = () => { const url = String(reader.result); resolve({ base64: url.slice(url.indexOf(',') + 1) }); };
      reader.onerror = () => reject(reader.error);
      reader.readAsDataURL(blob);
    })` },
];

test('a 50 MB document saved through the host arrives whole and the memory comes back near its start', async () => {
  const { app, user } = host;
  mkdirSync(user.downloads, { recursive: true });
  await app.execute("location.href = '/calc'; return true");
  await app.waitFor("return location.pathname === '/calc' && document.readyState === 'complete'", 60_000);
  const all: Record<string, object> = {};
  for (const { form, partBytes, part } of LARGE_SAVES) {
    await sleep(3000);
    const start = treeMemory(app.pid);

    // The document the page would hand over: 50 MB of varied bytes.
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
    const filename = `Большой документ ${form}.bin`;
    const saved = await app.executeAsync<{ ok: boolean; value?: string; error?: string }>(`const done = arguments[0];
      const doc = window.__doc;
      const PART = ${partBytes};
      const contents = (blob) => ${part};
      (async () => {
        let upload;
        for (let start = 0; ; start += PART) {
          const continues = start + PART < doc.size;
          const args = { filename: ${JSON.stringify(filename)}, ...(await contents(doc.slice(start, start + PART))) };
          if (upload) args.upload = upload;
          if (continues) args.continues = true;
          const answer = await window.velortHost.invoke('save_file_to_downloads', args);
          if (!continues) return answer;
          upload = answer.upload;
        }
      })().then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));`);
    const took = Date.now() - started;
    saving = false;
    await sampler;
    expect(saved, form).toMatchObject({ ok: true });
    const files = readdirSync(user.downloads).filter((f) => f.startsWith('Большой') || f.endsWith('.part'));
    expect(files, form).toContain(filename);
    expect(files.filter((f) => f.endsWith('.part')), form).toEqual([]);
    const written = readFileSync(path.join(user.downloads, filename));
    expect(written.length, form).toBe(50 * 1024 * 1024);
    expect(createHash('sha256').update(written).digest('hex'), form).toBe(digest);

    await app.execute('window.__doc = null; return true');
    await sleep(10_000);
    const end = treeMemory(app.pid);
    all[form] = { startMiB: MiB(start.rss), withDocumentMiB: MiB(withDocument.rss), peakMiB: MiB(peak), afterMiB: MiB(end.rss), saveMs: took };
    console.log(`50 MB save as ${form}: ${JSON.stringify(all[form])}`);
  }
  const out = path.join(REPO_ROOT, 'build', 'bench');
  mkdirSync(out, { recursive: true });
  writeFileSync(path.join(out, 'host-large-save.json'), JSON.stringify(all, null, 2));
});

test('the backup of a roster of 2,000 people over two years is saved through the page\'s own file output', async () => {
  const { app, user } = host;
  await app.execute("location.href = '/raznoryadka/settings'; return true");
  await app.waitFor(`return document.querySelector('[data-testid="backup-section"] button')`, 60_000);
  // The roster written straight into the database, as two years of work would leave it.
  await app.executeAsync(`const done = arguments[0];
    const open = indexedDB.open('ZidevidadirUD');
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['workers', 'schedules', 'scheduleSnapshots'], 'readwrite');
      const days = {};
      for (let d = 1; d <= 31; d++) days[d] = d % 4 === 0 ? 'В' : '1';
      const workers = [];
      for (let i = 1; i <= 2000; i++) {
        const w = { id: i, name: 'Осужденный ' + i + ' Тестович', position: 'Рабочий', workplace: 'ХО', hireDate: '2024-01-01', isActive: true, status: 'Активен', birthYear: 1980 + (i % 30), weeklyHours: 40 };
        workers.push(w);
        tx.objectStore('workers').put(w);
      }
      let id = 1;
      for (let m = 0; m < 24; m++) for (const w of workers) tx.objectStore('schedules').put({ id: id++, workerId: w.id, year: 2024 + Math.floor(m / 12), month: (m % 12) + 1, days });
      const all = {};
      for (const w of workers) all[w.id] = days;
      for (let v = 1; v <= 12; v++) tx.objectStore('scheduleSnapshots').put({ id: v, year: 2025, month: v, version: 1, name: 'Версия ' + v, createdAt: '2025-12-31T10:00:00.000Z', data: { schedules: all, workers, holidays: [], instData: {} } });
      tx.oncomplete = () => { db.close(); done(true); };
    };`);
  await aimAtBackupButton(app);
  await sleep(3000);
  const start = treeMemory(app.pid);
  let peak = start.rss;
  let saving = true;
  const sampler = (async () => { while (saving) { peak = Math.max(peak, treeMemory(app.pid).rss); await sleep(50); } })();
  const started = Date.now();
  await app.click('#probe-backup');
  await app.waitFor(`return document.getElementById('zarn-download-toast')`, 120_000);
  const took = Date.now() - started;
  saving = false;
  await sampler;
  const file = readdirSync(user.downloads).find((f) => f.startsWith('backup_raznoryadka_'))!;
  const backup = JSON.parse(readFileSync(path.join(user.downloads, file), 'utf8'));
  expect(backup.workers).toHaveLength(2000);
  expect(backup.schedules).toHaveLength(48_000);
  await sleep(10_000);
  const end = treeMemory(app.pid);
  const figures = { fileMB: Math.round(statSync(path.join(user.downloads, file)).size / 1e5) / 10, startMiB: MiB(start.rss), peakMiB: MiB(peak), afterMiB: MiB(end.rss), saveMs: took };
  console.log(`2,000-person backup: ${JSON.stringify(figures)}`);
  writeFileSync(path.join(REPO_ROOT, 'build', 'bench', 'host-large-backup.json'), JSON.stringify(figures, null, 2));
});
