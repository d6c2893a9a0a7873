#include "host_window.h"

#include <glib/gstdio.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <vector>

#include "bridge_script.h"
#include "page_bridge.h"
#include "page_fonts.h"
#include "byte_string.h"
#include "commands/file_naming.h"
#include "dropped_files.h"
#include "events.h"
#include "navigation.h"
#include "page_policy.h"
#include "resolver.h"

namespace velort::linux_host {
namespace {

void free_vector(gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }

// Files dropped from outside the window. WebKitGTK keeps them out of the drop event's dataTransfer
// (its files stay empty, its types list only text/uri-list and text/html), so a page's drop zone
// would never see a dropped spreadsheet. The host takes the file:// entries of the uri-list the
// dragging program offered for this very drop (never anything the page wrote).
std::vector<std::string> dropped_local_files(GtkSelectionData* data) {
  std::vector<std::string> paths;
  g_auto(GStrv) uris = gtk_selection_data_get_uris(data);
  for (gchar** u = uris; u && *u; ++u) {
    g_autofree gchar* host = nullptr;
    g_autofree gchar* path = g_filename_from_uri(*u, &host, nullptr);
    // A file URI naming another machine is not a file of this one.
    const bool local = !host || !*host || g_ascii_strcasecmp(host, "localhost") == 0;
    if (path && local) paths.emplace_back(path);
  }
  return paths;
}

}  // namespace

HostWindow::HostWindow(const AppContext& ctx, HostOptions options)
    : ctx_(ctx),
      options_(options),
      content_security_policy_(content_security_policy(options_.calendar_origin)),
      platform_([this](int code) { request_exit(code); }) {
  // The persistent profile: per user, named after the identifier, shared by every page of the origin.
  g_autofree gchar* data_dir = g_build_filename(g_get_user_data_dir(), kIdentifier, nullptr);
  g_autofree gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), kIdentifier, nullptr);
  g_autoptr(WebKitWebsiteDataManager) data_manager =
      webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  // The page process reads its JavaScript engine's options from the environment it inherits. When the
  // engine's top tier recompiles a hot WebAssembly function it inlines the functions it calls, and for the
  // meal-plan engine that compiling costs the page 150-300 MiB that it keeps (one card collection is
  // enough); without the inlining the engine's calls are as fast here. An option the user set stays.
  g_setenv("JSC_useOMGInlining", "false", FALSE);
  web_context_ = webkit_web_context_new_with_website_data_manager(data_manager);
  // Everything is served from memory, so WebKit's own memory cache stays off. Without it a script named by
  // <link rel=modulepreload> is fetched again by its import (about 28 of the first 67 requests). Measured
  // with the cache (DOCUMENT_BROWSER): the same first paint, workspaces opened no measurably sooner even on
  // a click 150 ms after start, and a few MiB more at paint; the second fetch is one decompression.
  webkit_web_context_set_cache_model(web_context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(web_context_, kScheme, on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  g_signal_connect(web_context_, "download-started", G_CALLBACK(on_download_started), this);
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  content_manager_ = webkit_user_content_manager_new();
  // The message handler exists only in the bridge's isolated world: no page script, in any frame, can
  // post to it. Both halves of the bridge go into documents of the private origin only (never into
  // data:, blob:, srcdoc or blank frames), and the world's half reports its frame with every call.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_manager_, kMessageHandlerName,
                                                                         kBridgeWorld);
  g_signal_connect(content_manager_, "script-message-with-reply-received::velort", G_CALLBACK(on_message), this);
  const gchar* allow[] = {"velort://app/*", nullptr};
  g_autoptr(WebKitUserScript) bridge =
      webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content_manager_, bridge);
  g_autoptr(WebKitUserScript) world =
      webkit_user_script_new_for_world(kBridgeWorldScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow, nullptr);
  webkit_user_content_manager_add_script(content_manager_, world);
  // The font stacks without their absent families, before the first document (page_fonts.h).
  const std::string fonts =
      options_.page_fonts.valid() ? options_.page_fonts.get() : page_font_overrides(preferred_adds_nothing);
  if (!fonts.empty()) {
    g_autoptr(WebKitUserStyleSheet) sheet = webkit_user_style_sheet_new(
        fonts.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, allow, nullptr);
    webkit_user_content_manager_add_style_sheet(content_manager_, sheet);
  }

  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                       content_manager_, "settings", settings, "is-controlled-by-automation",
                                       options_.automation ? TRUE : FALSE, nullptr));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(on_context_menu), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  // Before WebKit's own drop handlers (connected after): see the drop's data, then the drop.
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_drag_data_received), this);
  g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), this);

  const WindowConfig& cfg = ctx_.window;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), cfg.title.c_str());
  gtk_window_set_role(GTK_WINDOW(window_), cfg.label.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), cfg.width, cfg.height);
  GdkGeometry limits{};
  limits.min_width = cfg.min_width;
  limits.min_height = cfg.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete_event), this);

  webkit_web_view_load_uri(view_, kStartUrl);
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

