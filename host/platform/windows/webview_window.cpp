/*
 * Runs the main window with its WebView2 page, and the further windows the page opens, from
 * creation to exit. The constructor makes the native window and asks for an environment; the
 * environment, controller and view then arrive in callbacks while run() pumps messages.
 * prepare_view gives the main view and every page window the same settings, handlers and bridge
 * script. A requested exit goes in steps: request_exit hides the window, close_webview closes the
 * view from the message loop, and finish_exit ends the loop when the browser process has gone or
 * the timer fires.
 */
#include "webview_window.h"

#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <system_error>

#include "commands/file_naming.h"
#include "navigation.h"
#include "resolver.h"
#include "os/files.h"
#include "os/wide.h"
#include "window_rules.h"

namespace velort::windows_host {
namespace {

constexpr wchar_t kWindowClass[] = L"VelortMainWindow";
constexpr wchar_t kPageWindowClass[] = L"VelortPageWindow";
constexpr int kPageWidth = 1100, kPageHeight = 760;
constexpr UINT_PTR kExitTimer = 1;
// Values from WM_APP up are left to applications, so this one cannot collide with a system
// message.
constexpr UINT kCloseWebViewMessage = WM_APP + 1;
// How long the exit waits for the runtime's browser process to end after the webview closed (it
// writes the profile's storage as it ends); a second copy of the program keeps that process alive,
// and then it has the storage anyway.
constexpr UINT kExitWaitMs = 5000;

// Empty when the folder cannot be found; create_environment then passes null and the runtime
// chooses its default place.
std::wstring profile_folder() {
  PWSTR local = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)) && local) {
    folder = std::wstring(local) + L"\\" + os::to_wide(kIdentifier);
  }
  // Freed on failure as well, as SHGetKnownFolderPath asks; CoTaskMemFree accepts null.
  CoTaskMemFree(local);
  return folder;
}

std::string hresult_text(HRESULT hr) { return os::error_text(static_cast<unsigned long>(hr)); }

}  // namespace

