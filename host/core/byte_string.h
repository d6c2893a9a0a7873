// File contents that cross the webview's message channel as a string of one character per byte
// (U+0000..U+00FF), which the engine keeps and sends at one byte a character. The channel hands the
// string over as UTF-8, where U+0080..U+00FF take two bytes each.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velort {

// The bytes of such a string given as UTF-8, or nullopt when it holds a character above U+00FF or is
// not well-formed UTF-8.
std::optional<std::vector<std::uint8_t>> bytes_from_char_codes(std::string_view utf8);

}  // namespace velort
