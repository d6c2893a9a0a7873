// HostPlatform over GLib/GIO: XDG folders, the desktop's file manager and default programs.
#pragma once

#include <functional>
#include <string>

#include "host_platform.h"

namespace velort::linux_host {

class LinuxPlatform : public HostPlatform {
 public:
  explicit LinuxPlatform(std::function<void(int)> on_exit) : on_exit_(std::move(on_exit)) {}

  UserFolders user_folders() override;
  std::optional<std::string> show_item(const std::string& path) override;
  std::optional<std::string> open_folder(const std::string& path) override;
  void request_exit(int code) override { on_exit_(code); }

 private:
  std::function<void(int)> on_exit_;
};

// Opens `uri` in the user's default program for it, without a shell and without waiting for it.
// Answers the system's error text when no program could be started.
std::optional<std::string> open_with_default_program(const std::string& uri);

}  // namespace velort::linux_host