HostWindow::~HostWindow() {
  g_clear_object(&drop_context_);
  if (window_) gtk_widget_destroy(window_);
  g_clear_object(&content_manager_);
  g_clear_object(&web_context_);
  // The copies handed to outside programs were only for viewing; the program's own content stays
  // the original. (A program still showing one keeps its open file.)
  if (!documents_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(documents_dir_, ec);
  }
}

int HostWindow::run() {
  gtk_main();
  return exit_code_;
}

constexpr guint kStorageCommitGraceMs = 1000;

void HostWindow::request_exit(int code) {
  if (exiting_) return;
  exiting_ = true;
  exit_code_ = code;
  // After the current command has answered: the window goes at once, but the webview lives on for a
  // moment, because WebKit's storage process commits the page's last Web Storage writes on a short timer
  // and ending sooner can lose them. Then tear the window and webview down and leave the loop.
  if (window_) gtk_widget_hide(window_);
  g_timeout_add(
      kStorageCommitGraceMs,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<HostWindow*>(data);
        if (self->window_) {
          gtk_widget_destroy(self->window_);
          self->window_ = nullptr;
        }
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      this);
}

void HostWindow::on_drag_data_received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                                       guint, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  g_autofree gchar* target = gdk_atom_name(gtk_selection_data_get_target(data));
  if (g_strcmp0(target, "text/uri-list") == 0) {
    // Held so that a later drag can never come back at the same address and take these files.
    g_set_object(&self->drop_context_, context);
    self->drop_paths_ = dropped_local_files(data);
  }
}

gboolean HostWindow::on_drag_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  std::vector<std::string> paths;
  if (context == self->drop_context_) paths.swap(self->drop_paths_);
  g_clear_object(&self->drop_context_);
  self->drop_paths_.clear();
  const gchar* uri = webkit_web_view_get_uri(self->view_);
  if (paths.empty() || !uri || !is_own_address(uri)) return FALSE;  // WebKit performs the drop

  // The host takes this drop over: the files are measured and read on a worker thread, then given
  // to the page as a drop at the same point. WebKit, which never sees the drop, ends the drag for
  // the page with a dragleave.
  gtk_drag_finish(context, TRUE, FALSE, time);
  const double zoom = webkit_web_view_get_zoom_level(self->view_);
  read_dropped_files(std::move(paths), x / zoom, y / zoom, [self](DropResult result) {
    const gchar* now = webkit_web_view_get_uri(self->view_);
    if (self->exiting_ || !now || !is_own_address(now)) return;
    if (!result.delivery_script.empty()) {
      webkit_web_view_evaluate_javascript(self->view_, result.delivery_script.c_str(),
                                          static_cast<gssize>(result.delivery_script.size()), nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
    }
    if (!result.refused.empty()) {
      self->emit_to_page(kDroppedFilesRefusedEvent, dropped_files_refused_payload(result.refused));
    }
  });
  return TRUE;
}

