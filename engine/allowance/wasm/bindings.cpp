// embind surface of the engine for the page: strings and numbers only, records as JSON.
#include <emscripten/bind.h>

#include <string>

#include "velort/allowance/json_io.hpp"

namespace {

using namespace velort::allowance;

std::string catalogueJsonBinding() { return catalogueJson(); }

// Never throws into JavaScript: a failure comes back as {"error": text}.
std::string calculateJsonBinding(const std::string& argsJson, const std::string& rules, const std::string& todayIso) {
  try {
    const auto today = parseIsoDateStrict(todayIso);
    if (!today) throw ArgumentError("today", "calculate_results: неверная дата «сегодня»: " + todayIso);
    return calculateJson(argsJson, rules == "native" ? Rules::Native : Rules::Screen, *today);
  } catch (const std::exception& e) {
    return nlohmann::json{{"error", e.what()}}.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
  } catch (...) {
    return R"({"error":"unknown failure"})";
  }
}

std::string parseDateBinding(const std::string& text) {
  const auto d = parseDate(text);
  return d ? formatIso(*d) : std::string();
}

std::string getItemCategoryBinding(const std::string& name) { return getItemCategory(name); }

int getRoundedMonthsBinding(int y1, int m1, int d1, int y2, int m2, int d2) {
  const auto s = makeRolledDate(y1, m1, d1);
  const auto e = makeRolledDate(y2, m2, d2);
  if (!s || !e) return 0;
  return getRoundedMonths(*s, *e);
}

std::string formatCurrencyBinding(double amount) { return formatCurrency(amount); }

}  // namespace

EMSCRIPTEN_BINDINGS(velort_allowance) {
  emscripten::function("catalogueJson", &catalogueJsonBinding);
  emscripten::function("calculateJson", &calculateJsonBinding);
  emscripten::function("parseDate", &parseDateBinding);
  emscripten::function("getItemCategory", &getItemCategoryBinding);
  emscripten::function("getRoundedMonths", &getRoundedMonthsBinding);
  emscripten::function("formatCurrency", &formatCurrencyBinding);
}
