/*
 * Runs the calculation from argument JSON to result JSON under the native rules, dated by the
 * caller or the local clock.
 */
#include "velort/allowance/command.hpp"

namespace velort::allowance {

std::string calculateResultsCommand(std::string_view argsJson, const Date& today) {
  const engine::JsonDoc doc(argsJson);
  return writeNativeResult(calculate(readNativeInput(doc.root(), today), Rules::Native));
}

std::string calculateResultsCommand(std::string_view argsJson) {
  return calculateResultsCommand(argsJson, localToday());
}

}  // namespace velort::allowance