void HostWindow::emit_to_page(std::string_view event, const nlohmann::json& payload) {
  const std::string script = event_dispatch_script(event, payload);
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void HostWindow::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<Response> resp;
  if (is_own_address(uri)) resp = self->ctx_.serve(uri);
  if (!resp) {
    g_autoptr(GError) error = g_error_new(G_IO_ERROR, G_IO_ERROR_FAILED, "Не удалось прочитать %.*s",
                                          static_cast<int>(uri.size()), uri.data());
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  auto* body = new std::vector<std::uint8_t>(std::move(resp->body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(body->data(), body->size(), free_vector, body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, resp->content_type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  // The type as a header too, so the page's fetch() sees it like any server's answer.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", resp->content_type.c_str());
  soup_message_headers_replace(headers, "Content-Security-Policy", self->content_security_policy_.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
}

namespace {

std::string string_property(JSCValue* object, const char* name) {
  g_autoptr(JSCValue) value = jsc_value_object_get_property(object, name);
  if (!jsc_value_is_string(value)) return {};
  g_autofree gchar* text = jsc_value_to_string(value);
  return text;
}

bool boolean_property(JSCValue* object, const char* name, bool fallback) {
  g_autoptr(JSCValue) value = jsc_value_object_get_property(object, name);
  return jsc_value_is_boolean(value) ? jsc_value_to_boolean(value) : fallback;
}

}  // namespace

gboolean HostWindow::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  CommandResult result;
  // {sender, message} from the bridge's world: the sending frame as the engine describes it, and the
  // page's call as JSON text. Anything else, or a frame that is not an own document, is refused.
  g_autoptr(JSCValue) sender =
      jsc_value_is_object(message) ? jsc_value_object_get_property(message, "sender") : nullptr;
  g_autoptr(JSCValue) text = jsc_value_is_object(message) ? jsc_value_object_get_property(message, "message") : nullptr;
  if (!sender || !jsc_value_is_object(sender)) {
    result = CommandResult::failure("Команда отклонена: не указано, из какого документа пришло обращение");
  } else if (auto refusal = refuse_sender({string_property(sender, "frameUrl"), string_property(sender, "origin"),
                                           boolean_property(sender, "sandboxed", true),
                                           boolean_property(sender, "ancestorsOwn", false)})) {
    result = CommandResult::failure(*refusal);
  } else if (!jsc_value_is_string(text)) {
    result = CommandResult::failure("Обращение к хосту не разобрано: ожидалась строка JSON");
  } else {
    g_autofree gchar* json = jsc_value_to_string(text);
    // A file's contents may come beside the call as a string of one character per byte (see the bridge).
    g_autoptr(JSCValue) bytes = jsc_value_object_get_property(message, "bytes");
    if (jsc_value_is_string(bytes)) {
      // With its length: the contents may hold U+0000.
      g_autoptr(GBytes) chars = jsc_value_to_string_as_bytes(bytes);
      gsize size = 0;
      const auto* data = static_cast<const char*>(g_bytes_get_data(chars, &size));
      std::optional<std::vector<std::uint8_t>> decoded = bytes_from_char_codes(std::string_view(data, size));
      if (!decoded) {
        result = CommandResult::failure("Обращение к хосту не разобрано: содержимое файла передано не байтами");
      } else {
        result = dispatch(self->ctx_.commands, self->platform_, std::string_view(json), std::move(*decoded));
      }
    } else {
      result = dispatch(self->ctx_.commands, self->platform_, std::string_view(json));
    }
  }
  if (result.ok) {
    const std::string json = result.value.dump(-1, ' ', false, Json::error_handler_t::replace);
    g_autoptr(JSCValue) value = jsc_value_new_from_json(jsc_value_get_context(message), json.c_str());
    webkit_script_message_reply_return_value(reply, value);
  } else {
    webkit_script_message_reply_return_error_message(reply, result.error.c_str());
  }
  return TRUE;
}

gboolean HostWindow::on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  // The page decides: it asks the user and calls exit_app. The window stays as it is.
  self->emit_to_page(kExitConfirmEvent, nullptr);
  return TRUE;
}

bool HostWindow::handle_new_window(const std::string& uri, bool user_gesture) {
  const auto is_page = [this](std::string_view own) { return is_ui_page(ctx_, own); };
  switch (decide_new_window(uri, user_gesture, is_page)) {
    case NewWindow::OwnWindow: return false;
    case NewWindow::OpenOutside: open_with_default_program(uri); break;
    case NewWindow::OpenOwnDocument: open_own_document(uri); break;
    case NewWindow::Ignore: break;
  }
  return true;
}

gboolean HostWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      const bool clicked = webkit_navigation_action_is_user_gesture(action);
      self->clicked_links_.navigation(uri, clicked);
      switch (decide_navigation(uri, clicked)) {
        case Navigation::Load: return FALSE;
        case Navigation::OpenOutside: open_with_default_program(uri); break;
        case Navigation::Ignore: break;
      }
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (!self->handle_new_window(uri, webkit_navigation_action_is_user_gesture(action))) return FALSE;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (webkit_response_policy_decision_is_mime_type_supported(response) ||
          !webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        return FALSE;
      }
      // A document the view cannot show (a spreadsheet, a Word file): show it outside rather than
      // leave the page.
      const std::string uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
      if (self->clicked_links_.take_unshowable(uri)) self->open_own_document(uri);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

GtkWidget* HostWindow::on_create(WebKitWebView* parent, WebKitNavigationAction*, gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  // A page of the UI asked for a window of its own (a legal text, a printable page): same origin,
  // same profile and bridge, an ordinary window that closes without asking.
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(parent));
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), self);
  g_signal_connect(view, "create", G_CALLBACK(on_create), self);
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), self);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), self->ctx_.window.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), 1100, 760);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(view, "ready-to-show",
                   G_CALLBACK(+[](WebKitWebView*, gpointer w) { gtk_widget_show_all(GTK_WIDGET(w)); }), window);
  g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer w) { gtk_widget_destroy(GTK_WIDGET(w)); }),
                   window);
  return GTK_WIDGET(view);
}

