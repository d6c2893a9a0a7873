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

  void create_environment();
  void on_controller(ICoreWebView2Controller* controller);
  void configure_settings();
  void add_handlers();
  void fail_start(const std::string& what, HRESULT hr);
  void fit_controller();
  void emit_script(const std::string& script);
  void request_exit(int code);
  void finish_exit();
  void open_own_document(const std::string& uri);
  void reserve_download(ICoreWebView2DownloadStartingEventArgs* args);
  void filter_context_menu(ICoreWebView2ContextMenuRequestedEventArgs* args);

  const AppContext& ctx_;
  const WebView2Loader& loader_;
  WindowsPlatform platform_;
  HWND hwnd_ = nullptr;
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
