// Base64 (RFC 4648, standard alphabet, "=" padding) for file contents the page sends as text: a third
// larger than the bytes, where a JSON array of numbers costs four times and one parsed node per byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velort {

// The bytes, or nullopt when `text` is not canonical base64 (a wrong character, length or padding).
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace velort
