/*
 * Loads WebView2Loader.dll from the program's folder and calls its two functions through pointers
 * looked up by name. load hands out an object only when both pointers are found, so the other
 * methods call them without a check.
 */
#include "webview2_loader.h"

#include <windows.h>

#include <string>

#include "os/files.h"
#include "os/wide.h"

namespace velort::windows_host {

std::optional<WebView2Loader> WebView2Loader::load(std::string* error) {
  // By full path from the program's folder, never through the DLL search order.
  std::wstring path(MAX_PATH, L'\0');
  // A path that does not fit returns n equal to the buffer size, so the buffer doubles, from 260
  // to 520 to 1040 characters, until n is smaller.
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) {
      *error = os::error_text(GetLastError());
      return std::nullopt;
    }
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The + 1 keeps the backslash: "C:\Apps\velort.exe" becomes "C:\Apps\WebView2Loader.dll".
  path = path.substr(0, path.rfind(L'\\') + 1) + L"WebView2Loader.dll";
  HMODULE dll = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!dll) {
    *error = os::from_wide(path) + ": " + os::error_text(GetLastError());
    return std::nullopt;
  }
  WebView2Loader loader;
  loader.create_ = reinterpret_cast<CreateFn>(
      reinterpret_cast<void*>(GetProcAddress(dll, "CreateCoreWebView2EnvironmentWithOptions")));
  loader.version_ = reinterpret_cast<VersionFn>(
      reinterpret_cast<void*>(GetProcAddress(dll, "GetAvailableCoreWebView2BrowserVersionString")));
  if (!loader.create_ || !loader.version_) {
    *error = os::from_wide(path) + ": в библиотеке нет нужных функций";
    return std::nullopt;
  }
  // The library stays loaded, since the copied pointers lead into it.
  return loader;
}

std::optional<std::wstring> WebView2Loader::runtime_version() const {
  LPWSTR version = nullptr;
  const HRESULT hr = version_(nullptr, &version);
  std::optional<std::wstring> out;
  // An empty version counts as no runtime; the text is copied before it is freed.
  if (SUCCEEDED(hr) && version && *version) out = version;
  if (version) CoTaskMemFree(version);
  return out;
}

HRESULT WebView2Loader::create_environment(const wchar_t* user_data_folder, ICoreWebView2EnvironmentOptions* options,
                                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) const {
  return create_(nullptr, user_data_folder, options, done);
}

}  // namespace velort::windows_host
