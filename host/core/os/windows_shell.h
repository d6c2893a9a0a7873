// What the Windows program asks of the system for the commands: the user's folders and Explorer.
// Windows only; the window's platform layer (host/platform/windows) calls these from its HostPlatform.
#pragma once

#include <optional>
#include <string>

#include "host_platform.h"

namespace velort::os {

// home: %USERPROFILE%; download_dir: the user's known Downloads folder (FOLDERID_Downloads), which is
// %USERPROFILE%\Downloads unless the user moved it; current_dir: the process's working directory.
UserFolders windows_user_folders();

// The command line that shows `path` in Explorer: explorer.exe /select,"<path>" selects an item,
// explorer.exe "<path>" opens a folder. The path goes in as it stands: an existing Windows path
// cannot hold a double quote, so there is nothing to escape.
std::wstring explorer_command_line(const std::wstring& explorer, const std::string& path, bool select);

// Starts Explorer (from the Windows folder, never found through the search path; no shell in between)
// and does not wait for it. The system's description when it could not be started.
std::optional<std::string> start_explorer(const std::string& path, bool select);

}  // namespace velort::os
