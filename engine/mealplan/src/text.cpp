#include "velort/mealplan/text.hpp"

#include <string>

namespace velort::mealplan {

namespace {

// Decodes one UTF-8 sequence at `i` (advancing it); a malformed byte comes back as itself.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
    i += 2;
    return cp;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                  (static_cast<unsigned char>(s[i + 2]) & 0x3F);
    i += 3;
    return cp;
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                  ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3F);
    i += 4;
    return cp;
  }
  ++i;
  return 0xFFFD;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t fold(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 32;
  if (cp >= U'А' && cp <= U'Я') return cp + 32;
  if (cp == U'Ё' || cp == U'ё') return U'е';
  if (cp >= U'Ѐ' && cp <= U'Џ') return cp + 80;  // other capitals of the Cyrillic block (Є, І, Ї, Ў, ...)
  return cp;
}

bool isSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U'\f' || cp == U'\v' || cp == 0xA0 ||
         cp == 0x2007 || cp == 0x202F || cp == 0xFEFF;
}

bool isQuote(char32_t cp) {
  return cp == U'\'' || cp == U'"' || cp == U'«' || cp == U'»' || cp == U'“' || cp == U'”' || cp == U'„' ||
         cp == U'’';
}

bool isMatchingPunctuation(char32_t cp) { return cp == U',' || cp == U'.' || cp == U'-' || cp == U'(' || cp == U')'; }

std::string normalized(std::string_view name, bool matching) {
  std::string out;
  out.reserve(name.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < name.size();) {
    const char32_t cp = fold(nextCodePoint(name, i));
    if (isQuote(cp) || (matching && isMatchingPunctuation(cp))) continue;
    if (isSpace(cp)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    append(out, cp);
  }
  return out;
}

}  // namespace

std::string foldName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) append(out, fold(nextCodePoint(text, i)));
  return out;
}

std::string normalizeProductName(std::string_view name) { return normalized(name, false); }

std::string normalizeForMatching(std::string_view name) { return normalized(name, true); }

}  // namespace velort::mealplan
