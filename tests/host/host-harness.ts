/**
 * Real-window test harness: the built `velort` binary under Xvfb (tests/host/run.sh sets DISPLAY, a
 * private D-Bus session and WEBKIT_DISABLE_COMPOSITING_MODE), driven through WebKitWebDriver.
 *
 *   makeUser(options?): Promise<TestUser>
 *     A throwaway user: HOME, XDG data/cache/config/runtime folders under one temp folder, so each test
 *     gets a fresh webview profile. `downloadDir: 'Загрузки'` writes an XDG user-dirs.dirs naming that
 *     download folder under HOME; `noHome: true` leaves HOME unset (velort then saves into its
 *     working directory, `user.cwd`). The user's default program for http, https, mailto, tel,
 *     folders and common document types is tests/host/record-open.sh, so `user.opened()` lists what
 *     velort handed to default programs (nothing is really opened). `user.cleanup()` removes
 *     everything.
 *   launchVelort(user, { env?, binary? }): Promise<VelortSession>
 *     Starts velort (or `binary`) in WebDriver automation mode (the test-only flag --velort-webdriver-automation)
 *     and waits until the landing page has loaded. The session offers:
 *       pid                           velort's own process id
 *       startedAt                     when velort was started, in ms since the epoch
 *       execute(body, ...args)        runs `body` (a function body; `arguments` are the args) in the page
 *       executeAsync(body, ...args)   same, the body calls arguments[arguments.length - 1](result)
 *       executeAsyncInFrame(selector, body, ...args)
 *                                     executeAsync inside the frame of the first <iframe> matching the CSS
 *                                     selector (WebDriver switches into it and back to the top)
 *       invoke(command, args)         window.velortHost.invoke through the real bridge, answered as
 *                                     { ok: true, value } or { ok: false, error, errorType }
 *       waitFor(body, timeoutMs?)     polls execute(body) until it returns a truthy value
 *       windowInfo()                  the X11 window: { title, x, y, width, height, minWidth, minHeight }
 *       click(selector)               a real pointer click (a user gesture) on the first match of a CSS selector
 *       requestClose()                sends WM_DELETE_WINDOW, as the close button or Alt+F4 do
 *       resize(width, height)         sets the window's size through WebDriver (not below its minimum)
 *       screenshot()                  PNG bytes of the page
 *       exitApp()                     calls exit_app from the page (after this call has answered, so
 *                                     WebDriver sees its reply) and resolves with the exit code
 *       exited                        resolves with velort's exit code when it ends
 *       quit()                        ends the session and the program (idempotent)
 *   useVelortSession(userOptions?): { user, app }
 *     Called at the top of a test file or describe block: beforeAll makes a user (makeUser(userOptions))
 *     and launches velort for it, afterAll quits velort and removes the user. `user` and `app` are
 *     readable inside tests and hooks.
 *   startFakeFileManager(log): Promise<ChildProcess>
 *     The stand-in file manager on the session bus, answering once it is ready; it writes the calls it
 *     gets to `log`. Kill it when done.
 *   dragFileTo(file | files, x, y)
 *     Drags a file (or several) onto screen point (x, y) as a file manager would (XDND, pointer moved by XTest).
 *   spawnVelort(user, { env?, unsetEnv?, args?, binary? }): PlainVelort
 *     Starts velort (or `binary`) as a user would (no automation): { child, pid, exited: Promise<{ code,
 *     signal, stdout, stderr }>, kill() }.
 *
 * Environment: VELORT_BUILD_DIR (default <repo>/build).
 */
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { afterAll, beforeAll } from 'vitest';

const execFileAsync = promisify(execFile);

