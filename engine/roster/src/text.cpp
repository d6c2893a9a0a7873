/*
 * Trims, changes case and searches UTF-8 text. Case is mapped per code point, for Latin and
 * Cyrillic letters, while contains and startsWith compare bytes, so callers fold case first if it
 * should not matter. trim copies nothing: its result points into the argument and must not outlive
 * it.
 */
#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Letters outside these ranges stay as they are. ё lies apart from а..я and has its own distance:
// 0x451 - 80 is 0x401, Ё.
char32_t upperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= U'а' && c <= U'я') return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ, ё among them
  return c;
}

char32_t lowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= U'А' && c <= U'Я') return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

template <typename Map>
std::string mapped(std::string_view s, Map&& map) {
  std::string out;
  // The mapped letters keep their length in UTF-8, so the input size is enough.
  out.reserve(s.size());
  forEachCodePoint(s, [&](char32_t c) {
    appendUtf8(out, map(c));
    return true;
  });
  return out;
}

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // A no-break space (common in spreadsheets) is a blank too.
  while (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC2 && static_cast<unsigned char>(s[1]) == 0xA0) {
    s.remove_prefix(2);
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  }
  // Both bytes are tested because 0xA0 alone may end a letter: "Р" is D0 A0.
  while (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0xC2 &&
         static_cast<unsigned char>(s.back()) == 0xA0) {
    s.remove_suffix(2);
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  }
  return s;
}

std::string toUpper(std::string_view s) { return mapped(s, upperOf); }
std::string toLower(std::string_view s) { return mapped(s, lowerOf); }

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace velort::roster
