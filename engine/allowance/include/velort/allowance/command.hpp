#pragma once
// The native command `calculate_results`: the calculation under the native command's rules, with typed
// arguments. No screen calls it; the host offers it on its command channel.
#include <string>

#include <nlohmann/json.hpp>

#include "velort/allowance/json_io.hpp"

namespace velort::allowance {

inline constexpr const char* kCalculateResultsCommand = "calculate_results";

// Throws ArgumentError (Russian message naming the argument) for a missing `periods`, `start`, `end`,
// `norm` or other argument, or one of the wrong type. Dates not in YYYY-MM-DD leave their period out.
// `today` is the machine's local date unless given.
nlohmann::ordered_json calculateResultsCommand(const nlohmann::ordered_json& args);
nlohmann::ordered_json calculateResultsCommand(const nlohmann::ordered_json& args, const Date& today);
nlohmann::ordered_json calculateResultsCommand(const nlohmann::json& args);

}  // namespace velort::allowance
