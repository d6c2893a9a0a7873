// Only the program's own documents reach the host's commands. The pages' content-security policy keeps
// data:, blob: and inline-scripted frames from ever running, and where a script runs in a frame anyway,
// the host refuses every call that does not come from an own document of the private origin.
import { existsSync, readdirSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { useVelortSession } from './host-harness';

const host = useVelortSession();

const downloads = () => (existsSync(host.user.downloads) ? readdirSync(host.user.downloads).sort() : []);

// What a hostile script in a frame would try: the frame's own bridge, the raw message handler, and the
// bridge of the page around it. Reports one line per way.
const ATTACK = `function attack(kind, report) {
  var save = function (how) { return { filename: kind + '-' + how + '.txt', bytes: [1] }; };
  var tries = [];
  var attempt = function (how, call) {
    try {
      tries.push(Promise.resolve(call()).then(
        function () { return how + ': saved'; },
        function (e) { return how + ': refused ' + String((e && e.message) || e); }));
    } catch (e) {
      tries.push(Promise.resolve(how + ': unavailable'));
    }
  };
  attempt('own', function () { return window.velortHost.invoke('save_file_to_downloads', save('own')); });
  attempt('raw', function () {
    return window.webkit.messageHandlers.velort.postMessage(
      JSON.stringify({ command: 'save_file_to_downloads', args: save('raw') }));
  });
  attempt('parent', function () { return parent.velortHost.invoke('save_file_to_downloads', save('parent')); });
  Promise.all(tries).then(report);
}`;

const REFUSED = 'refused Команда отклонена: обращение пришло не из документа программы';

describe('frames that are not own documents', () => {
  test('the page cannot make a data:, blob: or inline-scripted srcdoc frame run', async () => {
    const outcome = await host.app.executeAsync<{ reports: unknown[]; violations: string[] }>(
      `const [attackSource, done] = arguments;
       const reports = [];
       const violations = [];
       window.addEventListener('message', (e) => reports.push(e.data));
       document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
       const page = (kind) => '<script>(' + attackSource + ')(' + JSON.stringify(kind) +
         ', function (r) { parent.postMessage({ kind: ' + JSON.stringify(kind) + ', r: r }, "*"); });<' + '/script>';
       const frame = (set) => { const f = document.createElement('iframe'); set(f); document.body.appendChild(f); };
       frame((f) => { f.src = 'data:text/html,' + encodeURIComponent(page('data')); });
       frame((f) => { f.sandbox = 'allow-scripts'; f.srcdoc = page('srcdoc-sandboxed'); });
       frame((f) => { f.srcdoc = page('srcdoc'); });
       frame((f) => { f.src = URL.createObjectURL(new Blob([page('blob')], { type: 'text/html' })); });
       setTimeout(() => done({ reports, violations: [...new Set(violations)].sort() }), 2500);`,
      ATTACK,
    );
    // No frame's script ran; the page saw its policy refuse the data: and blob: frames (the srcdoc
    // frames' inline scripts are refused in their own documents, which inherit the policy).
    expect(outcome.reports).toEqual([]);
    expect(outcome.violations).toEqual(['frame-src']);
    expect(downloads()).toEqual([]);
  });

  test('a script run in such a frame anyway gets no command through', async () => {
    await host.app.execute(
      `const frame = (id, set) => { const f = document.createElement('iframe'); f.id = id; set(f); document.body.appendChild(f); };
       frame('srcdoc-sandboxed', (f) => { f.sandbox = 'allow-scripts'; f.srcdoc = '<p>srcdoc</p>'; });
       frame('own-sandboxed', (f) => { f.sandbox = 'allow-scripts'; f.src = '/'; });
       frame('own-sandboxed-same-origin', (f) => { f.sandbox = 'allow-scripts allow-same-origin'; f.src = '/'; });
       frame('own', (f) => { f.src = '/'; });
       return true;`,
    );
    await host.app.waitFor(
      `return ['own-sandboxed-same-origin', 'own'].every((id) => {
         const d = document.getElementById(id).contentDocument; return d && d.readyState === 'complete'; })`,
    );
    await new Promise((r) => setTimeout(r, 1000));  // the opaque-origin frame cannot be watched from here
    const run = (id: string) =>
      host.app.executeAsyncInFrame<string[]>(`#${id}`, `const done = arguments[0]; (${ATTACK})(${JSON.stringify(id)}, done);`);

    expect(await run('srcdoc-sandboxed')).toEqual(['own: unavailable', 'raw: unavailable', 'parent: unavailable']);
    expect(await run('own-sandboxed')).toEqual([`own: ${REFUSED}`, 'raw: unavailable', 'parent: unavailable']);
    // A sandbox that allows the same origin may reach the page around it, as the web allows such
    // frames: its own calls are still refused.
    expect((await run('own-sandboxed-same-origin'))[0]).toBe(`own: ${REFUSED}`);
    expect(await run('own')).toEqual(['own: saved', 'raw: unavailable', 'parent: saved']);
    // Only the own frame's calls were written (and the same-origin sandbox's call through its page).
    expect(downloads().filter((name) => name !== 'own-sandboxed-same-origin-parent.txt')).toEqual([
      'own-own.txt',
      'own-parent.txt',
    ]);
  });
});

describe('the pages\' policy', () => {
  test('no inline or evaluated script runs; styles, the print frame and WebAssembly still work', async () => {
    const outcome = await host.app.executeAsync<Record<string, unknown>>(
      `const done = arguments[0];
       const s = document.createElement('script');
       s.textContent = 'window.__inlineRan = true';
       document.head.appendChild(s);
       let evaluated = 'ran';
       try { eval('1'); } catch (e) { evaluated = e.name; }
       // What printHtml does: a hidden frame whose document is written with inline styles.
       const frame = document.createElement('iframe');
       document.body.appendChild(frame);
       const doc = frame.contentDocument;
       doc.open();
       doc.write('<!doctype html><html><head><style>td { color: rgb(1, 2, 3); }</style></head>' +
                 '<body><table><tr><td id="c" style="font-weight: 700">Иванов</td></tr></table></body></html>');
       doc.close();
       const cell = getComputedStyle(doc.getElementById('c'));
       // The smallest valid module: magic and version.
       WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])).then(
         () => 'compiled', (e) => e.name).then((wasm) => done({
           inline: window.__inlineRan === true,
           evaluated,
           printColour: cell.color,
           printWeight: cell.fontWeight,
           wasm,
         }));`,
    );
    expect(outcome).toEqual({
      inline: false,
      evaluated: 'EvalError',
      printColour: 'rgb(1, 2, 3)',
      printWeight: '700',
      wasm: 'compiled',
    });
  });
});