// The callback given to platform_ is the way an exit asked for by a page command reaches
// request_exit. It captures `this`, so the object must stay where it was built.
WebViewWindow::WebViewWindow(const AppContext& ctx, const WebView2Loader& loader, HINSTANCE instance)
    : ctx_(ctx), loader_(loader), platform_([this](int code) { request_exit(code); }), instance_(instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  // The same description serves both classes; only the procedure and the name differ.
  wc.lpfnWndProc = page_window_proc;
  wc.lpszClassName = kPageWindowClass;
  RegisterClassExW(&wc);

  const WindowConfig& cfg = ctx_.window;
  // `this` travels as the creation parameter, which window_proc stores at WM_NCCREATE. hwnd_ is
  // still null during this call, so messages sent meanwhile get the default handling.
  hwnd_ = CreateWindowExW(0, kWindowClass, os::to_wide(cfg.title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (!hwnd_) {
    start_error_ = os::error_text(GetLastError());
    return;
  }
  // Placed at the DPI of the monitor it opens on: centred in that monitor's work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const UINT dpi = GetDpiForWindow(hwnd_);
  // An empty client area grows to just the frame, so the four sides hold the border widths, with
  // left and top zero or negative.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
  const Rect placed =
      centred_window({monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom},
                     {frame.left, frame.top, frame.right, frame.bottom}, cfg.width, cfg.height, dpi);
  SetWindowPos(hwnd_, nullptr, placed.left, placed.top, placed.width(), placed.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  // Comes last because the controller is created inside hwnd_. It only starts the work; a later
  // failure reaches run() through start_error_.
  create_environment();
}

// Tears down from the inside out: page windows, the view and its controller, the environment, and
// then the native window that hosted them. The exported documents go last; errors there are
// ignored through `ec`, so a file another program holds open may remain.
WebViewWindow::~WebViewWindow() {
  close_page_windows();
  if (controller_) controller_->Close();
  view_.reset();
  controller_.reset();
  environment_.reset();
  // DestroyWindow still sends messages to handle(); with controller_ empty by now, those for size,
  // position and focus leave the webview alone.
  if (hwnd_) DestroyWindow(hwnd_);
  if (!documents_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(os::to_wide(documents_dir_)), ec);
  }
}

int WebViewWindow::run() {
  if (!start_error_.empty()) {
    // A failure before the loop ran left its WM_QUIT queued; taken out, so that the message box that
    // reports the failure is not closed by it at once.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return 101;
  }
  MSG msg;
  // GetMessageW answers 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A start failure that a callback reported while the loop ran wins over exit_code_.
  return start_error_.empty() ? exit_code_ : 101;
}

// Works before and during the loop: WM_QUIT either ends the running loop or waits in the queue,
// where run() removes it. After several failures the last text stands.
void WebViewWindow::fail_start(const std::string& what, HRESULT hr) {
  start_error_ = what + ": " + hresult_text(hr);
  PostQuitMessage(101);
}

// Starts the chain environment, controller, view. It runs from the constructor and again after the
// browser process has died, when the ProcessFailed handler has emptied all three members.
void WebViewWindow::create_environment() {
  // The same profile and the same options in every copy: a second copy then opens a second window
  // on the same browser process and profile.
  const std::wstring profile = profile_folder();
  auto* options = new EnvironmentOptions(os::to_wide(kScheme));
  auto* done =
      make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*>(
          IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
          [this](HRESULT hr, ICoreWebView2Environment* env) -> HRESULT {
            if (FAILED(hr) || !env) {
              // The failure is told through fail_start; the callback itself still answers S_OK, as
              // it did receive the result.
              fail_start("CreateCoreWebView2EnvironmentWithOptions", hr);
              return S_OK;
            }
            // The pointer is only lent for the callback, and attach takes over a reference without
            // adding one.
            env->AddRef();
            environment_.attach(env);
            auto* created = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                                         ICoreWebView2Controller*>(
                IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                [this](HRESULT result, ICoreWebView2Controller* controller) -> HRESULT {
                  if (FAILED(result) || !controller) {
                    fail_start("CreateCoreWebView2Controller", result);
                  } else {
                    on_controller(controller);
                  }
                  return S_OK;
                });
            const HRESULT started = env->CreateCoreWebView2Controller(hwnd_, created);
            created->Release();
            // Covers a creation that could not begin; one that begins and then fails is reported
            // by the `created` callback.
            if (FAILED(started)) fail_start("CreateCoreWebView2Controller", started);
            return S_OK;
          });
  const HRESULT hr = loader_.create_environment(profile.empty() ? nullptr : profile.c_str(), options, done);
  // make_handler and `new` each gave one reference to this function. The runtime holds its own for
  // as long as it needs the objects, so these go whether or not the call succeeded.
  done->Release();
  options->Release();
  if (FAILED(hr)) fail_start("CreateCoreWebView2EnvironmentWithOptions", hr);
}

void WebViewWindow::on_controller(ICoreWebView2Controller* controller) {
  controller->AddRef();
  controller_.attach(controller);
  if (FAILED(controller_->get_CoreWebView2(view_.put())) || !view_) {
    fail_start("ICoreWebView2Controller::get_CoreWebView2", E_FAIL);
    return;
  }
  // Must come before Navigate: the start address is answered by a handler added here, and the
  // bridge script reaches only documents created after it was added.
  prepare_view(view_.get());
  // WM_SIZE messages that came before the controller existed had no effect, so the view gets its
  // first size here.
  fit_controller();
  view_->Navigate(os::to_wide(kStartUrl).c_str());
  controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

// Used for the main view and for page windows alike, so a handler that must tell them apart
// compares `sender` with view_.
void WebViewWindow::prepare_view(ICoreWebView2* view) {
  configure_settings(view);
  add_handlers(view);
  view->AddScriptToExecuteOnDocumentCreated(os::to_wide(bridge_script()).c_str(), nullptr);
}

// The later settings live in newer interfaces. Where the installed runtime lacks one, query
// answers false and that setting keeps the runtime's default.
void WebViewWindow::configure_settings(ICoreWebView2* view) {
  ComRef<ICoreWebView2Settings> settings;
  if (FAILED(view->get_Settings(settings.put())) || !settings) return;
  settings->put_AreDevToolsEnabled(FALSE);
  settings->put_IsStatusBarEnabled(FALSE);
  settings->put_IsZoomControlEnabled(FALSE);  // Ctrl+wheel and Ctrl+plus/minus
  settings->put_AreHostObjectsAllowed(FALSE);
  // The bridge's calls arrive as web messages; without this the WebMessageReceived handler would
  // not be called.
  settings->put_IsWebMessageEnabled(TRUE);
  settings->put_AreDefaultContextMenusEnabled(TRUE);  // filtered to editing entries below
  // Browser keys (reload, find, print, caret browsing, history) off; editing keys stay.
  ComRef<ICoreWebView2Settings3> settings3;
  if (settings.query(IID_ICoreWebView2Settings3, settings3)) settings3->put_AreBrowserAcceleratorKeysEnabled(FALSE);
  ComRef<ICoreWebView2Settings4> settings4;
  if (settings.query(IID_ICoreWebView2Settings4, settings4)) {
    settings4->put_IsPasswordAutosaveEnabled(FALSE);
    settings4->put_IsGeneralAutofillEnabled(FALSE);
  }
  ComRef<ICoreWebView2Settings5> settings5;
  if (settings.query(IID_ICoreWebView2Settings5, settings5)) settings5->put_IsPinchZoomEnabled(FALSE);
  ComRef<ICoreWebView2Settings6> settings6;
  if (settings.query(IID_ICoreWebView2Settings6, settings6)) settings6->put_IsSwipeNavigationEnabled(FALSE);
}

void WebViewWindow::add_handlers(ICoreWebView2* view) {
  // One token is overwritten by each registration, since no handler is removed one by one.
  EventRegistrationToken token;
  // WebResourceRequested is raised only for addresses that match a filter, so without this line
  // the handler below would stay idle.
  view->AddWebResourceRequestedFilter(L"velort://app/*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  auto* resource = make_handler<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                ICoreWebView2WebResourceRequestedEventArgs*>(
      IID_ICoreWebView2WebResourceRequestedEventHandler,
      [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
        ComRef<ICoreWebView2WebResourceRequest> request;
        LPWSTR uri = nullptr;
        if (FAILED(args->get_Request(request.put())) || FAILED(request->get_Uri(&uri))) return S_OK;
        WebResourceAnswer answer = answer_web_resource(ctx_, os::from_wide(take_co_string(uri)));
        ComRef<IStream> stream;
        // SHCreateMemStream copies the bytes, so the stream does not depend on `answer`. The
        // reference it returns passes to `stream`.
        stream.attach(SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size())));
        ComRef<ICoreWebView2WebResourceResponse> response;
        if (SUCCEEDED(environment_->CreateWebResourceResponse(stream.get(), answer.status,
                                                              os::to_wide(answer.reason).c_str(),
                                                              os::to_wide(answer.headers).c_str(), response.put()))) {
          args->put_Response(response.get());
        }
        return S_OK;
      });
  view->add_WebResourceRequested(resource, &token);
  resource->Release();

  // Only the top-level document's messages: frames are never registered for web messages.
  auto* message = make_handler<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                               ICoreWebView2WebMessageReceivedEventArgs*>(
      IID_ICoreWebView2WebMessageReceivedEventHandler,
      [this](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
        LPWSTR source = nullptr;
        LPWSTR text = nullptr;
        if (FAILED(args->get_Source(&source))) return S_OK;
        // The address of the posting document goes to answer_web_message together with the text,
        // and take_co_string frees the original string.
        const std::string from = os::from_wide(take_co_string(source));
        if (FAILED(args->TryGetWebMessageAsString(&text))) return S_OK;  // not a string: not the bridge's
        const std::string reply =
            answer_web_message(ctx_.commands, platform_, from, os::from_wide(take_co_string(text)));
        // The command may have been exit_app, which sets exiting_ before this line; its reply is
        // then dropped. Replying through `sender` rather than view_ gives a page window the
        // answers to its own calls.
        if (!reply.empty() && !exiting_) sender->PostWebMessageAsString(os::to_wide(reply).c_str());
        return S_OK;
      });
  view->add_WebMessageReceived(message, &token);
  message->Release();

  auto* navigation = make_handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                  ICoreWebView2NavigationStartingEventArgs*>(
      IID_ICoreWebView2NavigationStartingEventHandler,
      [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
        LPWSTR uri = nullptr;
        // Starts as FALSE, so a failed query below counts as a navigation without a user's action.
        BOOL user = FALSE;
        if (FAILED(args->get_Uri(&uri))) return S_OK;
        const std::string target = os::from_wide(take_co_string(uri));
        args->get_IsUserInitiated(&user);
        // Load is the one case that returns from inside the switch; the others fall through to
        // put_Cancel, so this view stays on its page.
        switch (decide_navigation(target, user != FALSE)) {
          case Navigation::Load: return S_OK;
          case Navigation::OpenOutside: open_with_default_program(target); break;
          case Navigation::Ignore: break;
        }
        args->put_Cancel(TRUE);
        return S_OK;
      });
  view->add_NavigationStarting(navigation, &token);
  navigation->Release();

  auto* new_window = make_handler<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2NewWindowRequestedEventArgs*>(
      IID_ICoreWebView2NewWindowRequestedEventHandler,
      [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) -> HRESULT {
        LPWSTR uri = nullptr;
        BOOL user = FALSE;
        args->put_Handled(TRUE);  // the runtime never opens a window of its own
        if (FAILED(args->get_Uri(&uri))) return S_OK;
        const std::string target = os::from_wide(take_co_string(uri));
        args->get_IsUserInitiated(&user);
        // A window that a script opened without a click opens nothing, as WebKit's pop-up rule does
        // on Linux; the rest is the core's rule.
        if (!user) return S_OK;
        const auto is_page = [this](std::string_view own) { return is_ui_page(ctx_, own); };
        // `true` is the user's click: the check above has already returned for a window opened
        // without one.
        switch (decide_new_window(target, true, is_page)) {
          case NewWindow::OpenOutside: open_with_default_program(target); break;
          case NewWindow::OpenOwnDocument: open_own_document(target); break;
          case NewWindow::OwnWindow: open_page_window(args); break;
          case NewWindow::Ignore: break;
        }
        return S_OK;
      });
  view->add_NewWindowRequested(new_window, &token);
  new_window->Release();

  auto* close = make_handler<ICoreWebView2WindowCloseRequestedEventHandler, ICoreWebView2*, IUnknown*>(
      IID_ICoreWebView2WindowCloseRequestedEventHandler, [this](ICoreWebView2* sender, IUnknown*) -> HRESULT {
        // window.close(): in the main window the page's fallback when exit_app could not be called;
        // a page window simply closes.
        if (sender == view_.get()) {
          request_exit(0);
        } else {
          for (const auto& page : pages_) {
            // Posted rather than closed here: close_page_window would erase from pages_ during
            // this loop and drop the view whose event is still being handled.
            if (page->view.get() == sender) PostMessageW(page->hwnd, WM_CLOSE, 0, 0);
          }
        }
        return S_OK;
      });
  view->add_WindowCloseRequested(close, &token);
  close->Release();

  auto* failed =
      make_handler<ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*>(
          IID_ICoreWebView2ProcessFailedEventHandler,
          [this](ICoreWebView2* sender, ICoreWebView2ProcessFailedEventArgs* args) -> HRESULT {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind;
            // During an exit the browser process is meant to end, so nothing is restarted then.
            if (FAILED(args->get_ProcessFailedKind(&kind)) || exiting_) return S_OK;
            if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
              if (sender != view_.get()) return S_OK;  // the main view's report restarts everything
              // The whole runtime went: start it again. The saved data is in the profile.
              close_page_windows();
              // The members must be empty before create_environment, whose callbacks fill them
              // again later. Until then emit_script and fit_controller do nothing.
              view_.reset();
              if (controller_) controller_->Close();
              controller_.reset();
              environment_.reset();
              create_environment();
            } else if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED ||
                       kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
              // A page window reloads its own page; the main window goes back to the start page.
              if (sender == view_.get()) {
                sender->Navigate(os::to_wide(kStartUrl).c_str());
              } else {
                sender->Reload();
              }
            }
            return S_OK;
          });
  view->add_ProcessFailed(failed, &token);
  failed->Release();

  ComRef<ICoreWebView2_4> view4;
  // Downloads are reported by ICoreWebView2_4. A runtime without it keeps its own download
  // handling, and reserve_download is not called.
  if (SUCCEEDED(view->QueryInterface(IID_ICoreWebView2_4, reinterpret_cast<void**>(view4.put()))) && view4) {
    auto* download = make_handler<ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                                  ICoreWebView2DownloadStartingEventArgs*>(
        IID_ICoreWebView2DownloadStartingEventHandler,
        [this](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) -> HRESULT {
          reserve_download(args);
          return S_OK;
        });
    view4->add_DownloadStarting(download, &token);
    download->Release();
  }
  ComRef<ICoreWebView2_11> view11;
  // The same for the menu: without ICoreWebView2_11 the runtime shows its default entries
  // unfiltered.
  if (SUCCEEDED(view->QueryInterface(IID_ICoreWebView2_11, reinterpret_cast<void**>(view11.put()))) && view11) {
    auto* menu = make_handler<ICoreWebView2ContextMenuRequestedEventHandler, ICoreWebView2*,
                              ICoreWebView2ContextMenuRequestedEventArgs*>(
        IID_ICoreWebView2ContextMenuRequestedEventHandler,
        [this](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* args) -> HRESULT {
          filter_context_menu(args);
          return S_OK;
        });
    view11->add_ContextMenuRequested(menu, &token);
    menu->Release();
  }
}

