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
              return CommandResult::success(Json::parse(allowance::calculateResultsCommand(plain.dump())));
            } catch (const allowance::JsonError& e) {
              return CommandResult::failure(e.what());
            }
          }};
}

}  // namespace velort
