// UTF-8 text as the roster's rules need it: trimming, upper and lower case for Latin and Cyrillic letters,
// and a Russian collation order for names. Anything else passes through byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

char32_t decodeAt(std::string_view s, std::size_t& i);
void appendUtf8(std::string& out, char32_t cp);

template <typename Visit>
void forEachCodePoint(std::string_view s, Visit&& visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (!visit(decodeAt(s, i))) return;
  }
}

}  // namespace velort::roster
