// Numbers written the Russian way ("1 234,5"). Building an Intl.NumberFormat is costly (the engine opens an
// ICU formatter each time, and toLocaleString with options does the same), and one render of a screen may
// write hundreds of figures, so each format is built once.
const formats = new Map<string, Intl.NumberFormat>();

/** `value` with at most `maxDigits` fraction digits and at least `minDigits`. */
export function ruNumber(value: number, maxDigits: number, minDigits = 0): string {
  const key = `${minDigits}:${maxDigits}`;
  let format = formats.get(key);
  if (!format) {
    format = new Intl.NumberFormat('ru-RU', { minimumFractionDigits: minDigits, maximumFractionDigits: maxDigits });
    formats.set(key, format);
  }
  return format.format(value);
}
