// UTF-8 inside the program, UTF-16 at every Windows call.
#pragma once

#include <string>
#include <string_view>

namespace velort::windows_host {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's own description of a Win32 or HRESULT error code, in the user's language.
std::string system_message(unsigned long code);

}  // namespace velort::windows_host
