/*
 * Runs the native calculation on JSON arguments: input is read, calculated and written as text,
 * which is parsed back into JSON. The shorter overloads supply today's date.
 */
#include "velort/allowance/command.hpp"

namespace velort::allowance {

nlohmann::ordered_json calculateResultsCommand(const nlohmann::ordered_json& args, const Date& today) {
  const CalculationResult result = calculate(readNativeInput(args, today), Rules::Native);
  return nlohmann::ordered_json::parse(writeNativeResult(result));
}

nlohmann::ordered_json calculateResultsCommand(const nlohmann::ordered_json& args) {
  return calculateResultsCommand(args, localToday());
}

nlohmann::ordered_json calculateResultsCommand(const nlohmann::json& args) {
  // Going through text converts between the two JSON types; keys arrive already sorted.
  return calculateResultsCommand(nlohmann::ordered_json::parse(args.dump()), localToday());
}

}  // namespace velort::allowance
