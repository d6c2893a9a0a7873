// The few COM objects the WebView2 SDK asks its host for. MinGW has no WRL, so these are written out:
// one reference-counted handler template for the SDK's completion and event handlers, the
// environment options and the custom scheme registration.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "WebView2.h"

namespace velort::windows_host {

// Owns one reference to a COM object.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() { reset(); }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  // For the SDK's out-parameters: releases what is held and answers the slot to fill.
  T** put() {
    reset();
    return &p_;
  }
  void attach(T* p) {
    reset();
    p_ = p;
  }
  // Another interface of the same object, or an empty reference when the runtime is too old for it.
  template <typename U>
  bool query(REFIID iid, ComRef<U>& out) const {
    return p_ && SUCCEEDED(p_->QueryInterface(iid, reinterpret_cast<void**>(out.put())));
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Takes a string the SDK allocated with CoTaskMemAlloc.
std::wstring take_co_string(LPWSTR text);

// A handler of one SDK interface `I` whose Invoke takes `Args`: Invoke calls `fn`.
template <typename I, typename... Args>
class Handler final : public I {
 public:
  Handler(REFIID iid, std::function<HRESULT(Args...)> fn) : iid_(iid), fn_(std::move(fn)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
      *out = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return fn_(args...); }

 private:
  ~Handler() = default;
  IID iid_;
  std::function<HRESULT(Args...)> fn_;
  std::atomic<ULONG> refs_{1};
};

// A new handler with one reference, which the caller hands to the SDK and then releases.
template <typename I, typename... Args, typename F>
I* make_handler(REFIID iid, F&& fn) {
  return new Handler<I, Args...>(iid, std::function<HRESULT(Args...)>(std::forward<F>(fn)));
}

// Copies `text` into memory the caller frees with CoTaskMemFree, as the SDK's getters must answer.
HRESULT co_task_string(const std::wstring& text, LPWSTR* out);

// The custom scheme of the private origin: registered with an authority ("velort://app/..."), so the
// page has a real origin, and treated as secure, so storage, crypto and workers behave as on https.
class SchemeRegistration final : public ICoreWebView2CustomSchemeRegistration {
 public:
  explicit SchemeRegistration(std::wstring scheme) : scheme_(std::move(scheme)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* value) override { return co_task_string(scheme_, value); }
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* value) override { return answer(value, TRUE); }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override;
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* value) override { return answer(value, TRUE); }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }

 private:
  ~SchemeRegistration() = default;
  static HRESULT answer(BOOL* out, BOOL value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
  }
  std::wstring scheme_;
  std::atomic<ULONG> refs_{1};
};

// The environment options: the same in every copy of the program (nothing taken from the machine or
// the moment), since the runtime lets a second copy share the profile's browser process only when
// they match. The one option set is the private origin's scheme.
class EnvironmentOptions final : public ICoreWebView2EnvironmentOptions, public ICoreWebView2EnvironmentOptions4 {
 public:
  explicit EnvironmentOptions(std::wstring scheme);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return co_task_string(L"", value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return co_task_string(L"", value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(UINT32* count,
                                                         ICoreWebView2CustomSchemeRegistration*** schemes) override;
  HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  ~EnvironmentOptions();
  SchemeRegistration* scheme_;
  std::atomic<ULONG> refs_{1};
};

}  // namespace velort::windows_host
