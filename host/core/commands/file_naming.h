// File naming rules for documents saved into the user's download folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host_platform.h"

namespace velort {

// Replaces each of  " * / : < > ? \ |  (and NUL, which no file name can hold) with "_"; every other
// character, control characters included, stays.
std::string sanitize_file_name(std::string_view name);

// Windows also refuses the device names CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, whatever the case
// and with any extension, and drops a trailing dot or blank from a name. Such a name gets the same
// "_": after the device name ("con.txt" -> "con_.txt") and in place of each trailing dot or blank
// ("Итог." -> "Итог_"), so the file is written under the name that is answered.
std::string windows_safe_name(std::string_view sanitized);

// Stem and extension for numbered names: "report.xlsx" -> ("report", "xlsx"); "notes" -> ("notes",
// "bin"); ".profile" -> (".profile", "bin"); "", "." and ".." -> ("file", "bin"); "a." -> ("a", "").
struct NameParts {
  std::string stem;
  std::string extension;
};
NameParts split_for_numbering(std::string_view sanitized);

// "<stem> (<n>).<extension>"
std::string numbered_name(const NameParts& parts, std::uint64_t n);

// What a file system counts in its limit on a name: bytes of UTF-8 (Linux), UTF-16 units (Windows,
// where a character beyond U+FFFF takes two).
enum class NameUnit { Utf8Bytes, Utf16Units };

// The longest start of `text` that has at most `max` units and ends on a whole UTF-8 character.
std::string_view utf8_prefix(std::string_view text, std::size_t max, NameUnit unit = NameUnit::Utf8Bytes);

// `name` cut to `max` units (the file system's limit on one name): the part before the last dot is
// shortened, never through a character, so the extension survives; an extension longer than half the
// limit is itself cut to that half.
std::string fit_name(std::string_view name, std::size_t max, NameUnit unit = NameUnit::Utf8Bytes);

// numbered_name(parts, n), shortened the same way: the stem gives way, " (<n>).<extension>" stays.
std::string fit_numbered_name(const NameParts& parts, std::uint64_t n, std::size_t max,
                              NameUnit unit = NameUnit::Utf8Bytes);

// The folder documents are saved in: the desktop's download folder, else <home>/Downloads (on Windows
// the home folder is %USERPROFILE%); without a home folder, the working directory itself.
std::string download_folder(const UserFolders& folders);

struct SaveOutcome {
  bool ok = false;
  std::string path;   // the file written, when ok (UTF-8, with the system's separators)
  std::string error;  // the system's description of the failure, when not
};

// Writes `bytes` into `folder` (UTF-8; created if missing) under the sanitised name (on Windows also
// made safe there), or under the first free numbered name when that one is taken; both are shortened
// to the folder's limit on a name (on Windows also to what the limit on a path leaves). An
// existing file is never replaced: the file is created exclusively, and numbering goes on past any
// count of taken names.
SaveOutcome save_new_file(const std::string& folder, std::string_view file_name, std::span<const std::uint8_t> bytes);

}  // namespace velort
