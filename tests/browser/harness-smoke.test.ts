import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchChromium, openPage, startAppServer } from './harness';

let server: Awaited<ReturnType<typeof startAppServer>>;
let browser: Browser;

beforeAll(async () => {
  server = await startAppServer();
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

test('the landing page renders from the content store at the window size, and unknown routes fall back to it', async () => {
  const page = await openPage(browser, `${server.baseUrl}/`);
  await expect.poll(() => page.title()).toBe('ZARN Diri Vud');
  expect(page.viewportSize()).toEqual({ width: 1320, height: 860 });
  await page.waitForSelector('#root *');

  const response = await page.goto(`${server.baseUrl}/no/such/route/?q=1#x`);
  expect(response?.status()).toBe(200);
  expect(response?.headers()['content-type']).toBe('text/html');
  await page.waitForSelector('#root *');
  expect(page.velortErrors).toEqual([]);
});
