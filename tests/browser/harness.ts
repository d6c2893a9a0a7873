/**
 * Browser end-to-end harness: the built UI served through the host's own resolver and content store
 * (build/host/velort-serve), driven by Debian's Chromium through playwright-core.
 *
 *   startAppServer(): Promise<{ baseUrl: string; stop(): Promise<void> }>
 *     Repacks the content store from ui/dist (only changed files are recompressed), starts
 *     velort-serve on a free 127.0.0.1 port and answers its base URL without a trailing slash,
 *     e.g. "http://127.0.0.1:41255". Routes resolve exactly as in the desktop window.
 *   launchChromium(options?): Promise<Browser>
 *     Headless /usr/bin/chromium with a fresh profile. Contexts and pages made from it default to a
 *     1320×860 viewport (the window's inner size); pass `viewport` to override.
 *   openPage(browser, url): Promise<Page>
 *     A new page in a new context, navigated to `url`, with console errors and uncaught page errors
 *     collected in `page.velortErrors` (handy for "no errors while loading" checks).
 *   useAppSession(): AppSession
 *     Called at the top of a test file (or describe block): starts the app server and Chromium in
 *     beforeAll and stops both in afterAll. The session offers `server`, `browser`, `baseUrl`,
 *     `url(path)` and `newPage(path = '/')` (openPage on that route).
 *
 * Environment: VELORT_BUILD_DIR (default <repo>/build). Build first with tools/build.sh (or at least
 * `cmake --build build --target velort-serve velort-pack` after `npm run build` in ui/).
 */
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type BrowserContextOptions, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';

export const REPO_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BUILD_DIR = path.resolve(process.env.VELORT_BUILD_DIR ?? path.join(REPO_ROOT, 'build'));
export const STORE_PATH = path.join(BUILD_DIR, 'content', 'velort.store');
export const DEFAULT_VIEWPORT = { width: 1320, height: 860 } as const;

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

function requireFile(file: string, hint: string): void {
  if (!existsSync(file)) throw new Error(`${file} is missing: ${hint}`);
}

/** Packs ui/dist into the build's content store, so the tests see the UI as last built. */
export function repackStore(): void {
  const packer = path.join(BUILD_DIR, 'tools', 'velort-pack');
  requireFile(packer, 'run tools/build.sh first');
  requireFile(path.join(REPO_ROOT, 'ui', 'dist', 'index.html'), 'run `npm run build` in ui/ first');
  execFileSync(packer, [path.join(REPO_ROOT, 'ui', 'dist'), STORE_PATH], { stdio: 'inherit' });
}

export type AppServer = { baseUrl: string; stop(): Promise<void> };

export async function startAppServer(): Promise<AppServer> {
  repackStore();
  const server = path.join(BUILD_DIR, 'host', 'velort-serve');
  requireFile(server, 'run tools/build.sh first');
  // stdin stays a pipe: when this process dies, the server sees end of file and exits too.
  const child = spawn(server, ['--port', '0', '--store', STORE_PATH, '--exit-with-stdin'], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const port = await new Promise<number>((resolve, reject) => {
    let out = '';
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`velort-serve exited early with code ${code}`)));
    child.stdout!.on('data', (chunk: Buffer) => {
      out += chunk.toString();
      const line = out.split('\n');
      if (line.length > 1) resolve(Number(line[0]));
    });
  });
  child.removeAllListeners('exit');
  return {
    baseUrl: `http://127.0.0.1:${port}`,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const exited = new Promise<void>((resolve) => child.once('exit', () => resolve()));
      child.kill('SIGTERM');
      await exited;
    },
  };
}

export async function launchChromium(options: { args?: string[] } = {}): Promise<Browser> {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...CHROMIUM_ARGS, ...(options.args ?? [])],
  });
  // Default every new context and page to the window's inner size.
  const newContext = browser.newContext.bind(browser);
  const newPage = browser.newPage.bind(browser);
  browser.newContext = (opts: BrowserContextOptions = {}) => newContext({ viewport: DEFAULT_VIEWPORT, ...opts });
  browser.newPage = (opts: BrowserContextOptions = {}) => newPage({ viewport: DEFAULT_VIEWPORT, ...opts });
  return browser;
}

export type AppPage = Page & { velortErrors: string[] };

export async function openPage(browser: Browser, url: string): Promise<AppPage> {
  const context = await browser.newContext();
  // No test prints on paper: print() is stubbed in every frame, the program's print frames included. A real
  // print() in a frame starts the browser's print job, and a click that lands meanwhile can be lost.
  await context.addInitScript(() => { window.print = () => {}; });
  const page = (await context.newPage()) as AppPage;
  page.velortErrors = [];
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.velortErrors.push(msg.text());
  });
  page.on('pageerror', (err) => page.velortErrors.push(String(err)));
  await page.goto(url);
  await waitForAppStart(page);
  return page;
}

/** The documents start their code after the first paint: wait until React holds the page. */
export async function waitForAppStart(page: Page): Promise<void> {
  await page.waitForFunction(() =>
    Object.keys(document.getElementById('root') ?? {}).some((k) => k.startsWith('__reactContainer')),
  );
}

export interface AppSession {
  readonly server: AppServer;
  readonly browser: Browser;
  /** e.g. "http://127.0.0.1:41255", no trailing slash. */
  readonly baseUrl: string;
  /** The full address of an app route such as "/calc". */
  url(route: string): string;
  /** openPage() on an app route, in a fresh context. */
  newPage(route?: string): Promise<AppPage>;
}

export function useAppSession(): AppSession {
  let server: AppServer | undefined;
  let browser: Browser | undefined;

  beforeAll(async () => {
    server = await startAppServer();
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.stop();
  });

  // Read only inside tests and hooks, after beforeAll has run.
  const started = <T>(value: T | undefined, what: string): T => {
    if (value === undefined) throw new Error(`${what} is not running yet: use the session inside tests or hooks`);
    return value;
  };
  const session: AppSession = {
    get server() {
      return started(server, 'the app server');
    },
    get browser() {
      return started(browser, 'Chromium');
    },
    get baseUrl() {
      return session.server.baseUrl;
    },
    url: (route) => `${session.baseUrl}${route}`,
    newPage: (route = '/') => openPage(session.browser, session.url(route)),
  };
  return session;
}
