// calculate_results {periods, gender, climateZone, itemTotals, customPrices, dismissalGroup, dismissalDate?}
//   -> the compensation calculation under the native command's rules (engine/allowance). The channel checks
//   the top-level arguments; the engine checks each period (a missing start, end or norm names it) and
//   leaves out periods whose dates are not YYYY-MM-DD.
#include "command_channel.h"
#include "velort/allowance/command.hpp"

namespace velort {

Command calculate_results_command() {
  return {allowance::kCalculateResultsCommand,
          {{"periods", ArgType::Array},
           {"gender", ArgType::String},
           {"climateZone", ArgType::String},
           {"itemTotals", ArgType::Object},
           {"customPrices", ArgType::Object},
           {"dismissalGroup", ArgType::String},
           {"dismissalDate", ArgType::Any, false}},
          [](const Json& args, HostPlatform&) {
            Json plain = args;
            restore_arrays(plain);  // the channel hands small-integer arrays over as binary
            try {
              const auto today = allowance::localToday();
              const auto input = allowance::readNativeInput(nlohmann::ordered_json::parse(plain.dump()), today);
              const auto result = allowance::calculate(input, allowance::Rules::Native);
              return CommandResult::success(Json::parse(allowance::writeNativeResult(result)));
            } catch (const allowance::ArgumentError& e) {
              return CommandResult::failure(e.what());
            }
          }};
}

}  // namespace velort