// Opens a native window, defers the page's request, and creates a controller in the shared
// environment whose view is handed back as the new window. The controller comes later, in a
// callback, so the request's arguments and deferral are kept alive until then.
void WebViewWindow::open_page_window(ICoreWebView2NewWindowRequestedEventArgs* args) {
  auto page = std::make_unique<PageWindow>();
  page->owner = this;
  // The PageWindow itself is the creation parameter, so page_window_proc finds it from WM_NCCREATE
  // on; its controller is still empty then.
  page->hwnd =
      CreateWindowExW(0, kPageWindowClass, os::to_wide(ctx_.window.title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, page.get());
  if (!page->hwnd) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const UINT dpi = GetDpiForWindow(page->hwnd);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
  const Rect placed =
      centred_window({monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom},
                     {frame.left, frame.top, frame.right, frame.bottom}, kPageWidth, kPageHeight, dpi);
  SetWindowPos(page->hwnd, nullptr, placed.left, placed.top, placed.width(), placed.height(), SWP_NOZORDER);
  ShowWindow(page->hwnd, SW_SHOWNORMAL);

  // The runtime waits for the new view until the deferral completes.
  ICoreWebView2Deferral* deferral = nullptr;
  if (FAILED(args->GetDeferral(&deferral))) {
    // Destroyed while `page` still exists, because page_window_proc reads it until the window is
    // gone. It is not in pages_ yet, so close_page_window is not needed.
    DestroyWindow(page->hwnd);
    return;
  }
  // The arguments are lent for this event only, while the callback runs later. Each way out below
  // gives back this reference together with the deferral.
  args->AddRef();
  // Taken before the move, which leaves `page` null. The PageWindow keeps its address, as only the
  // pointer that owns it moves.
  PageWindow* target = page.get();
  pages_.push_back(std::move(page));
  auto* created =
      make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>(
          IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
          [this, target, args, deferral](HRESULT hr, ICoreWebView2Controller* controller) -> HRESULT {
            if (SUCCEEDED(hr) && controller) {
              controller->AddRef();
              target->controller.attach(controller);
              if (SUCCEEDED(controller->get_CoreWebView2(target->view.put())) && target->view) {
                prepare_view(target->view.get());
                RECT bounds;
                GetClientRect(target->hwnd, &bounds);
                controller->put_Bounds(bounds);
                // Given over after prepare_view, so the handlers and the bridge script are in
                // place before the first document. There is no Navigate here: the runtime loads
                // the requested address into the view it is handed.
                args->put_NewWindow(target->view.get());
              }
            }
            // Without a view the window would stay blank. The close is posted, so it happens after
            // this callback has finished with `target`.
            if (!target->view) PostMessageW(target->hwnd, WM_CLOSE, 0, 0);
            args->put_Handled(TRUE);
            // Needed after success and failure alike, since the runtime holds the request open
            // until the deferral completes.
            deferral->Complete();
            deferral->Release();
            args->Release();
            return S_OK;
          });
  // When creation does not even start, the same ending as in the callback is done here.
  if (FAILED(environment_->CreateCoreWebView2Controller(target->hwnd, created))) {
    args->put_Handled(TRUE);
    deferral->Complete();
    deferral->Release();
    args->Release();
    PostMessageW(target->hwnd, WM_CLOSE, 0, 0);
  }
  created->Release();
}

// Closes the controller, destroys the window and frees `page`, which the caller must not touch
// afterwards. WM_CLOSE and close_page_windows both end here.
void WebViewWindow::close_page_window(PageWindow* page) {
  if (page->controller) page->controller->Close();
  page->view.reset();
  page->controller.reset();
  if (page->hwnd) {
    // Cleared first, so that messages sent during DestroyWindow get the default handling instead
    // of reaching a page half taken apart.
    SetWindowLongPtrW(page->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(page->hwnd);
  }
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    // Erasing frees the PageWindow and invalidates `it`, hence the break at once.
    if (it->get() == page) {
      pages_.erase(it);
      break;
    }
  }
}

// Takes the last entry anew each time, because close_page_window erases it from pages_; an
// iterator kept across the calls would go stale.
void WebViewWindow::close_page_windows() {
  while (!pages_.empty()) close_page_window(pages_.back().get());
}

LRESULT CALLBACK WebViewWindow::page_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Windows sends some messages before WM_NCCREATE, when no pointer is stored yet, and others
  // after close_page_window has cleared it.
  if (!page) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_CLOSE:
      page->owner->close_page_window(page);  // frees `page`
      // Not passed on: the default answer to WM_CLOSE is to destroy the window, which has already
      // been done.
      return 0;
    case WM_SIZE:
      if (page->controller) {
        RECT bounds;
        GetClientRect(hwnd, &bounds);
        page->controller->put_Bounds(bounds);
      }
      return 0;
    case WM_MOVE:
      // The webview cannot see its parent move, and the runtime needs the new position to place
      // what it draws outside the page.
      if (page->controller) page->controller->NotifyParentWindowPositionChanged();
      break;
    case WM_DPICHANGED: {
      // Windows supplies a rectangle suited to the new DPI. Taking it over changes the size, and
      // the WM_SIZE that follows fits the controller.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WebViewWindow::reserve_download(ICoreWebView2DownloadStartingEventArgs* args) {
  // A download the page started by itself goes where save_file_to_downloads puts files, under a
  // free name: the empty file reserves the name and the download then fills it.
  LPWSTR suggested = nullptr;
  std::wstring path = SUCCEEDED(args->get_ResultFilePath(&suggested)) ? take_co_string(suggested) : L"";
  // Keeps what follows the last separator: in "C:\Temp\report.pdf" that is index 7, so the name
  // starts at 8, "report.pdf". Without a separator the whole text is the name.
  const std::wstring name =
      path.substr(path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/") + 1);
  const SaveOutcome reserved = save_new_file(download_folder(platform_.user_folders()), os::from_wide(name), {});
  if (!reserved.ok) {
    // With no name reserved the download is given up, instead of going to the path the runtime
    // suggested.
    args->put_Cancel(TRUE);
    return;
  }
  args->put_ResultFilePath(os::to_wide(reserved.path).c_str());
  args->put_Handled(TRUE);  // no download bubble of the runtime's own
}

void WebViewWindow::filter_context_menu(ICoreWebView2ContextMenuRequestedEventArgs* args) {
  ComRef<ICoreWebView2ContextMenuItemCollection> items;
  UINT32 count = 0;
  if (FAILED(args->get_MenuItems(items.put())) || FAILED(items->get_Count(&count))) return;
  // Goes from the last entry to the first, since a removal shifts only the entries after it. A
  // count of 3 visits 2, 1, 0; a count of 0 skips the loop.
  for (UINT32 i = count; i-- > 0;) {
    ComRef<ICoreWebView2ContextMenuItem> item;
    LPWSTR name = nullptr;
    if (FAILED(items->GetValueAtIndex(i, item.put())) || FAILED(item->get_Name(&name))) continue;
    if (!keep_context_menu_item(take_co_string(name))) items->RemoveValueAtIndex(i);
  }
  if (SUCCEEDED(items->get_Count(&count)) && count == 0) args->put_Handled(TRUE);  // nothing left: no menu
}

// Writes one of the program's own documents to a temporary folder and opens it in the system's
// default program. An address that ctx_.serve does not answer opens nothing.
void WebViewWindow::open_own_document(const std::string& uri) {
  auto resp = ctx_.serve(uri);
  if (!resp) return;
  if (documents_dir_.empty()) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0) return;
    // Made at the first document and kept for later ones; the destructor removes it. GetTempPathW
    // ends its answer with a backslash, so the name is simply appended, and the process number
    // keeps two running copies apart: "C:\Temp\velort-documents-4321".
    documents_dir_ = os::from_wide(std::wstring(temp, n)) + "velort-documents-" + std::to_string(GetCurrentProcessId());
  }
  const SaveOutcome saved = save_new_file(documents_dir_, own_document_file_name(uri), resp->body);
  // Opens the path that save_new_file reports, which need not be the name asked for.
  if (saved.ok) open_with_default_program(saved.path);
}

