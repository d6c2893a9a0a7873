// A HostPlatform for tests: user folders are set by the test, file-manager requests and exit
// requests are recorded instead of starting programs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_platform.h"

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
    std::string tmpl = (std::filesystem::temp_directory_path() / "velort-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velort::testing
