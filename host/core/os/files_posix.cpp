/*
 * Carries out the file operations with POSIX system calls, handing over paths as the byte strings
 * they already are. Creating and appending differ in how they open the file; both then pass the
 * descriptor to one helper that writes everything and closes it. Failures travel as errno values,
 * which error_text can turn into words.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  // pathconf gives -1 both on failure and when there is no limit; 255 bytes is used then.
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return {limit > 0 ? static_cast<std::size_t>(limit) : 255, false};
}

namespace {

// Writes all bytes to an open descriptor and closes it: 0, or the first error.
int write_all_and_close(int fd, std::span<const std::uint8_t> bytes) {
  int err = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so each round resumes at `done`.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal came before any byte was written, so the same piece is tried again.
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some write errors surface only at close. An earlier error is kept, since it is the first
  // cause.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

NewFileResult write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return {errno == EEXIST ? NewFile::NameTaken : NewFile::Failed, static_cast<ErrorCode>(errno)};
  const int err = write_all_and_close(fd, bytes);
  // O_EXCL made sure this call created the file, so the removal below is not aimed at one that was
  // there before.
  if (err == 0) return {NewFile::Written};
  ::unlink(path.c_str());
  return {NewFile::Failed, static_cast<ErrorCode>(err)};
}

ErrorCode append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // Without O_CREAT a missing file is an error rather than a new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return static_cast<ErrorCode>(errno);
  return static_cast<ErrorCode>(write_all_and_close(fd, bytes));
}

// rename works only within one file system; across two it fails with EXDEV.
ErrorCode replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : static_cast<ErrorCode>(errno);
}

void remove_file(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace velort::os