// Makes the view fill the client area. WM_SIZE can come before the controller exists or after it
// was closed, hence the check.
void WebViewWindow::fit_controller() {
  if (!controller_) return;
  RECT bounds;
  GetClientRect(hwnd_, &bounds);
  controller_->put_Bounds(bounds);
}

// Without a view, as before creation or during a restart, the script is dropped and not kept for
// later. Its result is not awaited.
void WebViewWindow::emit_script(const std::string& script) {
  if (view_ && !script.empty()) view_->ExecuteScript(os::to_wide(script).c_str(), nullptr);
}

void WebViewWindow::request_exit(int code) {
  // Only the first request counts, so a later one, such as window.close() after exit_app, does not
  // change the exit code.
  if (exiting_) return;
  // Set before the steps below: from here on replies are withheld and an ending browser process is
  // not started again.
  exiting_ = true;
  exit_code_ = code;
  // After the current command has answered: the window goes at once; the webview is closed once the
  // runtime's handler that carried exit_app has returned (close_webview), and the runtime's browser
  // process, which writes the page's storage, is given time to end.
  ShowWindow(hwnd_, SW_HIDE);
  close_page_windows();
  // The upper limit of the wait: finish_exit runs after 5000 ms if the browser process has not
  // reported its end by then.
  SetTimer(hwnd_, kExitTimer, kExitWaitMs, nullptr);
  PostMessageW(hwnd_, kCloseWebViewMessage, 0, 0);
}

