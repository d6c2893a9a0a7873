// The application context: everything fixed when the program is built, assembled once at start-up.
#pragma once

#include <memory>
#include <string>

#include "command_channel.h"
#include "content_store.h"
#include "resolver.h"

namespace velort {

inline constexpr char kProductName[] = "Velort";
// The project's version, given by the build (host/CMakeLists.txt).
inline constexpr char kVersion[] = VELORT_VERSION;
inline constexpr unsigned kVersionMajor = VELORT_VERSION_MAJOR;
inline constexpr unsigned kVersionMinor = VELORT_VERSION_MINOR;
inline constexpr unsigned kVersionPatch = VELORT_VERSION_PATCH;
inline constexpr char kIdentifier[] = "ru.zarn.calculator.desktop";
// The menu entry's name (packaging/linux/ru.zarn.calculator.desktop): the window's WM class and icon
// name, so that desktops group the running window with its menu entry and show its icon.
inline constexpr char kDesktopId[] = "ru.zarn.calculator";

// The private origin. Web Storage and IndexedDB are keyed by it and by the profile folder, so the
// scheme, the host and the folder names must never change.
inline constexpr char kScheme[] = "velort";
inline constexpr char kOriginHost[] = "app";
inline constexpr char kStartUrl[] = "velort://app/";

struct WindowConfig {
  std::string label = "main";
  std::string title = "ZARN Diri Vud";
  int width = 1320, height = 860;
  int min_width = 1000, min_height = 650;
};

struct AppContext {
  WindowConfig window;
  ContentStore store;
  CommandRegistry commands;
  // Empty in the product: values are decompressed on each request, which keeps memory low and, as
  // bench/host shows, costs little in the window. The benchmark variant fills it at start-up.
  std::vector<std::vector<std::uint8_t>> decompressed;

  std::optional<Response> serve(std::string_view url) const {
    return decompressed.empty() ? velort::serve(store, url) : velort::serve(store, decompressed, url);
  }
};

// Builds the context from the store linked into the program. Throws std::runtime_error when the store
// is damaged or lacks the landing document.
std::unique_ptr<AppContext> build_app_context();

}  // namespace velort
