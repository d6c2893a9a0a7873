// Writes each route's first view into its HTML document after the client build, so the window paints
// the page before any script has run (src/app/prerender.tsx says what is rendered), and makes each
// document start its code only after that paint (startAfterPaint.ts). Scripts stay in their files: the
// documents get no inline script.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { runnerImport, type Plugin } from 'vite';
import { startEntryAfterPaint } from './startAfterPaint';

type PrerenderModule = typeof import('../src/app/prerender');

const ROOT_ELEMENT = '<div id="root"></div>';

export function prerenderPages(): Plugin {
  let root = '';
  let outDir = '';
  return {
    name: 'velort-prerender-pages',
    apply: 'build',
    configResolved(config) {
      root = config.root;
      outDir = path.resolve(config.root, config.build.outDir);
    },
    // After the files are written, and only when the build succeeded.
    async writeBundle() {
      const { module } = await runnerImport<PrerenderModule>(path.join(root, 'src/app/prerender.tsx'), {
        root,
        configFile: false,
        logLevel: 'error',
      });
      const template = startEntryAfterPaint(readFileSync(path.join(outDir, 'index.html'), 'utf8'));
      if (!template.includes(ROOT_ELEMENT)) throw new Error(`index.html has no empty ${ROOT_ELEMENT} to fill`);
      for (const route of module.PRERENDERED_PATHS) {
        const marker = route === module.LANDING_PATH ? ` data-prerendered="${route}"` : '';
        const html = template.replace(ROOT_ELEMENT, `<div id="root"${marker}>${module.renderRoute(route)}</div>`);
        const file = path.join(outDir, route === '/' ? 'index.html' : `${route.slice(1)}.html`);
        mkdirSync(path.dirname(file), { recursive: true });
        writeFileSync(file, html);
      }
    },
  };
}