// Closes the main view while the native window lives on, because the exit timer belongs to it.
// environment_ is kept too, as it is the object that reports the browser's end.
void WebViewWindow::close_webview() {
  ComRef<ICoreWebView2Environment5> env5;
  // Without ICoreWebView2Environment5 there is no such report, and the timer alone ends the exit.
  if (environment_.query(IID_ICoreWebView2Environment5, env5)) {
    auto* exited = make_handler<ICoreWebView2BrowserProcessExitedEventHandler, ICoreWebView2Environment*,
                                ICoreWebView2BrowserProcessExitedEventArgs*>(
        IID_ICoreWebView2BrowserProcessExitedEventHandler,
        [this](ICoreWebView2Environment*, ICoreWebView2BrowserProcessExitedEventArgs*) -> HRESULT {
          finish_exit();
          return S_OK;
        });
    EventRegistrationToken token;
    // Registered before the controller closes, since closing the last view is what lets the
    // browser process end and the event might otherwise be missed.
    env5->add_BrowserProcessExited(exited, &token);
    exited->Release();
  }
  view_.reset();
  if (controller_) controller_->Close();
  controller_.reset();
}

// Reached from the browser's exit event, the timer and WM_CLOSE. The flag lets only the first of
// them post WM_QUIT, with the code stored by request_exit.
void WebViewWindow::finish_exit() {
  if (quit_posted_) return;
  quit_posted_ = true;
  KillTimer(hwnd_, kExitTimer);
  PostQuitMessage(exit_code_);
}

