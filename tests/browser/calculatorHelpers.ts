// Shared steps of the calculator's browser tests: the engine's command-line tool as the reference for the
// expected totals, reading amounts off the screen, and catching downloads.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Download, Page } from 'playwright-core';
import { BUILD_DIR, REPO_ROOT } from './harness';

export interface CliTotals {
  totalComp: number;
  totalDed: number;
  finalBalance: number;
  results: { id: string; comp: number; ded: number; deductionLines: unknown[] }[];
}

export const CLI_PATH = path.join(BUILD_DIR, 'engine', 'allowance', 'velort-allowance');

/** The calculation as the screen's rules compute it, by the engine's own command-line tool. */
export function cliCalculate(args: Record<string, unknown>): CliTotals {
  if (!existsSync(CLI_PATH)) throw new Error(`${CLI_PATH} is missing: run tools/build.sh first`);
  const out = execFileSync(CLI_PATH, ['--rules', 'screen'], { input: JSON.stringify(args) });
  return JSON.parse(out.toString()) as CliTotals;
}

/** "12 345,67 ₽" (with no-break spaces) → 12345.67 */
export function amountOf(text: string | null): number {
  const cleaned = (text ?? '').replace(/[\s\u00a0\u202f₽+]/g, '').replace(',', '.');
  return Number(cleaned);
}

export async function shownTotals(page: Page) {
  return {
    comp: amountOf(await page.getByTestId('total-comp').textContent()),
    ded: amountOf(await page.getByTestId('total-ded').textContent()),
    balance: amountOf(await page.getByTestId('total-balance').textContent()),
  };
}

export const DOWNLOAD_DIR = path.join(REPO_ROOT, 'out', 'calculator-e2e');

/** Runs `action`, waits for the browser download it causes and keeps the file under out/calculator-e2e. */
export async function catchDownload(page: Page, action: () => Promise<unknown>, prefix = ''): Promise<{ name: string; file: string }> {
  mkdirSync(DOWNLOAD_DIR, { recursive: true });
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }) as Promise<Download>, action()]);
  const name = download.suggestedFilename();
  const file = path.join(DOWNLOAD_DIR, prefix + name);
  await download.saveAs(file);
  return { name, file };
}

/** Answers the shell's in-page alert or confirmation with the given button. */
export async function answerDialog(page: Page, button: string | RegExp): Promise<string> {
  const dialog = page.getByTestId('zarn-dialog');
  await dialog.waitFor();
  const text = (await dialog.textContent()) ?? '';
  await dialog.getByRole('button', { name: button, exact: typeof button === 'string' }).click();
  // The answer to a confirmation may open the next dialog at once, so wait for this one's text to go, not for
  // every dialog to close.
  await page.waitForFunction(
    (shown) => document.querySelector('[data-testid="zarn-dialog"]')?.textContent !== shown,
    text,
  );
  return text;
}

export async function readStorage(page: Page, key: string): Promise<string | null> {
  return page.evaluate((k) => localStorage.getItem(k), key);
}
