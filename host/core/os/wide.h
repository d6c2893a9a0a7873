// UTF-8 <-> UTF-16 at the Windows API. Invalid UTF-8 becomes U+FFFD, as the system would read it.
#pragma once

#include <string>
#include <string_view>

namespace velort::os {

std::wstring to_wide(std::string_view utf8);
std::string from_wide(std::wstring_view wide);

}  // namespace velort::os
