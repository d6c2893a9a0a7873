// A HostPlatform for tests: user folders are set by the test, file-manager requests and exit
// requests are recorded instead of starting programs.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host_platform.h"
#include "utf8_path.h"

namespace velort::testing {

class RecordingPlatform : public HostPlatform {
 public:
  UserFolders folders;
  std::vector<std::string> shown, opened;
  std::vector<int> exits;
  std::optional<std::string> file_manager_error;

  UserFolders user_folders() override { return folders; }
  std::optional<std::string> show_item(const std::string& path) override {
    shown.push_back(path);
    return file_manager_error;
  }
  std::optional<std::string> open_folder(const std::string& path) override {
    opened.push_back(path);
    return file_manager_error;
  }
  void request_exit(int code) override { exits.push_back(code); }
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    const auto base = std::filesystem::temp_directory_path();
    std::random_device seed;
    for (;;) {
      path_ = base / ("velort-test-" + std::to_string(seed()));
      if (std::filesystem::create_directory(path_)) break;  // an existing one belongs to someone else
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velort::testing
