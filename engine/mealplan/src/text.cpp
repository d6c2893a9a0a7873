/*
 * Turns product names into comparable keys: text is decoded one code point at a time, folded to
 * lower case and encoded back as UTF-8. foldName stops there, while the two normalising functions
 * share one routine that also drops quotes and tidies spaces. The matching form removes some
 * punctuation as well, so its keys are the looser of the two.
 */
#include "velort/mealplan/text.hpp"

#include <string>

#include "velort/engine/utf8.hpp"

namespace velort::mealplan {

namespace {

char32_t fold(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 32;
  if (cp >= U'А' && cp <= U'Я') return cp + 32;
  // Must come before the +80 range, which also covers Ё and would give ё instead of е.
  if (cp == U'Ё' || cp == U'ё') return U'е';
  if (cp >= U'Ѐ' && cp <= U'Џ') return cp + 80;  // other capitals of the Cyrillic block (Є, І, Ї, Ў, ...)
  return cp;
}

bool isSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U'\f' || cp == U'\v' || cp == 0xA0 ||
         cp == 0x2007 || cp == 0x202F || cp == 0xFEFF;
}

bool isQuote(char32_t cp) {
  return cp == U'\'' || cp == U'"' || cp == U'«' || cp == U'»' || cp == U'“' || cp == U'”' || cp == U'„' || cp == U'’';
}

bool isMatchingPunctuation(char32_t cp) { return cp == U',' || cp == U'.' || cp == U'-' || cp == U'(' || cp == U')'; }

std::string normalized(std::string_view name, bool matching) {
  std::string out;
  out.reserve(name.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < name.size();) {
    const char32_t cp = fold(engine::decodeAt(name, i));
    if (isQuote(cp) || (matching && isMatchingPunctuation(cp))) continue;
    if (isSpace(cp)) {
      // The space is written once a kept character follows, so runs shrink to one and both ends
      // stay bare.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    engine::appendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::string foldName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) engine::appendUtf8(out, fold(engine::decodeAt(text, i)));
  return out;
}

std::string normalizeProductName(std::string_view name) { return normalized(name, false); }

std::string normalizeForMatching(std::string_view name) { return normalized(name, true); }

}  // namespace velort::mealplan
