// HostPlatform over Win32: the user's folders, Explorer and the user's default programs.
#pragma once

#include <functional>
#include <string>

#include "host_platform.h"

namespace velort::windows_host {

class WindowsPlatform : public HostPlatform {
 public:
  explicit WindowsPlatform(std::function<void(int)> on_exit) : on_exit_(std::move(on_exit)) {}

  UserFolders user_folders() override;
  std::optional<std::string> show_item(const std::string& path) override;
  std::optional<std::string> open_folder(const std::string& path) override;
  void request_exit(int code) override { on_exit_(code); }

 private:
  std::function<void(int)> on_exit_;
};

// Opens `target` (an address or a path, UTF-8) in the user's default program for it, without waiting;
// the system's error text when nothing could be started.
std::optional<std::string> open_with_default_program(const std::string& target);

}  // namespace velort::windows_host
