// The Debian package as an administrator meets it: checked by Debian's own tools, installed with apt,
// started from /usr/bin, removed again, with the user's profile left exactly as it was.
// Run by tests/package/run.sh, which builds the package first. Installing needs root (or sudo); the
// package is removed at the end even when a step fails, and one left by an interrupted run is removed
// before the start.
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { BUILD_DIR, eventually, launchVelort, makeUser, type TestUser } from '../host/host-harness';

const PACKAGE = 'velort';
const DESKTOP_ID = 'ru.zarn.calculator';
const DEB_DIR = path.join(BUILD_DIR, 'deb');
const SLOW = 600_000;
const ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512];

interface Run {
  code: number;
  stdout: string;
  stderr: string;
}

function run(cmd: string, args: string[], options: { cwd?: string } = {}): Promise<Run> {
  return new Promise((resolve) => {
    execFile(cmd, args, { cwd: options.cwd, maxBuffer: 64 << 20, encoding: 'utf8' }, (error, stdout, stderr) => {
      const code = error ? (typeof error.code === 'number' ? error.code : 1) : 0;
      resolve({ code, stdout, stderr: stderr || (error && typeof error.code !== 'number' ? String(error) : '') });
    });
  });
}

/** apt-get as root: directly when the tests run as root (CI), else through sudo. */
function apt(args: string[], cwd?: string): Promise<Run> {
  const command = ['env', 'DEBIAN_FRONTEND=noninteractive', 'apt-get', '-y', '-q', '-o', 'DPkg::Lock::Timeout=300', ...args];
  return process.getuid?.() === 0 ? run(command[0], command.slice(1), { cwd }) : run('sudo', command, { cwd });
}

async function installedStatus(): Promise<string> {
  return (await run('dpkg-query', ['-W', '-f=${db:Status-Status}', PACKAGE])).stdout.trim();
}

async function removeIfInstalled(): Promise<void> {
  const status = await installedStatus();
  if (status === '' || status === 'not-installed') return;
  const removed = await apt(['purge', PACKAGE]);
  if (removed.code !== 0) throw new Error(`apt-get purge ${PACKAGE} failed:\n${removed.stdout}${removed.stderr}`);
}

/** Every file under `dir` with its SHA-256, by path relative to `dir`. */
function snapshot(dir: string): Record<string, string> {
  const out: Record<string, string> = {};
  const walk = (rel: string) => {
    for (const entry of readdirSync(path.join(dir, rel), { withFileTypes: true })) {
      const child = path.join(rel, entry.name);
      if (entry.isDirectory()) walk(child);
      else out[child] = createHash('sha256').update(readFileSync(path.join(dir, child))).digest('hex');
    }
  };
  walk('');
  return out;
}

