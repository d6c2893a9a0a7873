#include "linux_platform.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

namespace velort::linux_host {
namespace {

constexpr char kFileManagerName[] = "org.freedesktop.FileManager1";

std::string error_text(const GError* error) { return error && error->message ? error->message : "неизвестная ошибка"; }

std::string file_uri(const std::string& path) {
  g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  return uri ? uri : "";
}

// Whether a file manager answers org.freedesktop.FileManager1 on the session bus, running or
// startable on demand. Both queries go to the bus daemon itself and answer at once.
bool file_manager_available(GDBusConnection* bus) {
  g_autoptr(GVariant) owned = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", kFileManagerName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  if (owned) {
    gboolean has = FALSE;
    g_variant_get(owned, "(b)", &has);
    if (has) return true;
  }
  g_autoptr(GVariant) names = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames", nullptr,
      G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  bool found = false;
  if (names) {
    g_autoptr(GVariantIter) it = nullptr;
    const gchar* name = nullptr;
    g_variant_get(names, "(as)", &it);
    while (g_variant_iter_loop(it, "&s", &name)) found |= g_strcmp0(name, kFileManagerName) == 0;
  }
  return found;
}

struct ShowRequest {
  std::string folder;
};

// A file manager that took the name but failed the call: fall back to opening the folder.
void on_file_manager_done(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ShowRequest> req(static_cast<ShowRequest*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!reply) open_with_default_program(file_uri(req->folder));
}

// Sends ShowItems or ShowFolders for `path` when a file manager serves the interface; not awaited,
// since the file manager may take a while to start and the page should not wait for it. Answers
// false when no file manager is there.
bool ask_file_manager(const char* method, const std::string& path, const std::string& fallback_folder) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  const bool available = file_manager_available(bus);
  if (available) {
    const std::string uri = file_uri(path);
    const gchar* uris[] = {uri.c_str(), nullptr};
    g_dbus_connection_call(bus, kFileManagerName, "/org/freedesktop/FileManager1", kFileManagerName, method,
                           g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 30000, nullptr,
                           on_file_manager_done, new ShowRequest{fallback_folder});
  }
  return available;
}

}  // namespace

std::optional<std::string> open_with_default_program(const std::string& uri) {
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return error_text(error);
  return std::nullopt;
}

UserFolders LinuxPlatform::user_folders() {
  UserFolders f;
  const char* home = std::getenv("HOME");
  if (home && *home) {
    f.home = home;
    // Without HOME GLib would fall back to the password database; that case is the working directory.
    if (const gchar* dl = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) f.download_dir = dl;
  }
  g_autofree gchar* cwd = g_get_current_dir();
  f.current_dir = cwd;
  return f;
}

std::optional<std::string> LinuxPlatform::show_item(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = path;
  if (ask_file_manager("ShowItems", path, folder)) return std::nullopt;
  return open_with_default_program(file_uri(folder));
}

std::optional<std::string> LinuxPlatform::open_folder(const std::string& path) {
  if (ask_file_manager("ShowFolders", path, path)) return std::nullopt;
  return open_with_default_program(file_uri(path));
}

}  // namespace velort::linux_host
