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

  const std::string name = sanitize_file_name(file_name);
  const NameParts parts = split_for_numbering(name);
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
    candidate = dir / numbered_name(parts, n);
    if (taken(candidate)) continue;
    const int err = write_exclusive(candidate, bytes);
    if (err == 0) return {true, candidate.string(), {}};
    if (err != EEXIST) return {false, {}, describe(err)};
  }
}

}  // namespace velort