void HostWindow::on_view_close(WebKitWebView*, gpointer data) {
  // window.close() from the page: its fallback when exit_app could not be called.
  static_cast<HostWindow*>(data)->request_exit(0);
}

gboolean HostWindow::on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                     gpointer) {
  // Keep editing actions (copy, paste, spelling); drop navigation, downloads and new windows.
  static constexpr WebKitContextMenuAction kRemoved[] = {
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
      WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
      WEBKIT_CONTEXT_MENU_ACTION_STOP,
      WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
  };
  g_autoptr(GList) items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* it = items; it; it = it->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(it->data);
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    for (WebKitContextMenuAction removed : kRemoved) {
      if (action == removed) webkit_context_menu_remove(menu, item);
    }
  }
  // Drop separators left at the ends, and show nothing when nothing is left.
  while (GList* first = webkit_context_menu_get_items(menu)) {
    auto* item = static_cast<WebKitContextMenuItem*>(first->data);
    if (!webkit_context_menu_item_is_separator(item)) break;
    webkit_context_menu_remove(menu, item);
  }
  while (GList* last = g_list_last(webkit_context_menu_get_items(menu))) {
    auto* item = static_cast<WebKitContextMenuItem*>(last->data);
    if (!webkit_context_menu_item_is_separator(item)) break;
    webkit_context_menu_remove(menu, item);
  }
  return webkit_context_menu_get_n_items(menu) == 0;
}

void HostWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  // The page's process died (out of memory, a crash): bring the UI back rather than leave a blank
  // window. The user's saved data lives in the profile and survives.
  webkit_web_view_load_uri(view, kStartUrl);
}

void HostWindow::open_own_document(const std::string& uri) {
  auto resp = ctx_.serve(uri);
  if (!resp) return;
  if (documents_dir_.empty()) {
    g_autofree gchar* dir = g_dir_make_tmp("velort-documents-XXXXXX", nullptr);
    if (!dir) return;
    documents_dir_ = dir;
  }
  const SaveOutcome saved = save_new_file(documents_dir_, own_document_file_name(uri), resp->body);
  if (!saved.ok) return;
  g_autofree gchar* file_uri = g_filename_to_uri(saved.path.c_str(), nullptr, nullptr);
  if (file_uri) open_with_default_program(file_uri);
}

void HostWindow::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
}

gboolean HostWindow::on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto* self = static_cast<HostWindow*>(data);
  // A download the page started by itself goes where save_file_to_downloads puts files, under a
  // free name: the empty file reserves the name, and the download then fills it.
  SaveOutcome reserved = save_new_file(download_folder(self->platform_.user_folders()), suggested ? suggested : "", {});
  if (!reserved.ok) {
    webkit_download_cancel(download);
    return TRUE;
  }
  g_autofree gchar* file_uri = g_filename_to_uri(reserved.path.c_str(), nullptr, nullptr);
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, file_uri);
  return TRUE;
}

void HostWindow::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
  webkit_application_info_set_name(info, kProductName);
  webkit_application_info_set_version(info, kVersionMajor, kVersionMinor, kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
}

WebKitWebView* HostWindow::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  // The session drives the one main view; WebDriver's "new window" has nothing else to create.
  return static_cast<HostWindow*>(data)->view_;
}

}  // namespace velort::linux_host
