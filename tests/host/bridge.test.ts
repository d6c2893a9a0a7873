// The page's way to the machine: window.velortHost.invoke over the real command channel, and nothing
// else (no files, no foreign pages, no programs but through the listed commands).
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { REPO_ROOT, eventually, startFakeFileManager, useVelortSession } from './host-harness';

describe('commands through the bridge', () => {
  const host = useVelortSession({ downloadDir: 'Загрузки' });

  test('a saved file lands in the download folder with every byte, and repeats are numbered', async () => {
    const bytes = Array.from({ length: 4096 }, (_, i) => (i * 7 + (i >> 8)) % 256);
    const first = await host.app.invoke('save_file_to_downloads', { filename: 'Справка: 1/2?.xls', bytes });
    expect(first).toEqual({ ok: true, value: path.join(host.user.downloads, 'Справка_ 1_2_.xls') });
    expect([...readFileSync(path.join(host.user.downloads, 'Справка_ 1_2_.xls'))]).toEqual(bytes);

    // A Uint8Array of a few megabytes, as the page's file output hands it over.
    const big = await host.app.executeAsync<{ ok: boolean; value: string; sum: number }>(
      `const done = arguments[0];
       const data = new Uint8Array(3 * 1024 * 1024);
       let sum = 0;
       for (let i = 0; i < data.length; i++) { data[i] = (i * 31) & 255; sum = (sum + data[i]) % 65521; }
       window.velortHost.invoke('save_file_to_downloads', { filename: 'Справка: 1/2?.xls', bytes: data })
         .then((value) => done({ ok: true, value, sum }), (e) => done({ ok: false, value: e, sum }));`,
    );
    expect(big.ok).toBe(true);
    expect(big.value).toBe(path.join(host.user.downloads, 'Справка_ 1_2_.xls'.replace('.xls', ' (1).xls')));
    const written = readFileSync(big.value);
    expect(written.length).toBe(3 * 1024 * 1024);
    expect(written.every((b, i) => b === ((i * 31) & 255))).toBe(true);

    // A Blob, as the page's file output hands each part over: every byte value, U+0000 and above 0x7F too.
    const blob = await host.app.executeAsync<{ ok: boolean; value: string }>(
      `const done = arguments[0];
       const data = Uint8Array.from({ length: 70000 }, (_, i) => (i * 7 + (i >> 8)) % 256);
       window.velortHost.invoke('save_file_to_downloads', { filename: 'part.bin', bytes: new Blob([data]) })
         .then((value) => done({ ok: true, value }), (e) => done({ ok: false, value: String(e) }));`,
    );
    expect(blob).toEqual({ ok: true, value: path.join(host.user.downloads, 'part.bin') });
    expect([...readFileSync(blob.value)]).toEqual(Array.from({ length: 70000 }, (_, i) => (i * 7 + (i >> 8)) % 256));

    const empty = await host.app.invoke('save_file_to_downloads', { filename: '', bytes: [] });
    expect(empty).toEqual({ ok: true, value: path.join(host.user.downloads, 'file (1).bin') });
    expect(readFileSync(path.join(host.user.downloads, 'file (1).bin')).length).toBe(0);
  });

  test('bad calls are refused with a clear error, and the host carries on', async () => {
    const cases: Array<[string, unknown, RegExp]> = [
      ['no_such_command', {}, /Неизвестная команда «no_such_command»/],
      ['save_file_to_downloads', { bytes: [1] }, /«save_file_to_downloads».*«filename»/],
      ['save_file_to_downloads', { filename: 'a.txt' }, /«save_file_to_downloads».*«bytes»/],
      ['save_file_to_downloads', { filename: 5, bytes: [1] }, /«filename» должен быть строкой/],
      ['save_file_to_downloads', { filename: 'a.txt', bytes: [1, 256] }, /«bytes» должен быть массивом целых чисел от 0 до 255/],
      ['save_file_to_downloads', { filename: 'a.txt', bytes: [-1] }, /«bytes»/],
      ['save_file_to_downloads', { filename: 'a.txt', bytes: [0.5] }, /«bytes»/],
      ['save_file_to_downloads', { filename: 'a.txt', bytes: 'AAEC' }, /«bytes»/],
      ['save_file_to_downloads', { filename: 'a.txt', bytes: { 0: 1 } }, /«bytes»/],
      ['save_file_to_downloads', null, /«save_file_to_downloads».*«filename»/],
      ['save_file_to_downloads', [1, 2], /«save_file_to_downloads».*объектом/],
      ['show_in_folder', {}, /«show_in_folder».*«path»/],
      ['show_in_folder', { path: ['/tmp'] }, /«path» должен быть строкой/],
    ];
    for (const [command, args, error] of cases) {
      const outcome = await host.app.invoke(command, args);
      expect(outcome.ok, `${command} ${JSON.stringify(args)}`).toBe(false);
      if (!outcome.ok) {
        expect(outcome.errorType).toBe('string');
        expect(outcome.error).toMatch(error);
      }
    }

    // Messages that bypass the bridge's JSON writer, straight into the bridge's channel: not JSON, no
    // command, deeply nested, a huge name (shortened to the file system's limit, and saved).
    const raw = await host.app.executeAsync<string[]>(
      `const done = arguments[0];
       let next = 1e6;
       const post = (text) => new Promise((resolve) => {
         const id = String(next++);
         const onReply = (e) => {
           if (typeof e.detail !== 'string' || !e.detail.startsWith(id + '\\n')) return;
           window.removeEventListener('velort-host-reply', onReply);
           resolve(e.detail.slice(id.length + 1));
         };
         window.addEventListener('velort-host-reply', onReply);
         window.dispatchEvent(new CustomEvent('velort-host-invoke', { detail: id + '\\n' + text }));
       });
       Promise.all([
         post('{"command":'),
         post('42'),
         post('{"command":"show_in_folder","args":{"path":' + '['.repeat(100000) + '}}'),
         post(JSON.stringify({ command: 'save_file_to_downloads', args: { filename: 'n'.repeat(20 * 1024 * 1024), bytes: [] } })),
       ]).then(done);`,
    );
    expect(raw[0]).toMatch(/^0Обращение к хосту не разобрано/);
    expect(raw[1]).toMatch(/^0Обращение к хосту не разобрано/);
    expect(raw[2]).toMatch(/^0.*вложенность/);
    expect(raw[3]).toBe('1' + JSON.stringify(path.join(host.user.downloads, 'n'.repeat(255))));

    const after = await host.app.invoke('save_file_to_downloads', { filename: 'после.txt', bytes: [111, 107] });
    expect(after).toEqual({ ok: true, value: path.join(host.user.downloads, 'после.txt') });
  });

  test('show_in_folder asks the file manager to select the file, or opens the folder it was in', async () => {
    const log = path.join(host.user.root, 'file-manager.log');
    const fm = await startFakeFileManager(log);
    try {
      const saved = path.join(host.user.downloads, 'после.txt');
      const deleted = path.join(host.user.downloads, 'удалён.txt');
      const viaBackslashes = saved.replaceAll('/', '\\');
      for (const p of [saved, viaBackslashes, deleted]) {
        expect(await host.app.invoke('show_in_folder', { path: p })).toEqual({ ok: true, value: null });
      }
      const uri = (p: string) => 'file://' + p.split('/').map(encodeURIComponent).join('/');
      await eventually(() => existsSync(log) && readFileSync(log, 'utf8').split('\n').length > 3);
      expect(readFileSync(log, 'utf8').trim().split('\n')).toEqual([
        `ShowItems ${uri(saved)}`,
        `ShowItems ${uri(saved)}`,
        `ShowFolders ${uri(host.user.downloads)}`,
      ]);
    } finally {
      fm.kill();
      rmSync(log, { force: true });
    }
    // With no file manager on the bus the folder goes to the default program for folders.
    await eventually(async () => (await host.app.invoke('show_in_folder', { path: host.user.downloads })).ok);
    await eventually(() => host.user.opened().length > 0);
    expect(host.user.opened()).toContain(path.dirname(host.user.downloads));
  });
});

