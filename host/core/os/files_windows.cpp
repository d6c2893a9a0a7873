#include <windows.h>

#include <algorithm>
#include <string>

#include "os/files.h"
#include "os/wide.h"

namespace velort::os {

std::filesystem::path path_from_utf8(std::string_view utf8) { return std::filesystem::path(to_wide(utf8)); }

std::string path_to_utf8(const std::filesystem::path& path) { return from_wide(path.lexically_normal().native()); }

std::string error_text(ErrorCode code) {
  auto format = [code](DWORD language, wchar_t** text) {
    return ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                            nullptr, code, language, reinterpret_cast<wchar_t*>(text), 0, nullptr);
  };
  wchar_t* text = nullptr;
  // Russian where the system carries it, else the user's own language.
  DWORD n = format(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), &text);
  if (n == 0) n = format(0, &text);
  if (n == 0) return "код ошибки " + std::to_string(code);
  std::wstring message(text, n);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
    message.pop_back();
  return from_wide(message);
}

bool name_taken(const std::filesystem::path& path) {
  // The attributes of the name itself: a link, even one that points nowhere, is reported as present.
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Paths longer than MAX_PATH work only when the program's manifest declares itself long-path aware
// and the system has long paths switched on; the system tells through ntdll (Windows 10 1607 on).
bool long_paths_enabled() {
  using Query = BOOLEAN(WINAPI*)();
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  auto query = ntdll
                   ? reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlAreLongPathsEnabled")))
                   : nullptr;
  return query && query();
}

std::size_t component_limit(const std::filesystem::path& folder) {
  wchar_t root[MAX_PATH + 1];
  DWORD max_component = 0;
  if (::GetVolumePathNameW(folder.c_str(), root, MAX_PATH + 1) &&
      ::GetVolumeInformationW(root, nullptr, 0, nullptr, &max_component, nullptr, nullptr, 0) && max_component > 0) {
    return max_component;
  }
  return 255;
}

}  // namespace

NameRoom name_room(const std::filesystem::path& folder) {
  const std::size_t component = component_limit(folder);
  // A whole path: MAX_PATH units with the terminating NUL, or the 32,767 of the long form.
  const std::size_t path_limit = long_paths_enabled() ? 32767 : MAX_PATH - 1;
  const std::size_t used = folder.native().size() + 1;  // the folder and one separator
  // A folder too long for any name at all: the write is tried anyway and reports the system's reason.
  if (used >= path_limit) return {component, true};
  return {std::min(component, path_limit - used), true};
}

namespace {

// Writes all bytes to an open handle and closes it: 0, or the first error.
DWORD write_all_and_close(HANDLE file, std::span<const std::uint8_t> bytes) {
  DWORD err = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) {
      err = ::GetLastError();
      break;
    }
    done += written;
  }
  if (!::CloseHandle(file) && err == 0) err = ::GetLastError();
  return err;
}

}  // namespace

NewFileResult write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // CREATE_NEW fails on any existing name, a link included, so nothing is replaced or followed.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    const bool taken = err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS;
    return {taken ? NewFile::NameTaken : NewFile::Failed, err};
  }
  const DWORD err = write_all_and_close(file, bytes);
  if (err == 0) return {NewFile::Written};
  ::DeleteFileW(path.c_str());
  return {NewFile::Failed, err};
}

ErrorCode append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
  return write_all_and_close(file, bytes);
}

ErrorCode replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : ::GetLastError();
}

void remove_file(const std::filesystem::path& path) { ::DeleteFileW(path.c_str()); }

}  // namespace velort::os
