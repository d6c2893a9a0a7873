// Starting the program as a user does: several copies at once, silence on the console, and the
// failure path when there is no display.
import { afterEach, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { REPO_ROOT, eventually, launchVelort, makeUser, probeWindow, spawnVelort, windowColours, type TestUser } from './host-harness';

const users: TestUser[] = [];
afterEach(() => {
  while (users.length) users.pop()!.cleanup();
});

test('several copies run at once over one profile, each with its own window', async () => {
  const user = makeUser();
  users.push(user);
  const first = await launchVelort(user);
  const second = await launchVelort(user);
  try {
    expect(first.pid).not.toBe(second.pid);
    expect(await eventually(() => first.windowInfo())).toMatchObject({ title: 'ZARN Diri Vud' });
    expect(await eventually(() => second.windowInfo())).toMatchObject({ title: 'ZARN Diri Vud' });
    for (const app of [first, second]) {
      expect(await app.invoke('save_file_to_downloads', { filename: 'копия.txt', bytes: [49] })).toMatchObject({ ok: true });
    }
    expect(await first.exitApp()).toBe(0);
    // The other copy is not affected.
    expect(await second.windowInfo()).not.toBeNull();
    expect(await second.invoke('save_file_to_downloads', { filename: 'копия.txt', bytes: [50] })).toEqual({
      ok: true,
      value: `${user.downloads}/копия (2).txt`,
    });
  } finally {
    await first.quit();
    await second.quit();
  }
});

test('prints nothing in normal operation', async () => {
  const user = makeUser();
  users.push(user);
  const app = spawnVelort(user);
  await eventually(() => probeWindow(app.pid), 20_000);
  await new Promise((r) => setTimeout(r, 1500));
  app.kill();
  const { stdout, stderr } = await app.exited;
  expect(stdout).toBe('');
  expect(stderr).toBe('');
});

test('--version prints the name and version and exits 0, without a display; other arguments are ignored', async () => {
  const user = makeUser();
  users.push(user);
  const version = spawnVelort(user, { args: ['--unknown', '--version'], unsetEnv: ['DISPLAY', 'WAYLAND_DISPLAY'] });
  const projectVersion = /project\(velort VERSION (\S+)/.exec(readFileSync(path.join(REPO_ROOT, 'CMakeLists.txt'), 'utf8'))![1];
  expect(await version.exited).toMatchObject({ code: 0, stdout: `Velort ${projectVersion}\n`, stderr: '' });

  const ignored = spawnVelort(user, { args: ['--unknown', 'file.txt'] });
  expect(await eventually(() => probeWindow(ignored.pid), 20_000)).toMatchObject({ title: 'ZARN Diri Vud' });
  ignored.kill();
  expect((await ignored.exited).stderr).toBe('');
});

test('without a display it ends with code 101 and one line on stderr', async () => {
  const user = makeUser();
  users.push(user);
  const app = spawnVelort(user, { unsetEnv: ['DISPLAY', 'WAYLAND_DISPLAY'] });
  const { code, stdout, stderr } = await app.exited;
  expect(code).toBe(101);
  expect(stdout).toBe('');
  expect(stderr).toMatch(/^velort: running the application failed: .+\n$/);
});

// The page's process, a child of velort named WebKitWebProcess.
function webProcessOf(pid: number): number | null {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const [state, ppidText] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // A killed process stays listed as a zombie until it is reaped; it is not the page's process.
      if (state === 'Z' || state === 'X') continue;
      if (Number(ppidText) === pid && readFileSync(`/proc/${entry}/comm`, 'utf8').startsWith('WebKitWebProces')) return Number(entry);
    } catch {
      // gone meanwhile
    }
  }
  return null;
}

test("when the page's process dies after the page has painted, the window loads the UI again", async () => {
  const user = makeUser();
  users.push(user);
  const app = spawnVelort(user);
  try {
    await eventually(() => probeWindow(app.pid), 20_000);
    // Killed the way a crash comes in use: once the page is on the screen. A page process killed before it
    // has introduced itself to WebKit ("readPIDFromPeer: Unexpected short read") makes WebKit abort the whole
    // program inside gtk_main, which no handler of the host is given the chance to catch.
    await eventually(async () => ((await windowColours(app.pid)) ?? 0) > 1, 30_000);
    const web = (await eventually(() => webProcessOf(app.pid), 20_000)) as number;
    process.kill(web, 'SIGKILL');
    // A page process is started again only to load a page: the host reloaded the UI.
    const again = await eventually(() => {
      const now = webProcessOf(app.pid);
      return now !== null && now !== web ? now : null;
    }, 45_000); // a busy machine takes its time to start a new page process
    expect(again).not.toBe(web);
    expect(await probeWindow(app.pid)).toMatchObject({ title: 'ZARN Diri Vud' });
  } finally {
    app.kill();
    await app.exited;
  }
});

// The theme's stacks name a preferred family before a generic one. The host drops the preferred family where
// that changes nothing (host/platform/linux/page_fonts.h): fontconfig has no font of that name and matches
// the name to the generic family's own file; elsewhere the stack stays whole. The stacks are read from the
// theme itself, so a stack changed there and not in the host shows here. A user's fontconfig alias that
// leads the name to another font keeps the stack whole, as that font is what the page showed.
test.each([
  { configuration: "the computer's own", userFonts: null },
  {
    configuration: 'a user alias leading "Inter" to another font',
    userFonts: '<fontconfig><alias binding="strong"><family>Inter</family><prefer><family>Liberation Mono</family></prefer></alias></fontconfig>',
  },
])('each font stack of the theme keeps its first family only where that shows a font of its own: $configuration', async ({ userFonts }) => {
  const user = makeUser();
  users.push(user);
  if (userFonts) {
    mkdirSync(path.join(user.configHome, 'fontconfig'), { recursive: true });
    writeFileSync(path.join(user.configHome, 'fontconfig', 'fonts.conf'), userFonts);
  }
  const theme = readFileSync(path.join(REPO_ROOT, 'ui', 'src', 'index.css'), 'utf8');
  const families = (stack: string) => stack.split(',').map((f) => f.trim().replace(/^"(.*)"$/, '$1'));
  const fc = (...args: string[]) =>
    execFileSync(args[0], args.slice(1), { encoding: 'utf8', env: { ...process.env, ...user.env } }).trim();
  const addsNothing = (family: string, generic: string) =>
    ['family', 'fullname', 'postscriptname'].every((name) => fc('fc-list', `:${name}=${family}`, 'file') === '') &&
    fc('fc-match', '-f', '%{file}', family) === fc('fc-match', '-f', '%{file}', generic);
  const stacks = ['--font-sans', '--font-mono'].map((variable) => {
    const declared = new RegExp(`${variable}:\\s*([^;]+);`).exec(theme)?.[1];
    if (!declared) throw new Error(`${variable} is not in the theme`);
    const stack = families(declared);
    return { variable, expected: addsNothing(stack[0], stack[stack.length - 1]) ? stack.slice(1) : stack };
  });
  if (userFonts) expect(stacks[0].expected[0]).toBe('Inter');
  const app = await launchVelort(user);
  try {
    for (const { variable, expected } of stacks) {
      const shown = await app.execute<string>(
        'return getComputedStyle(document.documentElement).getPropertyValue(arguments[0])',
        variable,
      );
      expect({ variable, stack: families(shown) }).toEqual({ variable, stack: expected });
    }
  } finally {
    await app.quit();
  }
});
