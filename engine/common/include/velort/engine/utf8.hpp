// UTF-8 decoding and encoding shared by the engines' text rules, JSON reader and JSON writer. Only well-formed
// UTF-8 decodes (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence);
// the reader refuses anything else, the text rules and the writer read a malformed byte as U+FFFD and skip it
// alone, so no input can stall or overrun a loop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velort::engine {

inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The code point of the well-formed sequence that starts at `i`, advancing `i` past it; kNotUtf8 (and `i`
// unchanged) when the bytes there are not one.
inline char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The length and the range of the second byte, which rules out overlongs, surrogates and > U+10FFFF.
  int len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return kNotUtf8;
  }
  if (s.size() - i < static_cast<std::size_t>(len)) return kNotUtf8;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return kNotUtf8;
  char32_t cp = char32_t(b0 & (0x7F >> len)) << 6 | char32_t(b1 & 0x3F);
  for (int k = 2; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return kNotUtf8;
    cp = cp << 6 | char32_t(b & 0x3F);
  }
  i += len;
  return cp;
}

// Decodes the code point that starts at `i` and advances `i` past it; a malformed byte reads as U+FFFD.
inline char32_t decodeAt(std::string_view s, std::size_t& i) {
  const char32_t cp = decodeUtf8(s, i);
  if (cp != kNotUtf8) return cp;
  ++i;
  return 0xFFFD;
}

inline void appendUtf8(std::string& out, char32_t cp) {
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

}  // namespace velort::engine
