// What the Chromium benchmarks share: the repository's paths, playwright-core from the UI's packages, and the
// built UI (ui/dist) served by velort-serve from a store packed for the run, as the browser tests serve it.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const BUILD = process.env.VELORT_BUILD_DIR ?? path.join(ROOT, 'build');
export const { chromium } = createRequire(path.join(ROOT, 'ui', 'package.json'))('playwright-core');

/**
 * Packs ui/dist (or VELORT_BENCH_UI_DIST, an earlier build's, for a before/after figure) and serves it on a free
 * port; `stop()` ends the server and removes the store.
 */
export async function serveBuiltUi() {
  const dist = process.env.VELORT_BENCH_UI_DIST ?? path.join(ROOT, 'ui', 'dist');
  const pack = path.join(BUILD, 'tools', 'velort-pack');
  const serve = path.join(BUILD, 'host', 'velort-serve');
  for (const f of [pack, serve, path.join(dist, 'index.html')]) {
    if (!existsSync(f)) throw new Error(`${f} is missing: run tools/build.sh first`);
  }
  const work = mkdtempSync(path.join(tmpdir(), 'velort-bench-'));
  const store = path.join(work, 'velort.store');
  execFileSync(pack, [dist, store], { stdio: 'ignore' });
  const server = spawn(serve, ['--port', '0', '--store', store, '--exit-with-stdin'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const port = await new Promise((resolve) => {
    let out = '';
    server.stdout.on('data', (c) => {
      out += c;
      if (out.includes('\n')) resolve(Number(out.split('\n')[0]));
    });
  });
  return {
    base: `http://127.0.0.1:${port}`,
    stop() {
      server.stdin.end();
      server.kill('SIGTERM');
      rmSync(work, { recursive: true, force: true });
    },
  };
}