describe('what the page cannot do', () => {
  const host = useVelortSession();

  async function click(href: string, target: string | null) {
    const id = await host.app.execute<string>(
      `const [href, target] = arguments;
       const a = document.createElement('a');
       a.href = href; a.textContent = 'link'; a.id = 'probe-' + Math.random().toString(36).slice(2);
       if (target) a.target = target;
       a.style.cssText = 'position:fixed;left:10px;top:10px;z-index:99999;font-size:30px;background:#fff';
       document.body.appendChild(a);
       return a.id;`,
      href,
      target,
    );
    await host.app.click('#' + id);
    await host.app.execute(`document.getElementById(arguments[0]).remove(); return true`, id);
  }

  test('links that ask for a new window go to the default program; own documents are handed over as files', async () => {
    await click('https://example.org/path?q=1', '_blank');
    await click('mailto:sklad@example.org', '_blank');
    await click('tel:+74951234567', '_blank');
    await click('/favicon.svg', '_blank');
    await eventually(() => host.user.opened().length >= 4);
    const [web, mail, tel, own] = host.user.opened();
    expect([web, mail, tel]).toEqual(['https://example.org/path?q=1', 'mailto:sklad@example.org', 'tel:+74951234567']);
    // A copy in a private temporary folder, handed to the default program for its type.
    expect(own).toMatch(/\/velort-documents-\w+\/favicon\.svg$/);
    expect(readFileSync(own)).toEqual(readFileSync(path.join(REPO_ROOT, 'ui', 'dist', 'favicon.svg')));
    expect(await host.app.execute('return location.origin + location.pathname')).toBe('velort://app/');
  });

  test('an own document opens outside only after a click on its link, never on a script\'s navigation', async () => {
    const wasm = readdirSync(path.join(REPO_ROOT, 'ui', 'dist', 'assets')).find((f) => f.endsWith('.wasm'))!;
    const before = host.user.opened().length;
    await host.app.execute(`location.href = '/assets/' + arguments[0]; return true`, wasm);
    await host.app.execute(`window.open('/favicon.svg'); return true`);
    await new Promise((r) => setTimeout(r, 1500));
    expect(host.user.opened().length).toBe(before);
    expect(await host.app.execute('return location.href')).toBe('velort://app/');

    await click('/assets/' + wasm, null);
    await eventually(() => host.user.opened().length > before);
    expect(host.user.opened().at(-1)).toMatch(new RegExp(`/velort-documents-\\w+/${wasm.replace('.', '\\.')}$`));
    expect(await host.app.execute('return location.href')).toBe('velort://app/');
  });

  test('a download the page starts itself lands in Downloads under a free name', async () => {
    const id = await host.app.execute<string>(
      `const a = document.createElement('a');
       a.href = URL.createObjectURL(new Blob(['первая строка\\n'], { type: 'text/plain' }));
       a.download = 'Отчёт.txt'; a.textContent = 'download'; a.id = 'download-probe';
       a.style.cssText = 'position:fixed;left:10px;top:60px;z-index:99999;font-size:30px;background:#fff';
       document.body.appendChild(a);
       return a.id;`,
    );
    mkdirSync(host.user.downloads, { recursive: true });
    writeFileSync(path.join(host.user.downloads, 'Отчёт.txt'), 'earlier file');
    await host.app.click('#' + id);
    const saved = path.join(host.user.downloads, 'Отчёт (1).txt');
    // The host reserves the free name with an empty file that WebKit then replaces, so the name can be
    // missing for a moment while the download is written.
    const savedText = () => { try { return readFileSync(saved, 'utf8'); } catch { return null; } };
    await eventually(() => savedText() === 'первая строка\n');
    expect(readFileSync(path.join(host.user.downloads, 'Отчёт.txt'), 'utf8')).toBe('earlier file');
  });

  test('the page stays on its origin: no file pages, no foreign pages, no file reads', async () => {
    writeFileSync(path.join(host.user.root, 'secret.txt'), 'secret');
    const secret = 'file://' + path.join(host.user.root, 'secret.txt');
    await host.app.execute(`location.href = arguments[0]; return true`, secret);
    await new Promise((r) => setTimeout(r, 500));
    await host.app.execute(`location.href = 'http://127.0.0.1:9/'; return true`);
    await new Promise((r) => setTimeout(r, 500));
    expect(await host.app.execute('return location.href')).toBe('velort://app/');
    expect(host.user.opened()).not.toContain(secret);

    const reads = await host.app.executeAsync<string[]>(
      `const [secret, done] = arguments;
       const attempt = (p) => p.then((r) => 'read', (e) => 'refused');
       Promise.all([
         attempt(fetch(secret).then((r) => r.text())),
         attempt(new Promise((ok, fail) => {
           const x = new XMLHttpRequest(); x.open('GET', secret); x.onload = ok; x.onerror = fail; x.send();
         })),
       ]).then(done);`,
      secret,
    );
    expect(reads).toEqual(['refused', 'refused']);

    // A frame of another origin never sees the bridge: its load is refused outright.
    const framed = await host.app.executeAsync<string>(
      `const done = arguments[0];
       const f = document.createElement('iframe');
       f.src = 'http://127.0.0.1:9/';
       document.body.appendChild(f);
       setTimeout(() => { try { done(String(f.contentWindow.location.href)); } catch (e) { done('cross-origin'); } }, 700);`,
    );
    expect(framed).not.toBe('http://127.0.0.1:9/');
    // The only host object is the bridge with its two calls.
    expect(await host.app.execute('return Object.keys(window.velortHost).sort()')).toEqual(['invoke', 'listen']);
  });

  test('the copies of own documents handed to outside programs are removed when the program ends', async () => {
    const copies = host.user.opened().filter((p) => p.includes('/velort-documents-'));
    expect(copies.length).toBeGreaterThan(0);
    expect(copies.every((p) => existsSync(p))).toBe(true);
    expect(await host.app.exitApp()).toBe(0);
    expect(copies.filter((p) => existsSync(path.dirname(p)))).toEqual([]);
  });
});
