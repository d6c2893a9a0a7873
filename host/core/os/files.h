// The few file-system calls that saving a document needs, over the operating system's own interface.
// Paths are UTF-8 everywhere in the program; on Windows they become UTF-16 only at the system call
// (std::filesystem's narrow strings there are the ANSI code page, which garbles Cyrillic names).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velort::os {

// errno on POSIX systems, GetLastError() on Windows.
using ErrorCode = unsigned long;

std::filesystem::path path_from_utf8(std::string_view utf8);
// The path as UTF-8, with the system's separators ("\" on Windows).
std::string path_to_utf8(const std::filesystem::path& path);

// The system's own description of an error, as UTF-8 (on Windows in Russian where the system has it).
std::string error_text(ErrorCode code);

// Something (file, folder, link, even a dangling one) is at `path`. A failure to tell is "not taken":
// the write that follows reports it.
bool name_taken(const std::filesystem::path& path);

// How long a new name in `folder` may be: the file system's limit on one name, and on Windows also
// what is left of the limit on a whole path. Counted in bytes of UTF-8, or in UTF-16 units on Windows.
struct NameRoom {
  std::size_t max;
  bool utf16;
};
NameRoom name_room(const std::filesystem::path& folder);

// Creates `path` exclusively (never replacing anything, never following a link) and writes all bytes.
// A file created but not filled is removed again: a truncated copy must not pass for the document.
enum class NewFile { Written, NameTaken, Failed };
struct NewFileResult {
  NewFile result;
  ErrorCode error = 0;  // when Failed
};
NewFileResult write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Appends all bytes to the existing file at `path` (never following a link). 0, or the system's error.
ErrorCode append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Moves `from` onto `to`, replacing the file there. 0, or the system's error.
ErrorCode replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file at `path` if it is there.
void remove_file(const std::filesystem::path& path);

}  // namespace velort::os
