import { describe, expect, test } from 'vitest';
import { AsciiBuffer } from './asciiBuffer';

const text = (b: AsciiBuffer) => new TextDecoder().decode(b.view());

describe('AsciiBuffer', () => {
  test.each([0, 7, 10, 99, 100, 1234567890, Number.MAX_SAFE_INTEGER, -3, 12.5, 0.1, 1e21, -0.25])(
    'writes %s as String() does', (n) => {
      expect(text(new AsciiBuffer().add('<v>').num(n).add('</v>'))).toBe(`<v>${String(n)}</v>`);
    });

  test('keeps what it holds when it grows, and starts again from a truncated length', () => {
    const b = new AsciiBuffer();
    const piece = '<c r="A1" s="3"/>';
    for (let i = 0; i < 10_000; i++) b.add(piece).num(i);
    const want = Array.from({ length: 10_000 }, (_, i) => `${piece}${i}`).join('');
    expect(text(b)).toBe(want);
    b.truncate(piece.length);
    expect(text(b.add('x'))).toBe(`${piece}x`);
  });

  test('refuses a character outside ASCII', () => {
    expect(() => new AsciiBuffer().add('лист')).toThrow('не ASCII');
  });
});
