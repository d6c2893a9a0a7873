// What the portable commands need from the operating system. The Linux backend implements it with
// GLib/GIO; tests implement it with recording fakes over temporary folders.
#pragma once

#include <optional>
#include <string>

namespace velort {

// Where the user's files go, as the platform reports it.
struct UserFolders {
  std::optional<std::string> home;          // unset when the process has no HOME
  std::optional<std::string> download_dir;  // the desktop's configured download folder, if any
  std::string current_dir;                  // the process's working directory
};

class HostPlatform {
 public:
  virtual ~HostPlatform() = default;

  virtual UserFolders user_folders() = 0;

  // Asks the file manager to show `path` (an existing item) selected in its folder. Answers an error
  // text when no program could be started for it; does not wait for the file manager.
  virtual std::optional<std::string> show_item(const std::string& path) = 0;

  // Opens the folder `path` in the user's default program for folders; error text as above.
  virtual std::optional<std::string> open_folder(const std::string& path) = 0;

  // Ends the program after the current command has been answered.
  virtual void request_exit(int code) = 0;
};

}  // namespace velort
