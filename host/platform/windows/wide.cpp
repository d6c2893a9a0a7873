/*
 * Converts between UTF-8 and UTF-16 by asking the system for the needed length first and then
 * filling a string of exactly that size; error texts arrive as UTF-16 and leave through the same
 * conversion.
 */
#include "wide.h"

#include <windows.h>

namespace velort::windows_host {

std::wstring widen(std::string_view utf8) {
  // The API reports a zero length as an error, so empty input is answered before the call.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string system_message(unsigned long code) {
  wchar_t* text = nullptr;
  // The system allocates the text and writes its address through the cast pointer, hence the
  // LocalFree after the copy.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n && text ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  // System texts end in a full stop and CRLF, which would break a sentence built around them.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty()) {
    wchar_t hex[16];
    wsprintfW(hex, L"0x%08lX", code);
    return "код ошибки " + narrow(hex);
  }
  return narrow(message);
}

}  // namespace velort::windows_host
