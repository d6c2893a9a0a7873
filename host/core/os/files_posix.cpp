#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "os/files.h"

namespace velort::os {

std::filesystem::path path_from_utf8(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string path_to_utf8(const std::filesystem::path& path) { return path.string(); }

std::string error_text(ErrorCode code) { return std::system_category().message(static_cast<int>(code)); }

bool name_taken(const std::filesystem::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;  // lstat: a dangling link also occupies the name
}

NameRoom name_room(const std::filesystem::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return {limit > 0 ? static_cast<std::size_t>(limit) : 255, false};
}

NewFileResult write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return {errno == EEXIST ? NewFile::NameTaken : NewFile::Failed, static_cast<ErrorCode>(errno)};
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
  if (err == 0) return {NewFile::Written};
  ::unlink(path.c_str());
  return {NewFile::Failed, static_cast<ErrorCode>(err)};
}

}  // namespace velort::os