/** The width and height recorded in a PNG's header. */
function pngSize(file: string): string {
  const bytes = readFileSync(file);
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

function desktopKey(entry: string, key: string): string | undefined {
  return new RegExp(`^${key}=(.*)$`, 'm').exec(entry)?.[1];
}

describe('the velort Debian package', () => {
  let deb = '';
  let version = '';
  let unpacked = '';
  let user: TestUser | undefined;
  let installedFiles: string[] = [];

  beforeAll(async () => {
    const debs = readdirSync(DEB_DIR).filter((f) => /^velort_.+\.deb$/.test(f));
    if (debs.length !== 1) throw new Error(`expected one velort_*.deb in ${DEB_DIR} (tests/package/run.sh builds it), found ${debs}`);
    deb = path.join(DEB_DIR, debs[0]);
    version = (await run('dpkg-deb', ['-f', deb, 'Version'])).stdout.trim();
    unpacked = mkdtempSync(path.join(os.tmpdir(), 'velort-deb-'));
    const x = await run('dpkg-deb', ['-x', deb, unpacked]);
    if (x.code !== 0) throw new Error(x.stderr);
    await removeIfInstalled();
  }, SLOW);

  afterAll(async () => {
    await removeIfInstalled();
    user?.cleanup();
    if (unpacked) rmSync(unpacked, { recursive: true, force: true });
  }, SLOW);

  test('holds the program, its menu entry, icons, metadata and documents, and depends on the libraries it links', async () => {
    const fields = (await run('dpkg-deb', ['-f', deb, 'Package', 'Architecture', 'Depends'])).stdout;
    expect(fields).toMatch(/^Package: velort$/m);
    expect(fields).toContain(`Architecture: ${(await run('dpkg', ['--print-architecture'])).stdout.trim()}`);
    // Found by dpkg-shlibdeps from the binary: each with the lowest version that has the symbols used.
    const depends = /^Depends: (.*)$/m.exec(fields)?.[1] ?? '';
    for (const library of ['libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libbrotli1', 'libc6']) {
      expect(depends, library).toMatch(new RegExp(`(^|, )${library.replace(/[.]/g, '\\.')} \\(>= [^)]+\\)`));
    }

    const contents = (await run('dpkg-deb', ['-c', deb])).stdout
      .split('\n')
      .filter(Boolean)
      .map((line) => line.slice(line.indexOf('./') + 1));
    const expected = [
      '/usr/bin/velort',
      `/usr/share/applications/${DESKTOP_ID}.desktop`,
      `/usr/share/metainfo/${DESKTOP_ID}.metainfo.xml`,
      `/usr/share/icons/hicolor/scalable/apps/${DESKTOP_ID}.svg`,
      ...ICON_SIZES.map((s) => `/usr/share/icons/hicolor/${s}x${s}/apps/${DESKTOP_ID}.png`),
      '/usr/share/man/man1/velort.1.gz',
      '/usr/share/doc/velort/changelog.gz',
      '/usr/share/doc/velort/copyright',
      '/usr/share/doc/velort/third-party-notices.gz',
    ];
    for (const file of expected) expect(contents, file).toContain(file);
    for (const file of contents) expect(file, 'everything installs under /usr').toMatch(/^\/usr(\/|$)|^\/$/);
    for (const s of ICON_SIZES) {
      expect(pngSize(path.join(unpacked, `usr/share/icons/hicolor/${s}x${s}/apps/${DESKTOP_ID}.png`))).toBe(`${s}x${s}`);
    }
    expect(statSync(path.join(unpacked, 'usr/bin/velort')).mode & 0o777).toBe(0o755);
  });

  test('lintian finds no errors', async () => {
    const lint = await run('lintian', ['--fail-on', 'error', '--tag-display-limit', '0', deb]);
    expect(lint.code, `${lint.stdout}${lint.stderr}`).toBe(0);
    expect(lint.stdout).not.toMatch(/^E: /m);
  }, SLOW);

  test('the menu entry and the AppStream metadata validate', async () => {
    const desktopFile = path.join(unpacked, `usr/share/applications/${DESKTOP_ID}.desktop`);
    const desktop = await run('desktop-file-validate', [desktopFile]);
    expect(desktop.code, desktop.stdout + desktop.stderr).toBe(0);
    expect(desktop.stdout + desktop.stderr).toBe('');
    const entry = readFileSync(desktopFile, 'utf8');
    expect(desktopKey(entry, 'Name')).toBe('ZARN Diri Vud');
    expect(desktopKey(entry, 'Comment')).toMatch(/[а-яё]/i);
    expect(desktopKey(entry, 'Categories')).toBe('Office;');
    expect(desktopKey(entry, 'Exec')).toBe('velort');
    expect(desktopKey(entry, 'Icon')).toBe(DESKTOP_ID);
    expect(desktopKey(entry, 'StartupWMClass')).toBe(DESKTOP_ID);

    const metainfo = await run('appstreamcli', [
      'validate', '--no-net', '--pedantic', path.join(unpacked, `usr/share/metainfo/${DESKTOP_ID}.metainfo.xml`),
    ]);
    expect(metainfo.code, metainfo.stdout + metainfo.stderr).toBe(0);
  }, SLOW);

  test('apt installs it from the file; the installed program reports its version', async () => {
    const installed = await apt(['install', `./${path.basename(deb)}`], DEB_DIR);
    expect(installed.code, installed.stdout + installed.stderr).toBe(0);
    expect(await installedStatus()).toBe('installed');
    installedFiles = (await run('dpkg-query', ['-L', PACKAGE])).stdout.split('\n').filter((f) => f && statSync(f).isFile());
    expect(installedFiles).toContain('/usr/bin/velort');

    const reported = await run('/usr/bin/velort', ['--version']);
    expect(reported).toEqual({ code: 0, stdout: `Velort ${version}\n`, stderr: '' });
  }, SLOW);

  test('the installed program opens its window with the icon and WM class of its menu entry, and keeps what the user enters', async () => {
    expect(await installedStatus()).toBe('installed');
    user = makeUser();
    const app = await launchVelort(user, { binary: '/usr/bin/velort' });
    try {
      const info = await eventually(() => app.windowInfo(), 30_000);
      const entry = readFileSync(`/usr/share/applications/${DESKTOP_ID}.desktop`, 'utf8');
      expect(info).toMatchObject({ title: 'ZARN Diri Vud', wmClass: [DESKTOP_ID, desktopKey(entry, 'StartupWMClass')] });
      // GTK takes the window's icon from the installed icon theme by the entry's icon name (a window
      // whose icon name is not in the theme has none).
      expect(info!.iconSizes.length).toBeGreaterThan(0);
      for (const size of info!.iconSizes) expect(ICON_SIZES.map((s) => `${s}x${s}`)).toContain(size);

      await app.execute("localStorage.setItem('zarn_package_test', 'сохранено'); return true");
      expect(await app.exitApp()).toBe(0);
    } finally {
      await app.quit();
    }
    expect(snapshot(user.profile)).not.toEqual({});
  }, SLOW);

  test('removing it removes the program and leaves the user profile untouched', async () => {
    expect(user, 'the previous test made the profile').toBeDefined();
    // WebKit's helper processes may finish their writes a moment after the program ended: wait until
    // the profile stops changing.
    let before = snapshot(user!.profile);
    await eventually(async () => {
      await new Promise((r) => setTimeout(r, 1000));
      const now = snapshot(user!.profile);
      const settled = JSON.stringify(now) === JSON.stringify(before);
      before = now;
      return settled;
    }, 30_000);

    const removed = await apt(['remove', PACKAGE]);
    expect(removed.code, removed.stdout + removed.stderr).toBe(0);
    expect(await installedStatus()).not.toBe('installed');
    expect(installedFiles.filter((f) => existsSync(f))).toEqual([]);
    expect(snapshot(user!.profile)).toEqual(before);
  }, SLOW);
});
