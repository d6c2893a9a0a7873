// Host-to-page events: the script that hands one event to the page's listeners.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velort {

// JavaScript that calls every listener the page registered for `event` with `payload`. The name and
// payload are embedded as JSON literals, so no text can break out of the call.
std::string event_dispatch_script(std::string_view event, const nlohmann::json& payload);

inline constexpr std::string_view kExitConfirmEvent = "request-exit-confirm";

}  // namespace velort
