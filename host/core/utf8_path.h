// std::filesystem paths from UTF-8 text and back, the same on every system. A std::string given to
// std::filesystem directly is read in the ANSI code page on Windows, which garbles every Cyrillic name.
// (Commands go through os/files.h, which also never throws on a malformed name.)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velort {

inline std::filesystem::path utf8_path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string path_utf8(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return {s.begin(), s.end()};
}

inline std::string generic_path_utf8(const std::filesystem::path& path) {
  const std::u8string s = path.generic_u8string();
  return {s.begin(), s.end()};
}

}  // namespace velort