LRESULT CALLBACK WebViewWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WebViewWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // hwnd_ is set only after CreateWindowExW returns, and handle() relies on it, so earlier
  // messages take the default path.
  if (!self || !self->hwnd_) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

// Handles the main window's messages. A case that returns 0 has dealt with its message; one that
// breaks also gets the default handling.
LRESULT WebViewWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE: {
      // Close button, system menu, Alt+F4: the page decides (it asks and calls exit_app).
      const CloseDecision decision = decide_close(exiting_);
      emit_script(decision.page_script);
      // finish_exit ends the loop without destroying the window; the destructor does that once
      // run() has returned.
      if (decision.destroy_window) finish_exit();
      return 0;
    }
    case WM_SIZE: fit_controller(); return 0;
    case WM_MOVE:
    case WM_MOVING:
      // WM_MOVING comes repeatedly while the user drags, so the webview is told during the drag
      // and not only at its end.
      if (controller_) controller_->NotifyParentWindowPositionChanged();
      break;
    case WM_SETFOCUS:
      // Keyboard focus lands on the outer window, for example after switching programs; unless it
      // is passed on, keys would not reach the page.
      if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      return 0;
    case WM_GETMINMAXINFO: {
      // The inner size never below the minimum, at the window's own DPI.
      const UINT dpi = GetDpiForWindow(hwnd_);
      // Starts as the smallest client area at this DPI; the next call widens it by the frame,
      // because ptMinTrackSize measures the whole window.
      RECT frame{0, 0, scale_for_dpi(ctx_.window.min_width, dpi), scale_for_dpi(ctx_.window.min_height, dpi)};
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      // left is negative after the adjustment, so the subtraction adds both borders: from -8 to
      // 808 is a width of 816.
      info->ptMinTrackSize.x = frame.right - frame.left;
      info->ptMinTrackSize.y = frame.bottom - frame.top;
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // The resize brings a WM_SIZE, through which fit_controller adapts the view to the new DPI.
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_TIMER:
      if (wparam == kExitTimer) finish_exit();
      return 0;
    case kCloseWebViewMessage: close_webview(); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace velort::windows_host
