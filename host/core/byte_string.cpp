#include "byte_string.h"

namespace velort {

std::optional<std::vector<std::uint8_t>> bytes_from_char_codes(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      continue;
    }
    // U+0080..U+00FF are C2 80..C3 BF; every other lead byte is a character out of range (or broken).
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 == utf8.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(utf8[++i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(((lead & 0x03) << 6) | (next & 0x3F)));
  }
  return out;
}

}  // namespace velort
