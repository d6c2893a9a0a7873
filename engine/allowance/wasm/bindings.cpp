// embind surface of the engine for the page: strings and numbers in, JSON out. Results are handed over as
// a view of ASCII bytes in the module's memory (non-ASCII escaped as \uXXXX), which the page decodes at
// once: embind's own string conversion scans byte by byte and decoding UTF-8 costs far more than ASCII.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "velort/allowance/json_io.hpp"

namespace {

using namespace velort::allowance;

// The last answer; the view handed to JavaScript points into it until the next call.
std::string lastAnswer;

emscripten::val view(std::string text) {
  lastAnswer = std::move(text);
  return emscripten::val(emscripten::typed_memory_view(lastAnswer.size(), reinterpret_cast<const unsigned char*>(lastAnswer.data())));
}

emscripten::val catalogueJsonBinding() { return view(catalogueJson(TextStyle::Ascii)); }

// Never throws into JavaScript: a failure comes back as {"error": text}.
emscripten::val calculateJsonBinding(const std::string& argsJson, const std::string& rules, const std::string& todayIso) {
  try {
    const auto today = parseIsoDateStrict(todayIso);
    if (!today) throw ArgumentError("today", "calculate_results: неверная дата «сегодня»: " + todayIso);
    return view(calculateJson(argsJson, rules == "native" ? Rules::Native : Rules::Screen, *today, TextStyle::Ascii));
  } catch (const std::exception& e) {
    return view(nlohmann::json{{"error", e.what()}}.dump(-1, ' ', true, nlohmann::detail::error_handler_t::replace));
  } catch (...) {
    return view(R"({"error":"unknown failure"})");
  }
}

// The screen's calculation in the compact form the wrapper expands; {"error": text} on failure.
emscripten::val calculateScreenWireBinding(const std::string& argsJson, const std::string& todayIso) {
  try {
    const auto today = parseIsoDateStrict(todayIso);
    if (!today) throw ArgumentError("today", "calculate_results: неверная дата «сегодня»: " + todayIso);
    return view(calculateScreenWire(argsJson, *today));
  } catch (const std::exception& e) {
    return view(nlohmann::json{{"error", e.what()}}.dump(-1, ' ', true, nlohmann::detail::error_handler_t::replace));
  } catch (...) {
    return view(R"({"error":"unknown failure"})");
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
  emscripten::function("catalogueJsonBytes", &catalogueJsonBinding);
  emscripten::function("calculateJsonBytes", &calculateJsonBinding);
  emscripten::function("calculateScreenWireBytes", &calculateScreenWireBinding);
  emscripten::function("parseDate", &parseDateBinding);
  emscripten::function("getItemCategory", &getItemCategoryBinding);
  emscripten::function("getRoundedMonths", &getRoundedMonthsBinding);
  emscripten::function("formatCurrency", &formatCurrencyBinding);
}
