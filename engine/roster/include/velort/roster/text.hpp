// UTF-8 text as the roster's rules need it: trimming, upper and lower case for Latin and Cyrillic letters.
// Anything else passes through byte for byte. Names are ordered by velort/engine/russian_order.hpp.
#pragma once

#include <string>
#include <string_view>

#include "velort/engine/utf8.hpp"

namespace velort::roster {

std::string_view trim(std::string_view s);
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
bool contains(std::string_view haystack, std::string_view needle);
bool startsWith(std::string_view s, std::string_view prefix);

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
