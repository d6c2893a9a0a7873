/*
 * Connects the host's platform interface to the Windows shell: folder lookups and Explorer
 * launches are handed to the os helpers, while opening a target goes straight to ShellExecuteW.
 * Paths and targets arrive as std::string, and calls that can fail return an empty optional on
 * success or an error text.
 */
#include "windows_platform.h"

#include <windows.h>
#include <shellapi.h>

#include "os/files.h"
#include "os/windows_shell.h"
#include "os/wide.h"

namespace velort::windows_host {

std::optional<std::string> open_with_default_program(const std::string& target) {
  const std::wstring wide = os::to_wide(target);
  // ShellExecute's answer above 32 means started; it does not wait for the program.
  const auto code =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (code > 32) return std::nullopt;
  return os::error_text(GetLastError());
}

UserFolders WindowsPlatform::user_folders() { return os::windows_user_folders(); }

std::optional<std::string> WindowsPlatform::show_item(const std::string& path) {
  return os::start_explorer(path, true);  // explorer.exe /select,"<path>"
}

std::optional<std::string> WindowsPlatform::open_folder(const std::string& path) {
  return os::start_explorer(path, false);
}

}  // namespace velort::windows_host
