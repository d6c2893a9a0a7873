// The main window: a GTK window holding the webview of the private origin, with the command
// channel, the close interception and the link, drop and download handling.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_context.h"
#include "page_policy.h"
#include "linux_platform.h"
#include "navigation.h"

namespace velort::linux_host {

struct HostOptions {
  // WebDriver automation (tests only): the view is created as automation-controlled and handed to
  // the WebDriver session. Reached only through a command-line flag no user passes.
  bool automation = false;
  // The production calendar's origin the pages may connect to (the policy's one foreign origin).
  std::string calendar_origin{kCalendarServiceOrigin};
  // The page's font overrides (page_font_overrides), worked out beside the window's start; found
  // here when not given.
  std::shared_future<std::string> page_fonts;
};

class HostWindow {
 public:
  HostWindow(const AppContext& ctx, HostOptions options);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Runs the event loop until the page asks to exit; answers the exit code.
  int run();

 private:
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  static gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_download_started(WebKitWebContext*, WebKitDownload*, gpointer self);
  static gboolean on_decide_destination(WebKitDownload*, gchar* suggested, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);

  static void on_drag_data_received(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                                    gpointer self);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext*, gint, gint, guint, gpointer self);
  void request_exit(int code);
  void emit_to_page(std::string_view event, const nlohmann::json& payload);
  // Shows a document of the private origin in the user's default program for its type.
  void open_own_document(const std::string& uri);
  bool handle_new_window(const std::string& uri, bool user_gesture);

  const AppContext& ctx_;
  HostOptions options_;
  std::string content_security_policy_;  // sent with every answer of the private origin
  LinuxPlatform platform_;
  WebKitWebContext* web_context_ = nullptr;
  WebKitUserContentManager* content_manager_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  int exit_code_ = 0;
  bool exiting_ = false;
  std::string documents_dir_;               // where own documents are copied for outside programs; removed at the end
  ClickedLinks clicked_links_;              // which own document the user clicked, for the outside program
  GdkDragContext* drop_context_ = nullptr;  // the drag over the view whose files are in drop_paths_
  std::vector<std::string> drop_paths_;
};

}  // namespace velort::linux_host
