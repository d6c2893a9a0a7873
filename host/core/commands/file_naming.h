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

// Stem and extension for numbered names: "report.xlsx" -> ("report", "xlsx"); "notes" -> ("notes",
// "bin"); ".profile" -> (".profile", "bin"); "", "." and ".." -> ("file", "bin"); "a." -> ("a", "").
struct NameParts {
  std::string stem;
  std::string extension;
};
NameParts split_for_numbering(std::string_view sanitized);

// "<stem> (<n>).<extension>"
std::string numbered_name(const NameParts& parts, std::uint64_t n);

// The folder documents are saved in: the desktop's download folder, else $HOME/Downloads; without a
// home folder, the working directory itself.
std::string download_folder(const UserFolders& folders);

struct SaveOutcome {
  bool ok = false;
  std::string path;   // the file written, when ok
  std::string error;  // the system's description of the failure, when not
};

// Writes `bytes` into `folder` (created if missing) under the sanitised name, or under the first free
// numbered name when that one is taken. An existing file is never replaced: the file is created
// exclusively, and numbering goes on past any count of taken names.
SaveOutcome save_new_file(const std::string& folder, std::string_view file_name, std::span<const std::uint8_t> bytes);

}  // namespace velort
