#include "file_naming.h"

#include <array>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "os/files.h"

namespace velort {
namespace fs = std::filesystem;

std::string sanitize_file_name(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    switch (c) {
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
      case '\0': c = '_'; break;
      default: break;
    }
  }
  return out;
}

namespace {

bool is_device_name(std::string_view base) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::string b;
  for (char c : base) b += upper(c);
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view d : kPlain) {
    if (b == d) return true;
  }
  return b.size() == 4 && (b.starts_with("COM") || b.starts_with("LPT")) && b[3] >= '1' && b[3] <= '9';
}

}  // namespace

std::string windows_safe_name(std::string_view sanitized) {
  std::string out(sanitized);
  // "", "." and ".." name the folder itself; the caller numbers them from "file".
  if (out.empty() || out == "." || out == "..") return out;
  for (std::size_t i = out.size(); i > 0 && (out[i - 1] == '.' || out[i - 1] == ' '); --i) out[i - 1] = '_';
  // The device name is what stands before the first dot, trailing blanks not counted.
  std::size_t end = std::min(out.find('.'), out.size());
  while (end > 0 && out[end - 1] == ' ') --end;
  if (is_device_name(std::string_view(out).substr(0, end))) out.insert(end, "_");
  return out;
}

NameParts split_for_numbering(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {"file", "bin"};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), "bin"};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

std::string numbered_name(const NameParts& parts, std::uint64_t n) {
  return parts.stem + " (" + std::to_string(n) + ")." + parts.extension;
}

namespace {

// Bytes of the UTF-8 character that starts at `at`; a stray byte stands alone (the system reads it as
// one replacement character).
std::size_t char_bytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(len, text.size() - at);
}

}  // namespace

std::string_view utf8_prefix(std::string_view text, std::size_t max, NameUnit unit) {
  if (unit == NameUnit::Utf16Units) {
    std::size_t units = 0, end = 0;
    while (end < text.size()) {
      const std::size_t len = char_bytes(text, end);
      const std::size_t cost = len == 4 ? 2 : 1;  // beyond U+FFFF: a surrogate pair
      if (units + cost > max) break;
      units += cost;
      end += len;
    }
    return text.substr(0, end);
  }
  if (text.size() <= max) return text;
  std::size_t end = max;
  // Back off continuation bytes (10xxxxxx) to the lead byte of the character that would be cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

std::size_t length(std::string_view text, NameUnit unit) {
  if (unit == NameUnit::Utf8Bytes) return text.size();
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); i += char_bytes(text, i)) units += char_bytes(text, i) == 4 ? 2 : 1;
  return units;
}

// "<stem><number><extension>" within `max` units, where only the stem and an oversized extension give way.
std::string fit(std::string_view stem, std::string_view number, std::string_view extension, std::size_t max,
                NameUnit unit) {
  extension = utf8_prefix(extension, max / 2, unit);
  const std::size_t fixed = length(number, unit) + length(extension, unit);
  std::string out(utf8_prefix(stem, max > fixed ? max - fixed : 0, unit));
  out.append(number).append(extension);
  return out;
}

}  // namespace

std::string fit_name(std::string_view name, std::size_t max, NameUnit unit) {
  if (length(name, unit) <= max) return std::string(name);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return fit(name, {}, {}, max, unit);
  return fit(name.substr(0, dot), {}, name.substr(dot), max, unit);
}

std::string fit_numbered_name(const NameParts& parts, std::uint64_t n, std::size_t max, NameUnit unit) {
  return fit(parts.stem, " (" + std::to_string(n) + ")", "." + parts.extension, max, unit);
}

std::string download_folder(const UserFolders& folders) {
  if (!folders.home) return folders.current_dir;
  if (folders.download_dir && !folders.download_dir->empty()) return *folders.download_dir;
  return os::path_to_utf8(os::path_from_utf8(*folders.home) / "Downloads");
}

SaveOutcome save_new_file(const std::string& folder, std::string_view file_name, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::path dir = folder.empty() ? fs::current_path(ec) : os::path_from_utf8(folder);
  if (dir.is_relative()) dir = fs::absolute(dir, ec);
  fs::create_directories(dir, ec);  // a failure shows up as the write's error below

  const os::NameRoom room = os::name_room(dir);
  const NameUnit unit = room.utf16 ? NameUnit::Utf16Units : NameUnit::Utf8Bytes;
#ifdef _WIN32
  const std::string sanitized = windows_safe_name(sanitize_file_name(file_name));
  // A name cut to fit may end in a dot or a blank again.
  auto finish = [](std::string name) { return windows_safe_name(name); };
#else
  const std::string sanitized = sanitize_file_name(file_name);
  auto finish = [](std::string name) { return name; };
#endif
  const std::string name = finish(fit_name(sanitized, room.max, unit));
  const NameParts parts = split_for_numbering(sanitized);

  // One name tried: nullopt when it is taken (also by someone who got there first) and the next must be.
  auto attempt = [&](const std::string& candidate_name) -> std::optional<SaveOutcome> {
    const fs::path candidate = dir / os::path_from_utf8(candidate_name);
    if (os::name_taken(candidate)) return std::nullopt;
    const os::NewFileResult written = os::write_new_file(candidate, bytes);
    if (written.result == os::NewFile::Written) return SaveOutcome{true, os::path_to_utf8(candidate), {}};
    if (written.result == os::NewFile::Failed) return SaveOutcome{false, {}, os::error_text(written.error)};
    return std::nullopt;
  };
  // The bare name points at the folder itself when it is empty, "." or "..".
  if (!name.empty() && name != "." && name != "..") {
    if (auto done = attempt(name)) return *done;
  }
  for (std::uint64_t n = 1;; ++n) {
    if (auto done = attempt(finish(fit_numbered_name(parts, n, room.max, unit)))) return *done;
  }
}

}  // namespace velort
