// Russian word forms of people's ranks and names, as the calculator's documents print them.
//
//   rankToDative("полковник внутренней службы")   -> "полковнику внутренней службы"
//   rankToGenitive("старший лейтенант")            -> "старшего лейтенанта"
//   surnameToDative("Петрова")                     -> "Петровой"
//   nameToDativeWithInitials("Петрова Анна Ивановна") -> "А.И. Петровой"   (addressee line)
//   shortName("Петрова Анна Ивановна")             -> "А.И. Петрова"      (signature lines)
//
// The rules are deliberately simple and predictable: a clerk can always type the final form by hand,
// and any word the rules do not know is printed unchanged.

type RankForms = { dative: string; genitive: string };

const RANK_WORDS: Record<string, RankForms> = {
  'младший': { dative: 'младшему', genitive: 'младшего' },
  'старший': { dative: 'старшему', genitive: 'старшего' },
  'рядовой': { dative: 'рядовому', genitive: 'рядового' },
  'сержант': { dative: 'сержанту', genitive: 'сержанта' },
  'старшина': { dative: 'старшине', genitive: 'старшины' },
  'прапорщик': { dative: 'прапорщику', genitive: 'прапорщика' },
  'лейтенант': { dative: 'лейтенанту', genitive: 'лейтенанта' },
  'капитан': { dative: 'капитану', genitive: 'капитана' },
  'майор': { dative: 'майору', genitive: 'майора' },
  'подполковник': { dative: 'подполковнику', genitive: 'подполковника' },
  'полковник': { dative: 'полковнику', genitive: 'полковника' },
  'генерал-майор': { dative: 'генерал-майору', genitive: 'генерал-майора' },
  'генерал-лейтенант': { dative: 'генерал-лейтенанту', genitive: 'генерал-лейтенанта' },
  'генерал-полковник': { dative: 'генерал-полковнику', genitive: 'генерал-полковника' },
};

/** Applies the letter case of `original` to `form` (capitalised or all upper case words stay so). */
function matchCase(original: string, form: string): string {
  if (original.length > 1 && original === original.toUpperCase() && original !== original.toLowerCase()) {
    return form.toUpperCase();
  }
  const first = original.charAt(0);
  if (first !== first.toLowerCase()) return form.charAt(0).toUpperCase() + form.slice(1);
  return form;
}

function declineRank(rank: string, kind: keyof RankForms): string {
  // Split keeping the blanks, so the text keeps its own spacing.
  return rank
    .split(/(\s+)/)
    .map((word) => {
      const forms = RANK_WORDS[word.toLowerCase()];
      return forms ? matchCase(word, forms[kind]) : word;
    })
    .join('');
}

/** The rank in the dative case ("кому?"): known rank words are declined, other words kept. */
export function rankToDative(rank: string): string {
  return declineRank(rank, 'dative');
}

/** The rank in the genitive case ("кого?"). */
export function rankToGenitive(rank: string): string {
  return declineRank(rank, 'genitive');
}

function surnamePartToDative(part: string): string {
  const lower = part.toLowerCase();
  const ends = (...endings: string[]) => endings.some((e) => lower.endsWith(e) && lower.length > e.length);
  let stem: string;
  let suffix: string;
  if (ends('ова', 'ева', 'ина', 'ына')) {
    stem = part.slice(0, -1);
    suffix = 'ой';
  } else if (ends('ов', 'ев', 'ин', 'ын')) {
    stem = part;
    suffix = 'у';
  } else if (ends('ский', 'цкий')) {
    stem = part.slice(0, -2);
    suffix = 'ому';
  } else if (ends('ская', 'цкая')) {
    stem = part.slice(0, -2);
    suffix = 'ой';
  } else {
    return part;
  }
  const upper = part.length > 1 && part === part.toUpperCase();
  return stem + (upper ? suffix.toUpperCase() : suffix);
}

/**
 * A surname in the dative case. Men's -ов/-ев/-ин/-ын take "у", women's -ова/-ева/-ина/-ына take "ой",
 * -ский/-цкий become -скому/-цкому, -ская/-цкая become -ской/-цкой; every other surname stays as written.
 * Each part of a double surname ("Римский-Корсаков") is declined on its own.
 */
export function surnameToDative(surname: string): string {
  return surname.split('-').map(surnamePartToDative).join('-');
}

const TWO_INITIALS = /^\p{L}\.\s*\p{L}\.$/u;
const ONE_INITIAL = /^\p{L}\.$/u;

function words(text: string): string[] {
  return text.trim().split(/\s+/).filter(Boolean);
}

function initialOf(word: string): string {
  return word.charAt(0).toUpperCase() + '.';
}

/** "А. А." / "а.а." written as "А.А.". */
function compactInitials(text: string): string {
  return text.replace(/\s+/g, '').toUpperCase();
}

/**
 * The addressee's name in the dative with initials first, as the request's heading prints it:
 * "Иванов А.А." and "Иванов Андрей Андреевич" both give "А.А. Иванову"; "А.А. Иванов" gives
 * "А.А. Иванову". One word, and two words that fit none of these shapes, are printed as written.
 */
export function nameToDativeWithInitials(name: string): string {
  const w = words(name);
  if (w.length === 0) return '';
  if (w.length === 1) return w[0];
  if (TWO_INITIALS.test(w[0])) return `${compactInitials(w[0])} ${surnameToDative(w[1])}`;
  if (w.length > 2 && ONE_INITIAL.test(w[0]) && ONE_INITIAL.test(w[1])) {
    return `${compactInitials(w[0] + w[1])} ${surnameToDative(w[2])}`;
  }
  const last = w[w.length - 1];
  if (TWO_INITIALS.test(last)) return `${compactInitials(last)} ${surnameToDative(w[0])}`;
  if (w.length >= 3) return `${initialOf(w[1])}${initialOf(w[2])} ${surnameToDative(w[0])}`;
  return w.join(' ');
}

/**
 * The short form used under signatures: "Иванов Андрей Андреевич" -> "А.А. Иванов", "Иванов Андрей" ->
 * "А. Иванов", "Иванов А.А." -> "А.А. Иванов"; a name already written initials-first stays as it is.
 * An empty name gives `emptyText` ("ФИО" unless the caller needs another placeholder).
 */
export function shortName(fio: string, emptyText = 'ФИО'): string {
  const w = words(fio);
  if (w.length === 0) return emptyText;
  if (w.length === 1) return w[0];
  if (TWO_INITIALS.test(w[0]) || ONE_INITIAL.test(w[0])) return w.join(' ');
  const last = w[w.length - 1];
  if (TWO_INITIALS.test(last)) return `${compactInitials(last)} ${w[0]}`;
  if (w.length >= 3 && ONE_INITIAL.test(w[1]) && ONE_INITIAL.test(w[2])) {
    return `${compactInitials(w[1] + w[2])} ${w[0]}`;
  }
  if (w.length >= 3) return `${initialOf(w[1])}${initialOf(w[2])} ${w[0]}`;
  return `${initialOf(w[1])} ${w[0]}`;
}
