#pragma once
// The native command `calculate_results`: the calculation under the native command's rules, with typed
// arguments. No screen calls it; the host offers it on its command channel.
#include <string>
#include <string_view>

#include "velort/allowance/json_io.hpp"

namespace velort::allowance {

inline constexpr const char* kCalculateResultsCommand = "calculate_results";

// The argument object's JSON text -> the result's. Throws JsonError (Russian message naming the argument) for
// a missing `periods`, `start`, `end`, `norm` or other argument, or one of the wrong type. Dates not in
// YYYY-MM-DD leave their period out. `today` is the machine's local date unless given.
std::string calculateResultsCommand(std::string_view argsJson);
std::string calculateResultsCommand(std::string_view argsJson, const Date& today);

}  // namespace velort::allowance
