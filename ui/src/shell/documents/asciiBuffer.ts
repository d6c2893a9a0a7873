// ASCII text written straight into one growing byte buffer that is used again for the next text: a sheet's XML
// is made of many small pieces, and as strings (then joined, then encoded) they leave several times the sheet's
// size behind as garbage for every sheet of a long workbook.
export class AsciiBuffer {
  private bytes = new Uint8Array(64 * 1024);
  private used = 0;

  get length(): number {
    return this.used;
  }

  /** Appends ASCII text; any other character is a fault of the caller. */
  add(text: string): this {
    const end = this.reserve(text.length);
    for (let i = 0; i < text.length; i++) {
      const code = text.charCodeAt(i);
      if (code > 0x7f) throw new Error(`не ASCII-символ в XML листа: ${text}`);
      this.bytes[this.used + i] = code;
    }
    this.used = end;
    return this;
  }

  /** Appends a number as text; a non-negative whole one without making a string. */
  num(value: number): this {
    if (!Number.isSafeInteger(value) || value < 0) return this.add(String(value));
    let digits = 1;
    for (let n = value; n >= 10; n = Math.floor(n / 10)) digits++;
    const end = this.reserve(digits);
    for (let i = end - 1, n = value; i >= this.used; i--, n = Math.floor(n / 10)) this.bytes[i] = 48 + (n % 10);
    this.used = end;
    return this;
  }

  /** Forgets everything after the first `length` bytes. */
  truncate(length: number): void {
    this.used = Math.min(length, this.used);
  }

  /** The bytes written so far; valid until the next write. */
  view(): Uint8Array {
    return this.bytes.subarray(0, this.used);
  }

  private reserve(n: number): number {
    const end = this.used + n;
    if (end > this.bytes.length) {
      const grown = new Uint8Array(Math.max(end, this.bytes.length * 2));
      grown.set(this.bytes.subarray(0, this.used));
      this.bytes = grown;
    }
    return end;
  }
}
