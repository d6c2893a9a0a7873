// The WebView2 loader, WebView2Loader.dll from the program's own folder, loaded at run time: MinGW
// cannot link the SDK's MSVC import or static library. The loader finds the runtime installed for
// the system (no private runtime folder is configured).
#pragma once

#include <optional>
#include <string>

#include "WebView2.h"

namespace velort::windows_host {

class WebView2Loader {
 public:
  // Loads the DLL beside the program. Nullopt, with the reason in `error`, when it is missing or
  // lacks the functions the program calls.
  static std::optional<WebView2Loader> load(std::string* error);

  // The version of the runtime installed for the system; nullopt when there is none.
  std::optional<std::wstring> runtime_version() const;

  HRESULT create_environment(const wchar_t* user_data_folder, ICoreWebView2EnvironmentOptions* options,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) const;

 private:
  using CreateFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                            ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
  using VersionFn = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
  CreateFn create_ = nullptr;
  VersionFn version_ = nullptr;
};

}  // namespace velort::windows_host
