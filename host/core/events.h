// Host-to-page events: the script that hands one event to the page's listeners.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace velort {

// JavaScript that calls every listener the page registered for `event` with `payload`. The name and
// payload are embedded as JSON literals, so no text can break out of the call.
std::string event_dispatch_script(std::string_view event, const nlohmann::json& payload);

inline constexpr std::string_view kExitConfirmEvent = "request-exit-confirm";

// Files dropped on the window reach the page's drop zone together, up to this many bytes in all.
inline constexpr std::uint64_t kMaxDropBytes = 64ull * 1024 * 1024;

// Sent when files of a drop were left out; the payload is {message, files: [{name, size, reason}]},
// where message is the Russian text the page shows as it stands.
inline constexpr std::string_view kDroppedFilesRefusedEvent = "dropped-files-refused";

struct RefusedFile {
  std::string name;
  std::uint64_t size = 0;
  std::string read_error;  // empty: left out for the size limit; else why it could not be read
};

nlohmann::json dropped_files_refused_payload(const std::vector<RefusedFile>& files);

}  // namespace velort
