/*
 * Handles UTF-8 text for the roster: trimming, case mapping and Russian collation. Case mapping
 * and ordering work on decoded code points, while trim, contains and startsWith work on bytes.
 * compareRussian and russianSortKey implement the same three-level order, letters, then case, then
 * raw bytes, so a change to one must be made in the other.
 */
#include "velort/roster/text.hpp"

#include <vector>

namespace velort::roster {

namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char32_t upperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= U'а' && c <= U'я') return c - 32;
  // This block lies 80 from its capitals, not 32 as the main alphabet does.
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
  out.reserve(s.size());
  forEachCodePoint(s, [&](char32_t c) {
    appendUtf8(out, map(c));
    return true;
  });
  return out;
}

// Primary weight of a lower-cased code point: separators, digits, Cyrillic (Ё right after Е), Latin, the rest.
unsigned primaryWeight(char32_t c) {
  // The bands must not overlap, and 0 stays free as the separator in russianSortKey. Cyrillic
  // letters step by 2 to leave a slot for ё: е is 310, ё 311, ж 312.
  if (c == U' ' || c == U'\t') return 1;
  if (c < 0x80 && !(c >= U'0' && c <= U'9') && !(c >= U'a' && c <= U'z')) return 2 + c;  // punctuation
  if (c >= U'0' && c <= U'9') return 200 + (c - U'0');
  if (c >= U'а' && c <= U'е') return 300 + 2 * (c - U'а');
  if (c == U'ё') return 300 + 2 * (U'е' - U'а') + 1;
  if (c >= U'ж' && c <= U'я') return 300 + 2 * (c - U'а');
  if (c >= U'a' && c <= U'z') return 400 + (c - U'a');
  return 1000 + static_cast<unsigned>(c);
}

std::vector<char32_t> codePoints(std::string_view s) {
  std::vector<char32_t> out;
  forEachCodePoint(s, [&](char32_t c) {
    out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace

// Returns a view into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // A no-break space (common in spreadsheets) is a blank too.
  while (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC2 && static_cast<unsigned char>(s[1]) == 0xA0) {
    // Plain blanks may sit behind a no-break space, so they are stripped again after each one.
    s.remove_prefix(2);
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  }
  while (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0xC2 &&
         static_cast<unsigned char>(s.back()) == 0xA0) {
    s.remove_suffix(2);
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  }
  return s;
}

std::string toUpper(std::string_view s) { return mapped(s, upperOf); }
std::string toLower(std::string_view s) { return mapped(s, lowerOf); }

bool contains(std::string_view haystack, std::string_view needle) { return haystack.find(needle) != std::string_view::npos; }
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Flattens the levels of compareRussian into one vector, for comparing element by element. The 0
// after the weights is below any weight, so a prefix sorts before the longer text. Worth building
// once per string when many are compared.
std::vector<unsigned> russianSortKey(std::string_view s) {
  const auto cps = codePoints(s);
  std::vector<unsigned> key;
  key.reserve(cps.size() * 2 + s.size() + 2);
  for (char32_t c : cps) key.push_back(primaryWeight(lowerOf(c)));
  key.push_back(0);
  for (char32_t c : cps) key.push_back(lowerOf(c) == c ? 1 : 2);
  key.push_back(0);
  for (unsigned char b : s) key.push_back(b);
  return key;
}

int compareRussian(std::string_view a, std::string_view b) {
  const auto ca = codePoints(a), cb = codePoints(b);
  const std::size_t n = std::min(ca.size(), cb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned wa = primaryWeight(lowerOf(ca[i])), wb = primaryWeight(lowerOf(cb[i]));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // Length is settled before case, so "АН" comes before "анна" although it is in capitals.
  if (ca.size() != cb.size()) return ca.size() < cb.size() ? -1 : 1;
  // Same letters: lower case first, as the page's collator orders them.
  for (std::size_t i = 0; i < n; ++i) {
    const bool la = lowerOf(ca[i]) == ca[i], lb = lowerOf(cb[i]) == cb[i];
    if (la != lb) return la ? -1 : 1;
  }
  // Reached by texts equal in weights and case pattern, such as a space against a tab; 0 is
  // returned only for identical bytes.
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace velort::roster
