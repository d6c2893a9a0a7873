// The roster backup in the real window: "Создать резервную копию" hands the file to the host, which writes it
// into the user's download folder and the page says where it landed.
import { readFileSync, readdirSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { afterEach, expect, test } from 'vitest';
import { aimAtBackupButton, launchVelort, makeUser, type TestUser, type VelortSession } from './host-harness';

let user: TestUser | undefined;
let app: VelortSession | undefined;

afterEach(async () => {
  await app?.quit();
  user?.cleanup();
  app = undefined;
  user = undefined;
});

test('the roster backup lands in Downloads through the host, with its notice', async () => {
  user = makeUser({ downloadDir: 'Загрузки' });
  app = await launchVelort(user);
  mkdirSync(user.downloads, { recursive: true });

  await app.click('[data-testid="zarn-tabs"] [data-nav-id="raznoryadka"]');
  await app.waitFor(`return document.getElementById('tour-nav-settings')`, 30_000);
  await app.click('#tour-nav-settings');
  await app.waitFor(`return document.querySelector('[data-testid="backup-section"] button')`, 30_000);
  await aimAtBackupButton(app);
  await app.click('#probe-backup');
  await app.waitFor(`return document.getElementById('zarn-download-toast')`, 20_000);

  const files = readdirSync(user.downloads);
  expect(files).toHaveLength(1);
  expect(files[0]).toMatch(/^backup_raznoryadka_\d{4}-\d{2}-\d{2}\.json$/);
  const backup = JSON.parse(readFileSync(path.join(user.downloads, files[0]), 'utf8'));
  expect(backup).toMatchObject({ version: 1, workers: [], schedules: [] });
  // A new database starts with the standard shift codes, and the backup carries them with their keys.
  expect(backup.shiftRules.length).toBeGreaterThan(0);
  expect(backup.shiftRules.every((r: { id: unknown }) => Number.isInteger(r.id))).toBe(true);
  const notice = await app.execute<string>(`return document.getElementById('zarn-download-toast').textContent`);
  expect(notice).toContain(files[0]);
});
