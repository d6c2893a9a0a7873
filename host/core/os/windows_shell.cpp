/*
 * Reads the user's folders from the environment and the shell, and launches Explorer on a path.
 * Text is UTF-8 outside and UTF-16 at each system call, so values pass through to_wide or
 * from_wide on the way.
 */
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "os/files.h"
#include "os/wide.h"
#include "os/windows_shell.h"

namespace velort::os {

UserFolders windows_user_folders() {
  UserFolders folders;
  // An unset or empty variable leaves `home` without a value.
  if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE"); profile && *profile) folders.home = from_wide(profile);
  wchar_t* known = nullptr;
  // KF_FLAG_DONT_VERIFY yields the path even if the folder does not exist.
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Downloads, KF_FLAG_DONT_VERIFY, nullptr, &known)) && known) {
    folders.download_dir = from_wide(known);
  }
  ::CoTaskMemFree(known);
  // The first call returns the size with the terminating NUL, the second the length without it, so
  // the resize drops the NUL: for C:\Tmp, 7 and then 6.
  std::wstring cwd(::GetCurrentDirectoryW(0, nullptr), L'\0');
  cwd.resize(::GetCurrentDirectoryW(static_cast<DWORD>(cwd.size()), cwd.data()));
  folders.current_dir = from_wide(cwd);
  return folders;
}

std::wstring explorer_command_line(const std::wstring& explorer, const std::string& path, bool select) {
  return L"\"" + explorer + L"\" " + (select ? L"/select," : L"") + L"\"" + to_wide(path) + L"\"";
}

std::optional<std::string> start_explorer(const std::string& path, bool select) {
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(::GetWindowsDirectoryW(windows.data(), MAX_PATH));
  const std::wstring explorer = windows + L"\\explorer.exe";
  // Not const, because CreateProcessW may write into the command line buffer.
  std::wstring command = explorer_command_line(explorer, path, select);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(explorer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return error_text(::GetLastError());
  }
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  // Success means the process was created, not that Explorer found the path.
  return std::nullopt;
}

}  // namespace velort::os
