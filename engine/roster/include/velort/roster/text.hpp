// UTF-8 text as the roster's rules need it: trimming, upper and lower case for Latin and Cyrillic letters,
// and a Russian collation order for names. Anything else passes through byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "velort/engine/utf8.hpp"

namespace velort::roster {

std::string_view trim(std::string_view s);
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
bool contains(std::string_view haystack, std::string_view needle);
bool startsWith(std::string_view s, std::string_view prefix);

// Compares two names the way a Russian reader orders them: case-insensitive first, Cyrillic alphabetical with
// Ё after Е, digits and punctuation before letters, Cyrillic before Latin; ties broken by case, then bytes.
int compareRussian(std::string_view a, std::string_view b);
// A key whose lexicographic order is compareRussian's, for sorting many names.
std::vector<unsigned> russianSortKey(std::string_view s);

// Each code point of `s`, or U+FFFD for a malformed byte. Returns false from `visit` to stop.
template <typename Visit>
void forEachCodePoint(std::string_view s, Visit&& visit);

using engine::appendUtf8;
using engine::decodeAt;

template <typename Visit>
void forEachCodePoint(std::string_view s, Visit&& visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (!visit(decodeAt(s, i))) return;
  }
}

}  // namespace velort::roster
