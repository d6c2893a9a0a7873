#include "file_naming.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace velort {
namespace fs = std::filesystem;

std::string sanitize_file_name(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    switch (c) {
      case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|': case '\0':
        c = '_';
        break;
      default:
        break;
    }
  }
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

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  // Back off continuation bytes (10xxxxxx) to the lead byte of the character that would be cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

// "<stem><number><extension>" within max_bytes, where only the stem and an oversized extension give way.
std::string fit(std::string_view stem, std::string_view number, std::string_view extension, std::size_t max_bytes) {
  extension = utf8_prefix(extension, max_bytes / 2);
  const std::size_t fixed = number.size() + extension.size();
  std::string out(utf8_prefix(stem, max_bytes > fixed ? max_bytes - fixed : 0));
  out.append(number).append(extension);
  return out;
}

}  // namespace

std::string fit_name(std::string_view name, std::size_t max_bytes) {
  if (name.size() <= max_bytes) return std::string(name);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return fit(name, {}, {}, max_bytes);
  return fit(name.substr(0, dot), {}, name.substr(dot), max_bytes);
}

std::string fit_numbered_name(const NameParts& parts, std::uint64_t n, std::size_t max_bytes) {
  return fit(parts.stem, " (" + std::to_string(n) + ")", "." + parts.extension, max_bytes);
}

std::string download_folder(const UserFolders& folders) {
  if (!folders.home) return folders.current_dir;
  if (folders.download_dir && !folders.download_dir->empty()) return *folders.download_dir;
  return (fs::path(*folders.home) / "Downloads").string();
}

namespace {

bool taken(const fs::path& p) {
  struct stat st;
  // lstat: a dangling link also occupies the name. Other failures (a name too long, no access) are
  // left to the write, which reports them.
  return ::lstat(p.c_str(), &st) == 0;
}

std::string describe(int err) { return std::system_category().message(err); }

// The longest file name, in bytes, that the file system holding `dir` accepts.
std::size_t name_limit(const fs::path& dir) {
  const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// Creates `path` exclusively and writes all bytes. Returns 0 or the errno of the failure; EEXIST
// means someone else holds the name and another one must be tried.
int write_exclusive(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int err = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  // A file this call created but could not fill is not a document; leaving it would pass a truncated
  // copy off as the real one.
  if (err != 0) ::unlink(path.c_str());
  return err;
}

}  // namespace

SaveOutcome save_new_file(const std::string& folder, std::string_view file_name, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::path dir = folder.empty() ? fs::current_path(ec) : fs::path(folder);
  if (dir.is_relative()) dir = fs::absolute(dir, ec);
  fs::create_directories(dir, ec);  // a failure shows up as the write's error below

  const std::size_t limit = name_limit(dir);
  const std::string sanitized = sanitize_file_name(file_name);
  const std::string name = fit_name(sanitized, limit);
  const NameParts parts = split_for_numbering(sanitized);
  fs::path candidate = dir / name;
  bool plain = true;
  for (std::uint64_t n = 1;; ++n) {
    if (plain) {
      plain = false;
      // The bare name points at the folder itself when it is empty, "." or "..".
      if (!name.empty() && name != "." && name != ".." && !taken(candidate)) {
        const int err = write_exclusive(candidate, bytes);
        if (err == 0) return {true, candidate.string(), {}};
        if (err != EEXIST) return {false, {}, describe(err)};
      }
    }
    candidate = dir / fit_numbered_name(parts, n, limit);
    if (taken(candidate)) continue;
    const int err = write_exclusive(candidate, bytes);
    if (err == 0) return {true, candidate.string(), {}};
    if (err != EEXIST) return {false, {}, describe(err)};
  }
}

}  // namespace velort