export const REPO_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BUILD_DIR = path.resolve(process.env.VELORT_BUILD_DIR ?? path.join(REPO_ROOT, 'build'));
export const VELORT_BIN = path.join(BUILD_DIR, 'host', 'velort');
export const PROBE_BIN = path.join(BUILD_DIR, 'tests', 'host', 'velort-x11-probe');
export const FAKE_FILE_MANAGER_BIN = path.join(BUILD_DIR, 'tests', 'host', 'velort-fake-file-manager');
const WRAPPER = path.join(REPO_ROOT, 'tests', 'host', 'velort-under-driver.sh');
export const AUTOMATION_FLAG = '--velort-webdriver-automation';

export interface TestUser {
  root: string;
  home: string | null;
  cwd: string;
  dataHome: string;
  cacheHome: string;
  configHome: string;
  /** The folder velort should save into for this user. */
  downloads: string;
  /** The profile folder of the webview. */
  profile: string;
  env: Record<string, string>;
  /** Addresses velort handed to the user's default programs, in order. */
  opened(): string[];
  cleanup(): void;
}

const RECORDED_TYPES = [
  'x-scheme-handler/http', 'x-scheme-handler/https', 'x-scheme-handler/mailto', 'x-scheme-handler/tel',
  'inode/directory', 'application/pdf', 'image/svg+xml', 'image/png', 'application/rtf',
  'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
  'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
  'application/vnd.ms-excel', 'text/plain', 'application/octet-stream',
];

function installRecordingOpener(dataHome: string, configHome: string): void {
  mkdirSync(path.join(dataHome, 'applications'), { recursive: true });
  writeFileSync(
    path.join(dataHome, 'applications', 'velort-test-opener.desktop'),
    ['[Desktop Entry]', 'Type=Application', 'Name=Velort test opener', 'NoDisplay=true',
     `Exec=${path.join(REPO_ROOT, 'tests', 'host', 'record-open.sh')} %u`,
     `MimeType=${RECORDED_TYPES.join(';')};`, ''].join('\n'),
  );
  writeFileSync(
    path.join(configHome, 'mimeapps.list'),
    ['[Default Applications]', ...RECORDED_TYPES.map((t) => `${t}=velort-test-opener.desktop`), ''].join('\n'),
  );
}

