/*
 * Implements the COM objects that describe the host's environment options and custom scheme to
 * WebView2, and the helpers that carry strings across that boundary. Both objects start with one
 * reference, held by their creator, and delete themselves when the last one is released.
 * EnvironmentOptions keeps a reference to its SchemeRegistration for life and gives out another
 * with each registration list.
 */
#include "com_handlers.h"

#include <cstring>

namespace velort::windows_host {
namespace {

// The oldest runtime whose interfaces the window uses (custom schemes came with 101.0.1210).
constexpr wchar_t kTargetCompatibleBrowserVersion[] = L"101.0.1210.39";

}  // namespace

HRESULT co_task_string(const std::wstring& text, LPWSTR* out) {
  if (!out) return E_POINTER;
  // Counts the terminator too: "velort" takes (6 + 1) * 2 = 14 bytes with the two-byte wchar_t of
  // Windows.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, text.c_str(), bytes);
  return S_OK;
}

std::wstring take_co_string(LPWSTR text) {
  // Null gives an empty string. The text is copied first and then freed, so the caller's pointer
  // is dead afterwards.
  std::wstring out = text ? text : L"";
  if (text) CoTaskMemFree(text);
  return out;
}

HRESULT SchemeRegistration::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ICoreWebView2CustomSchemeRegistration)) {
    *out = static_cast<ICoreWebView2CustomSchemeRegistration*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG SchemeRegistration::Release() {
  // The count is kept in a local because refs_ no longer exists after `delete this`.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT SchemeRegistration::GetAllowedOrigins(UINT32* count, LPWSTR** origins) {
  // No other origin may make requests to the scheme.
  if (!count || !origins) return E_POINTER;
  *count = 0;
  *origins = nullptr;
  return S_OK;
}

EnvironmentOptions::EnvironmentOptions(std::wstring scheme) : scheme_(new SchemeRegistration(std::move(scheme))) {}

// Gives back only the reference from construction; a registration handed out earlier lives on
// until its holder releases it.
EnvironmentOptions::~EnvironmentOptions() { scheme_->Release(); }

HRESULT EnvironmentOptions::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  // Both bases derive from IUnknown; answering IUnknown through the same base each time gives the
  // one pointer COM identity requires.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ICoreWebView2EnvironmentOptions)) {
    *out = static_cast<ICoreWebView2EnvironmentOptions*>(this);
  } else if (IsEqualIID(riid, IID_ICoreWebView2EnvironmentOptions4)) {
    *out = static_cast<ICoreWebView2EnvironmentOptions4*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG EnvironmentOptions::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT EnvironmentOptions::get_TargetCompatibleBrowserVersion(LPWSTR* value) {
  return co_task_string(kTargetCompatibleBrowserVersion, value);
}

HRESULT EnvironmentOptions::get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) {
  if (!value) return E_POINTER;
  *value = FALSE;
  return S_OK;
}

HRESULT EnvironmentOptions::GetCustomSchemeRegistrations(UINT32* count,
                                                         ICoreWebView2CustomSchemeRegistration*** schemes) {
  if (!count || !schemes) return E_POINTER;
  auto** list = static_cast<ICoreWebView2CustomSchemeRegistration**>(
      CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
  if (!list) return E_OUTOFMEMORY;
  // The caller releases each entry and frees the array, so the entry needs a reference of its own.
  scheme_->AddRef();
  list[0] = scheme_;
  *schemes = list;
  *count = 1;
  return S_OK;
}

}  // namespace velort::windows_host
