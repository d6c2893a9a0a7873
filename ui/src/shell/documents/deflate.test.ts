import { inflateRawSync } from 'node:zlib';
import { deflateSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { deflateRaw } from './deflate';

/** Pseudo-random bytes, the same every run. */
function noise(n: number, seed = 1): Uint8Array {
  const out = new Uint8Array(n);
  for (let i = 0, x = seed; i < n; i++) out[i] = (x = (Math.imul(x, 1103515245) + 12345) >>> 0) >>> 24;
  return out;
}

/** Byte k appears Fibonacci(k) times, shuffled: the best code for them is deeper than deflate's 15 bits. */
const skewed = (() => {
  const bytes: number[] = [];
  for (let k = 0, a = 1, b = 1; k < 26; k++, [a, b] = [b, a + b]) for (let i = 0; i < a; i++) bytes.push(k * 9);
  const out = Uint8Array.from(bytes);
  const order = noise(out.length * 4, 5);
  for (let i = out.length - 1; i > 0; i--) {
    const j = ((order[4 * i]! << 16) | (order[4 * i + 1]! << 8) | order[4 * i + 2]!) % (i + 1);
    [out[i], out[j]] = [out[j]!, out[i]!];
  }
  return out;
})();

const ascii = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));
const sheetXml = ascii(Array.from({ length: 6000 }, (_, i) => `<row r="${i + 1}" ht="26" customHeight="1"><c r="A${i + 1}" s="${i % 7}" t="s"><v>${i % 300}</v></c></row>`).join(''));
// A block of noise seen again exactly a window (32 KiB) later, and again just past it.
const repeatAtWindow = (() => {
  const block = noise(300, 7);
  const out = noise(70_000, 3);
  out.set(block, 1000);
  out.set(block, 1000 + 32_768);
  out.set(block, 1000 + 2 * 32_768 + 1);
  return out;
})();

describe('deflateRaw', () => {
  test.each([
    ['nothing', new Uint8Array()],
    ['one byte', ascii('x')],
    ['two bytes', ascii('<c')],
    ['every byte value', Uint8Array.from({ length: 256 }, (_, i) => i)],
    ['a run longer than the longest match', new Uint8Array(5000).fill(65)],
    ['noise (no matches)', noise(100_000)],
    // Every match ten bytes back: a code of one distance, which still has to be complete.
    ['noise bytes each followed by the same ten', noise(10_000).reduce((out, b, i) => { out[11 * i] = b; return out; }, new Uint8Array(110_000).fill(90))],
    ['sheet XML several windows long', sheetXml],
    ['repeats at the window\'s far end and just past it', repeatAtWindow],
    ['part of a larger buffer', sheetXml.subarray(777, 50_777)],
    ['bytes whose best code is too deep', skewed],
  ])('%s inflates back to the same bytes', (_, data) => {
    // zlib refuses codes that are over- or under-full.
    expect(inflateRawSync(deflateRaw(data)).equals(Buffer.from(data))).toBe(true);
  });

  test('sheet XML packs about as small as with codes of its own, and each call stands alone', () => {
    const packed = deflateRaw(sheetXml);
    expect(packed.length).toBeLessThan(deflateSync(sheetXml, { level: 6 }).length * 1.15);
    // The tables the calls share carry nothing from one call into the next.
    deflateRaw(noise(40_000, 9));
    expect(Buffer.from(deflateRaw(sheetXml)).equals(Buffer.from(packed))).toBe(true);
  });
});
