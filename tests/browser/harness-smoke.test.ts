import { expect, test } from 'vitest';
import { useAppSession } from './harness';

const app = useAppSession();

test('the landing page renders from the content store at the window size, and unknown routes fall back to it', async () => {
  const page = await app.newPage('/');
  await expect.poll(() => page.title()).toBe('ZARN Diri Vud');
  expect(page.viewportSize()).toEqual({ width: 1320, height: 860 });
  await page.waitForSelector('#root *');

  const response = await page.goto(`${app.baseUrl}/no/such/route/?q=1#x`);
  expect(response?.status()).toBe(200);
  expect(response?.headers()['content-type']).toBe('text/html');
  await page.waitForSelector('#root *');
  expect(page.velortErrors).toEqual([]);
});