export function makeUser(options: { downloadDir?: string; noHome?: boolean } = {}): TestUser {
  const root = mkdtempSync(path.join(os.tmpdir(), 'velort-user-'));
  const dir = (name: string) => {
    const p = path.join(root, name);
    mkdirSync(p, { recursive: true, mode: 0o700 });
    return p;
  };
  const home = options.noHome ? null : dir('home');
  const cwd = dir('cwd');
  const dataHome = dir('data');
  const cacheHome = dir('cache');
  const configHome = dir('config');
  const runtime = dir('runtime');
  let downloads = home ? path.join(home, 'Downloads') : cwd;
  if (home && options.downloadDir) {
    downloads = path.join(home, options.downloadDir);
    writeFileSync(path.join(configHome, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="$HOME/${options.downloadDir}"\n`);
  }
  installRecordingOpener(dataHome, configHome);
  const openLog = path.join(root, 'opened.log');
  const env: Record<string, string> = {
    VELORT_TEST_OPEN_LOG: openLog,
    XDG_DATA_HOME: dataHome,
    XDG_CACHE_HOME: cacheHome,
    XDG_CONFIG_HOME: configHome,
    XDG_RUNTIME_DIR: runtime,
  };
  if (home) env.HOME = home;
  return {
    root, home, cwd, dataHome, cacheHome, configHome, downloads,
    profile: path.join(dataHome, 'ru.zarn.calculator.desktop'),
    env,
    opened: () => (existsSync(openLog) ? readFileSync(openLog, 'utf8').split('\n').filter(Boolean) : []),
    cleanup: () => rmSync(root, { recursive: true, force: true }),
  };
}

function childEnv(user: TestUser, extra: Record<string, string> = {}): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = { ...process.env, ...user.env, ...extra };
  if (!user.home) delete env.HOME;
  return env;
}

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const srv = createServer();
    srv.once('error', reject);
    srv.listen(0, '127.0.0.1', () => {
      const port = (srv.address() as { port: number }).port;
      srv.close(() => resolve(port));
    });
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

export interface WindowInfo {
  title: string;
  x: number;
  y: number;
  width: number;
  height: number;
  minWidth: number;
  minHeight: number;
  /** WM_CLASS: [instance, class]. */
  wmClass: [string, string];
  /** The images of _NET_WM_ICON, as "WxH". */
  iconSizes: string[];
}

export async function probeWindow(pid: number): Promise<WindowInfo | null> {
  try {
    const { stdout } = await execFileAsync(PROBE_BIN, ['info', String(pid)]);
    return JSON.parse(stdout) as WindowInfo;
  } catch (e) {
    if ((e as { code?: number }).code === 3) return null;
    throw e;
  }
}

/** Distinct colours in the middle of the process's window (1 while blank), or null without a window. */
export async function windowColours(pid: number): Promise<number | null> {
  try {
    const { stdout } = await execFileAsync(PROBE_BIN, ['colours', String(pid)]);
    return Number(stdout.trim());
  } catch (e) {
    if ((e as { code?: number }).code === 3) return null;
    throw e;
  }
}

export async function sendCloseRequest(pid: number): Promise<void> {
  await execFileAsync(PROBE_BIN, ['close', String(pid)]);
}

export interface VelortUse {
  readonly user: TestUser;
  readonly app: VelortSession;
}

export function useVelortSession(userOptions: Parameters<typeof makeUser>[0] = {}): VelortUse {
  let user: TestUser | undefined;
  let app: VelortSession | undefined;

  beforeAll(async () => {
    user = makeUser(userOptions);
    app = await launchVelort(user);
  });
  afterAll(async () => {
    await app?.quit();
    user?.cleanup();
  });

  return {
    get user() {
      if (!user) throw new Error('the test user is made in beforeAll: use it inside tests or hooks');
      return user;
    },
    get app() {
      if (!app) throw new Error('velort is launched in beforeAll: use it inside tests or hooks');
      return app;
    },
  };
}

export type InvokeOutcome = { ok: true; value: unknown } | { ok: false; error: unknown; errorType: string };

export interface VelortSession {
  pid: number;
  startedAt: number;
  execute<T = unknown>(body: string, ...args: unknown[]): Promise<T>;
  executeAsync<T = unknown>(body: string, ...args: unknown[]): Promise<T>;
  executeAsyncInFrame<T = unknown>(selector: string, body: string, ...args: unknown[]): Promise<T>;
  invoke(command: string, args?: unknown): Promise<InvokeOutcome>;
  waitFor<T = unknown>(body: string, timeoutMs?: number): Promise<T>;
  windowInfo(): Promise<WindowInfo | null>;
  click(selector: string): Promise<void>;
  requestClose(): Promise<void>;
  resize(width: number, height: number): Promise<void>;
  screenshot(): Promise<Buffer>;
  exitApp(): Promise<number>;
  exited: Promise<number>;
  quit(): Promise<void>;
}

class WebDriverError extends Error {}

export async function launchVelort(
  user: TestUser,
  options: { env?: Record<string, string>; binary?: string } = {},
): Promise<VelortSession> {
  const binary = options.binary ?? VELORT_BIN;
  for (const f of [binary, PROBE_BIN]) if (!existsSync(f)) throw new Error(`${f} is missing: run tools/build.sh`);
  const state = mkdtempSync(path.join(user.root, 'driver-'));
  const port = await freePort();
  const driver: ChildProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: childEnv(user, { ...options.env, VELORT_TEST_BINARY: binary, VELORT_TEST_STATE: state }),
    cwd: user.cwd,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let driverLog = '';
  driver.stderr!.on('data', (c: Buffer) => (driverLog += c.toString()));
  const base = `http://127.0.0.1:${port}`;

  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the WebDriver protocol's JSON: each caller reads the fields its command answers
  async function call(method: string, url: string, body?: unknown): Promise<any> {
    const res = await fetch(base + url, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    // eslint-disable-next-line @typescript-eslint/no-explicit-any -- as above
    const json = (await res.json()) as { value: any };
    if (!res.ok) {
      throw new WebDriverError(`${method} ${url}: ${json.value?.error}: ${json.value?.message}\n${driverLog}`);
    }
    return json.value;
  }

  for (let i = 0; ; ++i) {
    try {
      if ((await call('GET', '/status')).ready) break;
    } catch (e) {
      if (i > 100) throw e;
    }
    await sleep(100);
  }
  let sessionId: string;
  try {
    const created = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: WRAPPER, args: [AUTOMATION_FLAG] } } },
    });
    sessionId = created.sessionId;
  } catch (e) {
    driver.kill();
    throw e;
  }
  const pid = Number(readFileSync(path.join(state, 'pid'), 'utf8').trim());
  const exitFile = path.join(state, 'exit');
  const exited = (async () => {
    for (;;) {
      if (existsSync(exitFile)) {
        const text = readFileSync(exitFile, 'utf8').trim();
        if (text !== '') return Number(text);
      }
      await sleep(50);
    }
  })();

  const s = `/session/${sessionId}`;
  const startedAt = Number(BigInt(readFileSync(path.join(state, 'start'), 'utf8').trim()) / 1000n) / 1000;
  const session: VelortSession = {
    pid,
    startedAt,
    execute: (body, ...args) => call('POST', `${s}/execute/sync`, { script: body, args }),
    executeAsync: (body, ...args) => call('POST', `${s}/execute/async`, { script: body, args }),
    async executeAsyncInFrame(selector, body, ...args) {
      const found = await call('POST', `${s}/element`, { using: 'css selector', value: selector });
      await call('POST', `${s}/frame`, { id: found });
      try {
        return await call('POST', `${s}/execute/async`, { script: body, args });
      } finally {
        await call('POST', `${s}/frame`, { id: null });
      }
    },
    invoke: (command, args = {}) =>
      session.executeAsync<InvokeOutcome>(
        `const [command, args, done] = arguments;
         window.velortHost.invoke(command, args).then(
           (value) => done({ ok: true, value }),
           (error) => done({ ok: false, error, errorType: typeof error }));`,
        command,
        args,
      ),
    async waitFor(body, timeoutMs = 10_000) {
      const until = Date.now() + timeoutMs;
      for (;;) {
        const v = await session.execute(body);
        // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the caller's script decides the type it waits for
        if (v) return v as any;
        if (Date.now() > until) throw new Error(`timed out waiting for: ${body}`);
        await sleep(100);
      }
    },
    windowInfo: () => probeWindow(pid),
    async click(selector) {
      const found = await call('POST', `${s}/element`, { using: 'css selector', value: selector });
      const id = found['element-6066-11e4-a52e-4f735466cecf'];
      await call('POST', `${s}/element/${id}/click`, {});
    },
    requestClose: () => sendCloseRequest(pid),
    async resize(width, height) {
      await call('POST', `${s}/window/rect`, { width, height });
    },
    async screenshot() {
      return Buffer.from(await call('GET', `${s}/screenshot`), 'base64');
    },
    async exitApp() {
      await session.execute("setTimeout(() => window.velortHost.invoke('exit_app', {}), 50); return true");
      return exited;
    },
    exited,
    async quit() {
      try {
        await call('DELETE', s);
      } catch {
        // the program may have ended already
      }
      driver.kill();
      const gone = await Promise.race([exited.then(() => true), sleep(5000).then(() => false)]);
      if (!gone) {
        try {
          process.kill(pid, 'SIGKILL');
        } catch {
          // already gone
        }
      }
    },
  };
  // The documents start their code after the first paint; tests begin once React holds the page.
  await session.waitFor(
    "return document.readyState === 'complete' && !!window.velortHost && " +
      "Object.keys(document.getElementById('root') ?? {}).some((k) => k.startsWith('__reactContainer'))",
    30_000,
  );
  return session;
}

