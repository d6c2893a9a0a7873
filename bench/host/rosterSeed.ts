// The roster month of the window benchmarks written into a window's database: the register page is opened
// (so the roster has made its database), then `people` people with a full month go in (bench/lib/rosterMonth.mjs).
import type { VelortSession } from '../../tests/host/host-harness';
import { seedRosterMonth } from '../lib/rosterMonth.mjs';

// WebDriver takes a script's source, not a function.
const SEED = `
  const [args, done] = arguments;
  (${seedRosterMonth.toString()})(args).then(() => done(true), (e) => done(String(e)));
`;

export async function seedRosterWindow(app: VelortSession, people: number): Promise<void> {
  await app.execute("setTimeout(() => location.assign('/raznoryadka/workers'), 0); return true");
  await new Promise((r) => setTimeout(r, 500));
  await app.waitFor('return !!document.querySelector(\'[data-testid="workers-page"]\')', 60_000);
  const seeded = await app.executeAsync(SEED, { people, year: 2025, month: 3 });
  if (seeded !== true) throw new Error(`seeding failed: ${seeded}`);
}
