// The main window: a Win32 window holding the WebView2 controller of the private origin, with the
// bridge, the close interception and the link, download, context-menu and crash handling. Every
// decision comes from window_rules.h; this class only carries it to and from the SDK.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app_context.h"
#include "com_handlers.h"
#include "webview2_loader.h"
#include "windows_platform.h"

namespace velort::windows_host {

class WebViewWindow {
 public:
  WebViewWindow(const AppContext& ctx, const WebView2Loader& loader, HINSTANCE instance);
  ~WebViewWindow();
  WebViewWindow(const WebViewWindow&) = delete;
  WebViewWindow& operator=(const WebViewWindow&) = delete;

  // Runs the message loop until the page asks to exit; answers the exit code.
  int run();
  // Why the webview could not be started; empty when it was.
  const std::string& start_error() const { return start_error_; }

 private:
  static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

  // A page of the UI opened in a window of its own (a legal text, a printable page): same origin,
  // profile and bridge, an ordinary window that closes without asking.
  struct PageWindow {
    WebViewWindow* owner = nullptr;
    HWND hwnd = nullptr;
    ComRef<ICoreWebView2Controller> controller;
    ComRef<ICoreWebView2> view;
  };
  static LRESULT CALLBACK page_window_proc(HWND, UINT, WPARAM, LPARAM);
  void open_page_window(ICoreWebView2NewWindowRequestedEventArgs* args);
  void close_page_window(PageWindow* page);
  void close_page_windows();

  void create_environment();
  void on_controller(ICoreWebView2Controller* controller);
  // Settings, handlers and the bridge of a view, the main one or a page window's.
  void prepare_view(ICoreWebView2* view);
  void configure_settings(ICoreWebView2* view);
  void add_handlers(ICoreWebView2* view);
  void fail_start(const std::string& what, HRESULT hr);
  void fit_controller();
  void emit_script(const std::string& script);
  void request_exit(int code);
  void close_webview();
  void finish_exit();
  void open_own_document(const std::string& uri);
  void reserve_download(ICoreWebView2DownloadStartingEventArgs* args);
  void filter_context_menu(ICoreWebView2ContextMenuRequestedEventArgs* args);

  const AppContext& ctx_;
  const WebView2Loader& loader_;
  WindowsPlatform platform_;
  HINSTANCE instance_ = nullptr;
  HWND hwnd_ = nullptr;
  std::vector<std::unique_ptr<PageWindow>> pages_;
  ComRef<ICoreWebView2Environment> environment_;
  ComRef<ICoreWebView2Controller> controller_;
  ComRef<ICoreWebView2> view_;
  std::string start_error_;
  bool exiting_ = false;
  bool quit_posted_ = false;
  int exit_code_ = 0;
  std::string documents_dir_;  // own documents copied for outside programs; removed at the end
};

}  // namespace velort::windows_host