export interface PlainVelort {
  child: ChildProcess;
  pid: number;
  exited: Promise<{ code: number | null; signal: NodeJS.Signals | null; stdout: string; stderr: string }>;
  kill(): void;
}

export function spawnVelort(
  user: TestUser,
  options: { env?: Record<string, string>; unsetEnv?: string[]; args?: string[]; binary?: string } = {},
): PlainVelort {
  const env = childEnv(user, options.env);
  for (const name of options.unsetEnv ?? []) delete env[name];
  const child = spawn(options.binary ?? VELORT_BIN, options.args ?? [], { env, cwd: user.cwd, stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stdout!.on('data', (c: Buffer) => (stdout += c.toString()));
  child.stderr!.on('data', (c: Buffer) => (stderr += c.toString()));
  const exited = new Promise<{ code: number | null; signal: NodeJS.Signals | null; stdout: string; stderr: string }>(
    (resolve) => child.once('exit', (code, signal) => resolve({ code, signal, stdout, stderr })),
  );
  return {
    child,
    pid: child.pid!,
    exited,
    kill: () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    },
  };
}

/**
 * Marks the roster settings' "Создать резервную копию" button as `#probe-backup` and waits until it stands
 * still: the shift rules above it arrive from the database and push it down, so a click aimed earlier could
 * land on another control.
 */
export async function aimAtBackupButton(app: VelortSession): Promise<void> {
  await app.execute(`[...document.querySelectorAll('[data-testid="backup-section"] button')]
    .find((b) => b.textContent.trim() === 'Создать резервную копию').id = 'probe-backup'; return true`);
  await app.waitFor(`return document.querySelectorAll('[data-testid="shift-rule-row"]').length > 0`, 30_000);
  await app.waitFor(`const top = Math.round(document.getElementById('probe-backup').getBoundingClientRect().top);
    const held = window.__probeTop === top ? (window.__probeHeld ?? 0) + 1 : 0;
    window.__probeTop = top; window.__probeHeld = held;
    return held >= 3`, 30_000);
}

/** Memory of a process and all its descendants, in KiB: resident (RSS) and proportional (PSS). */
export function treeMemory(rootPid: number): { rss: number; pss: number; processes: number } {
  const parents = new Map<number, number>();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // the process ended meanwhile
    }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, ppid] of parents) {
      if (!tree.has(pid) && tree.has(ppid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  let rss = 0;
  let pss = 0;
  for (const pid of tree) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // the process ended meanwhile
    }
  }
  return { rss, pss, processes: tree.size };
}

/** Polls `probe` until it answers a truthy value. */
export async function eventually<T>(probe: () => Promise<T> | T, timeoutMs = 10_000): Promise<T> {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > until) throw new Error('condition not reached in time');
    await sleep(100);
  }
}

export const DRAG_BIN = path.join(BUILD_DIR, 'tests', 'host', 'velort-drag-file');

/** Drags `file` (or several files at once) from a file-manager-like source window and drops it at screen point (x, y). */
export async function dragFileTo(file: string | string[], x: number, y: number): Promise<string> {
  const files = Array.isArray(file) ? file : [file];
  const { stderr } = await execFileAsync(DRAG_BIN, [...files, String(x), String(y)]);
  return stderr;
}

/** Starts the stand-in file manager (it logs the calls it gets to `log`) and waits until it is on the bus. */
export async function startFakeFileManager(log: string): Promise<ChildProcess> {
  const fm = spawn(FAKE_FILE_MANAGER_BIN, [log], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    await new Promise<void>((resolve, reject) => {
      fm.stdout!.once('data', () => resolve());
      fm.once('exit', () => reject(new Error('the stand-in file manager did not start')));
    });
  } catch (err) {
    fm.kill();
    throw err;
  }
  return fm;
}
