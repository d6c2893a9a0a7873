// show_in_folder {path: string} -> null. Shows the item selected in the file manager; for an item that
// no longer exists, opens the nearest folder that still does.
//
// On Linux, paths written with "\" (as a Windows build of the page would send them) are read with "/"
// where that names an existing item; "\" is otherwise an ordinary character in a Linux file name, so
// a path that exists as written is always taken as written. On Windows both are separators.
#include <filesystem>
#include <iterator>
#include <system_error>

#include "command_channel.h"
#include "commands/show_in_folder.h"
#include "os/files.h"

namespace velort {
namespace fs = std::filesystem;

namespace {

bool exists_no_follow(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::exists(fs::symlink_status(os::path_from_utf8(p), ec));
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

FolderTarget folder_target(const std::string& path) {
#ifdef _WIN32
  // Windows reads "/" as a separator too; the answer is written with "\", as Explorer wants it.
  const std::string readings[] = {path};
#else
  std::string slashed = path;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  const std::string readings[] = {path, slashed};
#endif
  for (const std::string& p : readings) {
    if (exists_no_follow(p)) return {FolderTarget::Kind::SelectItem, os::path_to_utf8(os::path_from_utf8(p))};
  }
  // The item is gone: open the nearest existing folder on its way.
  for (auto p = std::rbegin(readings); p != std::rend(readings); ++p) {
    fs::path dir = os::path_from_utf8(*p).parent_path();
    while (!dir.empty()) {
      if (is_folder(dir)) return {FolderTarget::Kind::OpenFolder, os::path_to_utf8(dir)};
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return {FolderTarget::Kind::Nothing, {}};
}

Command show_in_folder_command() {
  return {"show_in_folder", {{"path", ArgType::String}}, [](const Json& args, HostPlatform& platform) {
            const std::string& path = args["path"].get_ref<const std::string&>();
            // A relative path would be read against the program's working folder, which the user never
            // sees; the file manager refuses such a location with a text of its own.
            const bool from_root = path.empty() || path.front() == '/' || path.front() == '\\' ||
                                   os::path_from_utf8(path).is_absolute();  // a drive path on Windows
            if (!from_root) {
              return CommandResult::failure("Показать в папке нельзя: путь «" + path +
                                            "» указан не от корня диска. Откройте папку с файлом вручную.");
            }
            const FolderTarget target = folder_target(path);
            std::optional<std::string> error;
            switch (target.kind) {
              case FolderTarget::Kind::SelectItem: error = platform.show_item(target.path); break;
              case FolderTarget::Kind::OpenFolder: error = platform.open_folder(target.path); break;
              case FolderTarget::Kind::Nothing: break;
            }
            // The system's reason is English and technical: the user gets what happened and what to do.
            if (error) {
              return CommandResult::failure("Не удалось открыть файловый менеджер. Откройте папку «" +
                                            (target.kind == FolderTarget::Kind::SelectItem
                                                 ? os::path_to_utf8(os::path_from_utf8(target.path).parent_path())
                                                 : target.path) +
                                            "» вручную.");
            }
            return CommandResult::success();
          }};
}

}  // namespace velort
