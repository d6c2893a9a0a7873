/*
 * Checks the decoder in both directions: each byte value survives the trip through UTF-8, and
 * characters above U+00FF or malformed sequences are refused.
 */
#include "byte_string.h"

#include <gtest/gtest.h>

#include <string>

namespace velort {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BytesFromCharCodes, EveryByteValueComesBack) {
  Bytes all(256);
  std::string utf8;
  for (int b = 0; b < 256; ++b) {
    all[b] = static_cast<std::uint8_t>(b);
    if (b < 0x80) {
      utf8 += static_cast<char>(b);
    } else {
      // For b = 0xE9 this gives 0xC0 | 3 = C3, and the next line gives 0x80 | 0x29 = A9.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  EXPECT_EQ(bytes_from_char_codes(utf8), all);
  EXPECT_EQ(bytes_from_char_codes(""), Bytes{});
}

TEST(BytesFromCharCodes, RefusesCharactersAboveOneByteAndBrokenText) {
  // The last four are malformed: a lead byte at the end, a lead without continuation, a bare
  // continuation, and an overlong U+007F.
  for (const char* text : {"\xC4\x80",          // U+0100
                           "\xD0\x96",          // Cyrillic Zhe
                           "\xE2\x82\xAC",      // euro sign
                           "\xF0\x9F\x98\x80",  // emoji
                           "a\xC3", "\xC3(", "\x80", "\xC1\xBF"}) {
    EXPECT_FALSE(bytes_from_char_codes(text)) << text;
  }
}

}  // namespace
}  // namespace velort
