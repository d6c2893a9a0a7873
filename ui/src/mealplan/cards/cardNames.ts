// Names of the card documents: worksheet names (Excel's limits, unique ignoring case) and file names.

const SHEET_UNSAFE = /[/\\?%*:|<>[\]"]/g;
const FILE_UNSAFE = /[/\\?%*:|<>"]/g;
const FILE_UNSAFE_WITH_BRACKETS = /[/\\?%*:|<>[\]"]/g;

/**
 * A worksheet name from the wanted one: unsafe characters replaced by "_", cut to 30 characters; when the
 * workbook already has that name (ignoring case), the first 24 characters followed by " (k)" for the first
 * free k. `taken` holds the lower-cased names already used and receives the new one.
 */
export function uniqueSheetName(wanted: string, taken: Set<string>): string {
  const base = Array.from(wanted.replace(SHEET_UNSAFE, '_')).slice(0, 30).join('') || 'Лист';
  let name = base;
  if (taken.has(name.toLowerCase())) {
    const stem = Array.from(base).slice(0, 24).join('');
    for (let k = 1; ; k++) {
      name = `${stem} (${k})`;
      if (!taken.has(name.toLowerCase())) break;
    }
  }
  taken.add(name.toLowerCase());
  return name;
}

export function singleCardFileName(number: string, dishName: string): string {
  return `ТТК_№${number}_${dishName.replace(FILE_UNSAFE, '_')}.xlsx`;
}

/** Several norms of one dish: the profile's name, or "{n}_норм" for a selection edited by hand. */
export function multiNormFileName(dishId: number | undefined, dishName: string, profileName: string | undefined, normCount: number): string {
  const name = Array.from(dishName.replace(FILE_UNSAFE_WITH_BRACKETS, '_')).slice(0, 35).join('') || 'Блюдо';
  const selection = (profileName ?? `${normCount}_норм`).replace(FILE_UNSAFE_WITH_BRACKETS, '_');
  return `ТТК_№${dishId ?? 101}_${name}_(${selection}).xlsx`;
}

export function collectionFileName(profileName: string | undefined, dishCount: number): string {
  const label = Array.from((profileName ?? 'Учреждение_УИС').replace(FILE_UNSAFE_WITH_BRACKETS, '_')).slice(0, 30).join('');
  return `Сборник_ТТК_${label}_(${dishCount}_блюд).xlsx`;
}

/** The number of characters as a reader counts them (a surrogate pair is one), without splitting the text. */
function codePoints(text: string): number {
  let n = text.length;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
      const d = text.charCodeAt(i + 1);
      if (d >= 0xdc00 && d <= 0xdfff) {
        n--;
        i++;
      }
    }
  }
  return n;
}

/** Lines a text takes in the card's wide column: per line of the text, max(1, ceil(length / 58)). */
export function textLineMeasure(text: string): number {
  return text.split('\n').reduce((sum, line) => sum + Math.max(1, Math.ceil(codePoints(line) / 58)), 0);
}
