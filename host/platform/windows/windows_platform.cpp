#include "windows_platform.h"

#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include "os/files.h"
#include "os/wide.h"

namespace velort::windows_host {
namespace {

std::optional<std::string> environment(const wchar_t* name) {
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  const DWORD got = GetEnvironmentVariableW(name, value.data(), n);
  if (got == 0 || got >= n) return std::nullopt;
  value.resize(got);
  return os::from_wide(value);
}

std::wstring windows_directory() {
  wchar_t dir[MAX_PATH];
  const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
  return n && n < MAX_PATH ? std::wstring(dir, n) : std::wstring(L"C:\\Windows");
}

// Starts a program with a command line, no shell and no console, and lets it go.
std::optional<std::string> start_program(const std::wstring& program, std::wstring command_line) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &si, &pi)) {
    return os::error_text(GetLastError());
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> open_with_default_program(const std::string& target) {
  const std::wstring wide = os::to_wide(target);
  // ShellExecute's answer above 32 means started; it does not wait for the program.
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr,
                                                            SW_SHOWNORMAL));
  if (code > 32) return std::nullopt;
  return os::error_text(GetLastError());
}

UserFolders WindowsPlatform::user_folders() {
  UserFolders f;
  f.home = environment(L"USERPROFILE");
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Downloads, KF_FLAG_DEFAULT, nullptr, &known)) && known) {
    f.download_dir = os::from_wide(known);
  }
  CoTaskMemFree(known);
  std::wstring cwd(GetCurrentDirectoryW(0, nullptr), L'\0');
  cwd.resize(GetCurrentDirectoryW(static_cast<DWORD>(cwd.size()), cwd.data()));
  f.current_dir = os::from_wide(cwd);
  return f;
}

std::optional<std::string> WindowsPlatform::show_item(const std::string& path) {
  // explorer.exe /select,"<path>": Explorer opens the folder with the item selected.
  const std::wstring explorer = windows_directory() + L"\\explorer.exe";
  return start_program(explorer, L"explorer.exe /select,\"" + os::to_wide(path) + L"\"");
}

std::optional<std::string> WindowsPlatform::open_folder(const std::string& path) {
  const std::wstring explorer = windows_directory() + L"\\explorer.exe";
  return start_program(explorer, L"explorer.exe \"" + os::to_wide(path) + L"\"");
}

}  // namespace velort::windows_host
