// Velort for Windows: builds the application context on a start-up thread, finds the WebView2
// runtime, opens the main window on the private origin and runs the message loop until the page
// calls exit_app. A GUI program has no console, so a failed start is told in a message box.
#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app_context.h"
#include "webview2_loader.h"
#include "webview_window.h"
#include "os/files.h"
#include "os/wide.h"

namespace {

namespace os = velort::os;

// The context is large; its builder gets a stack of its own rather than the main thread's.
constexpr SIZE_T kStartupStack = 8u * 1024u * 1024u;
constexpr int kStartFailed = 101;

constexpr char kNoRuntimeText[] =
    "Для работы программы нужна среда Microsoft Edge WebView2 Runtime, а на этом компьютере она не "
    "установлена.\n\nЗагрузите её с сайта Microsoft: https://developer.microsoft.com/microsoft-edge/webview2/ "
    "(раздел «Evergreen», установщик «Evergreen Bootstrapper»), установите и запустите программу снова. "
    "В Windows 11 эта среда обычно уже есть; если её удалили, обратитесь к администратору.";

struct Startup {
  std::unique_ptr<velort::AppContext> context;
  std::string error;
};

DWORD WINAPI build_on_thread(void* data) {
  auto* out = static_cast<Startup*>(data);
  try {
    out->context = velort::build_app_context();
  } catch (const std::exception& e) {
    out->error = e.what();
  }
  return 0;
}

int fail(const std::string& text) {
  MessageBoxW(nullptr, os::to_wide(text).c_str(), L"ZARN Diri Vud", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return kStartFailed;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // No command-line arguments are interpreted.
  Startup startup;
  HANDLE thread =
      CreateThread(nullptr, kStartupStack, build_on_thread, &startup, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return fail("Программа не запустилась: unable to create thread with 8MiB stack");
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  if (!startup.context) {
    return fail("Программа не запустилась: the generated application context failed during creation: " + startup.error);
  }

  std::string error;
  auto loader = velort::windows_host::WebView2Loader::load(&error);
  if (!loader) return fail("Программа не запустилась: не найдена библиотека WebView2Loader.dll.\n\n" + error);
  if (!loader->runtime_version()) return fail(kNoRuntimeText);

  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return fail("Программа не запустилась: running the application failed: COM");
  }
  int code = kStartFailed;
  {
    velort::windows_host::WebViewWindow window(*startup.context, *loader, instance);
    code = window.run();
    if (!window.start_error().empty())
      code = fail("Программа не запустилась: running the application failed: " + window.start_error());
  }
  CoUninitialize();
  return code;
}
