// The one order of names in every engine: Intl.Collator('ru')'s, as the pages sort. Names compare on their
// letters first (case and ё/е aside; blanks and punctuation before digits, digits before letters, Cyrillic
// before Latin), then on diacritics (е before ё), then on case (lower before upper). The weights of the
// characters names are written with come from the collator itself (russian_order_table.hpp); a character
// outside that table sorts after every letter, by code point.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "velort/engine/russian_order_table.hpp"
#include "velort/engine/utf8.hpp"

namespace velort::engine {

namespace russian_order {

// Where each code point below U+0460 (ASCII, Latin-1, the Cyrillic block) stands in kTable, plus one; 0 for
// none. Names are written almost only with these, so most look-ups skip the search.
inline constexpr char32_t kDirectEnd = 0x460;
inline constexpr auto kDirect = [] {
  std::array<std::uint16_t, kDirectEnd> index{};
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].codePoint < kDirectEnd) index[kTable[i].codePoint] = static_cast<std::uint16_t>(i + 1);
  return index;
}();

inline Weights weightsOf(char32_t c) {
  if (c < kDirectEnd) return kDirect[c] != 0 ? kTable[kDirect[c] - 1] : Weights{c, 0, 0, 0};
  const auto it =
      std::lower_bound(kTable.begin(), kTable.end(), c, [](const Weights& w, char32_t cp) { return w.codePoint < cp; });
  if (it != kTable.end() && it->codePoint == c) return *it;
  return {c, 0, 0, 0};  // primary 0: outside the table, placed by code point below
}

inline bool ignorable(char32_t c) { return std::find(kIgnorable.begin(), kIgnorable.end(), c) != kIgnorable.end(); }

}  // namespace russian_order

// A byte string whose order (std::string's <, byte by byte) is the names' order: every primary, then every
// secondary, then every tertiary, each level closed by a zero byte. Compute it once per name to sort many.
inline std::string russianSortKey(std::string_view name) {
  std::string primaries;
  primaries.reserve(name.size() * 3 + 1);
  std::string secondaries, tertiaries;
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = decodeAt(name, i);
    if (russian_order::ignorable(c)) continue;
    const auto w = russian_order::weightsOf(c);
    // Three bytes, the first never zero, so a shorter name's level end sorts before a longer name's letter.
    const std::uint32_t p = 0x10000u + (w.primary != 0 ? w.primary : russian_order::kLastPrimary + 1u + c);
    primaries += static_cast<char>(p >> 16);
    primaries += static_cast<char>((p >> 8) & 0xFF);
    primaries += static_cast<char>(p & 0xFF);
    secondaries += static_cast<char>(w.secondary + 1);
    tertiaries += static_cast<char>(w.tertiary + 1);
  }
  primaries += '\0';
  primaries += secondaries;
  primaries += '\0';
  primaries += tertiaries;
  return primaries;
}

// Negative, zero or positive as `a` sorts before, with or after `b`. Names equal here (they differ only in
// characters the collator ignores) keep their places in a stable sort, as on the pages.
inline int compareRussian(std::string_view a, std::string_view b) {
  const int c = russianSortKey(a).compare(russianSortKey(b));
  return (c > 0) - (c < 0);
}

}  // namespace velort::engine
