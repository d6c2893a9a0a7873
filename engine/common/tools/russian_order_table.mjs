// Writes engine/common/include/velort/engine/russian_order_table.hpp: the weights by which the engines order
// names as Node's Intl.Collator('ru') does (CLDR root order, Cyrillic reordered before Latin), for the characters
// names are written with. The engines carry no ICU (they also build to WebAssembly and stay small), so the
// collator's order of this repertoire is read here once and kept as a table.
//
// Each character gets three weights: primary (the letter), secondary (a diacritic: ё is е with a secondary
// difference) and tertiary (case and variant: lower before upper). Names compare on the primaries of all their
// characters first, then the secondaries, then the tertiaries; characters the collator ignores are left out.
// Before writing, the table is checked against the collator on random strings of the repertoire, so a character
// whose weights do not fit this model (one that expands to several letters, like ß) cannot slip in.
//
//   node engine/common/tools/russian_order_table.mjs > engine/common/include/velort/engine/russian_order_table.hpp
import { inspect } from 'node:util';

const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);
const repertoire = [
  ...range(0x09, 0x0d), // tab, line feed, vertical tab, form feed, carriage return
  ...range(0x20, 0x7e), // ASCII
  ...range(0xa0, 0xff).filter((c) => c !== 0xdf && c !== 0xad), // Latin-1 letters and signs (not ß, which expands)
  ...range(0x400, 0x45f), // Cyrillic: Russian, Ukrainian, Belarusian letters
  0x490, 0x491, // Ґ ґ
  ...range(0x2010, 0x2015), // hyphens and dashes
  ...range(0x2018, 0x201e), // quotation marks
  0x2116, // №
].filter((c) => !/[\u00bc-\u00be\u00b2\u00b3\u00b9\u00aa\u00ba\u2116]/u.test(String.fromCodePoint(c))); // expansions
const ignorable = [0xad, 0x200b, 0x200c, 0x200d, 0x2060, 0xfeff]; // soft hyphen, zero-width characters

const full = new Intl.Collator('ru');
const accent = new Intl.Collator('ru', { sensitivity: 'accent' });
const base = new Intl.Collator('ru', { sensitivity: 'base' });
for (const c of ignorable) {
  if (full.compare(String.fromCodePoint(c), '') !== 0) throw new Error(`U+${c.toString(16)} is not ignorable`);
}

const chars = repertoire.map((c) => String.fromCodePoint(c));
const rank = (list, collator) => {
  const sorted = [...list].sort(collator.compare);
  const ranks = new Map();
  let r = 0;
  sorted.forEach((ch, i) => {
    if (i > 0 && collator.compare(sorted[i - 1], ch) !== 0) r += 1;
    ranks.set(ch, r);
  });
  return ranks;
};
const primary = rank(chars, base);
const weights = new Map();
for (const p of new Set(primary.values())) {
  const group = chars.filter((ch) => primary.get(ch) === p);
  const secondary = rank(group, accent);
  for (const s of new Set(secondary.values())) {
    const sub = group.filter((ch) => secondary.get(ch) === s);
    const tertiary = rank(sub, full);
    for (const ch of sub) weights.set(ch, [p + 1, s, tertiary.get(ch)]);
  }
}

// The model, as the C++ side implements it, checked against the collator.
const ignored = new Set(ignorable.map((c) => String.fromCodePoint(c)));
function modelCompare(a, b) {
  const wa = [...a].filter((ch) => !ignored.has(ch)).map((ch) => weights.get(ch));
  const wb = [...b].filter((ch) => !ignored.has(ch)).map((ch) => weights.get(ch));
  for (let level = 0; level < 3; level++) {
    for (let i = 0; i < Math.min(wa.length, wb.length); i++) {
      if (wa[i][level] !== wb[i][level]) return wa[i][level] < wb[i][level] ? -1 : 1;
    }
    if (level === 0 && wa.length !== wb.length) return wa.length < wb.length ? -1 : 1;
  }
  return 0;
}
let seed = 28;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pool = [...chars, ...ignored];
const near = ['е', 'ё', 'Е', 'Ё', 'и', 'й', 'a', 'A', ' ', '-', '1'];
const randomString = () =>
  Array.from({ length: 1 + Math.floor(random() * 6) }, () =>
    random() < 0.5 ? near[Math.floor(random() * near.length)] : pool[Math.floor(random() * pool.length)]).join('');
for (let i = 0; i < Number(process.env.CHECKS ?? 400000); i++) {
  const a = randomString(), b = randomString();
  const want = Math.sign(full.compare(a, b)), got = modelCompare(a, b);
  if (want !== got) throw new Error(`table disagrees with the collator on ${inspect(a)} vs ${inspect(b)}: ${got}, want ${want}`);
}

const entries = [...weights.entries()].map(([ch, w]) => [ch.codePointAt(0), ...w]).sort((x, y) => x[0] - y[0]);
const maxPrimary = Math.max(...entries.map((e) => e[1]));
const lines = entries.map(([cp, p, s, t]) => `    {0x${cp.toString(16).toUpperCase().padStart(4, '0')}, ${p}, ${s}, ${t}},`);
process.stdout.write(`// Written by engine/common/tools/russian_order_table.mjs from Node ${process.version} (ICU ${process.versions.icu},
// CLDR ${process.versions.cldr}); do not edit. The weights of Intl.Collator('ru') for the characters of names.
#pragma once

#include <array>
#include <cstdint>

namespace velort::engine::russian_order {

struct Weights {
  char32_t codePoint;
  std::uint16_t primary;
  std::uint8_t secondary;
  std::uint8_t tertiary;
};

// Sorted by code point.
inline constexpr std::array<Weights, ${entries.length}> kTable{{
${lines.join('\n')}
}};

// Primaries above this one belong to characters outside the table.
inline constexpr std::uint16_t kLastPrimary = ${maxPrimary};

// Characters the collator skips altogether.
inline constexpr std::array<char32_t, ${ignorable.length}> kIgnorable{${ignorable.map((c) => `0x${c.toString(16).toUpperCase()}`).join(', ')}};

}  // namespace velort::engine::russian_order
`);
