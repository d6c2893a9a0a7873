// embind surface of the engine for the page: strings and numbers in, JSON out. Results are handed over as
// a view of ASCII bytes (non-ASCII escaped as \uXXXX; see velort/engine/wasm_answer.hpp), since decoding
// UTF-8 in the page costs far more than ASCII.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "velort/allowance/json_io.hpp"
#include "velort/engine/wasm_answer.hpp"

namespace {

using namespace velort::allowance;

emscripten::val catalogueJsonBinding() { return velort::engine::answerView(catalogueJson(TextStyle::Ascii)); }

Date todayOf(const std::string& todayIso) {
  const auto today = parseIsoDateStrict(todayIso);
  if (!today) throw JsonError("today", "calculate_results: неверная дата «сегодня»: " + todayIso);
  return *today;
}

emscripten::val calculateJsonBinding(const std::string& argsJson, const std::string& rules,
                                     const std::string& todayIso) {
  return velort::engine::guardedAnswer([&] {
    return calculateJson(argsJson, rules == "native" ? Rules::Native : Rules::Screen, todayOf(todayIso),
                         TextStyle::Ascii);
  });
}

// The screen's calculation in the compact form the wrapper expands.
emscripten::val calculateScreenWireBinding(const std::string& argsJson, const std::string& todayIso) {
  return velort::engine::guardedAnswer([&] { return calculateScreenWire(argsJson, todayOf(todayIso)); });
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

std::optional<Decree> decreeOfKey(const std::string& key) {
  if (key == "720") return Decree::D720;
  if (key == "789") return Decree::D789;
  if (key == "150") return Decree::D150;
  return std::nullopt;
}

// The parts of a calendar date as JavaScript holds them; no rollover is needed for a real date.
std::string decreeForDateBinding(int year, int month, int day) {
  return std::string(decreeKey(decreeForDate(Date{year, month, day})));
}

// The wear field names in the order the wear arrays below use.
std::string wearFieldNamesBinding() {
  std::string out;
  for (int f = 0; f < kWearFieldCount; ++f) {
    if (f) out += ',';
    out += wearFieldName(static_cast<WearField>(f));
  }
  return out;
}

// An item carrying only the given wear values (months; anything not above 0 counts as absent).
Item itemWithWear(const emscripten::val& wear) {
  Item item;
  const auto values = emscripten::vecFromJSArray<int>(wear);
  for (std::size_t f = 0; f < values.size() && f < kWearFieldCount; ++f) item.wear[f] = values[f];
  return item;
}

// Months, or 0 for none (also for an unknown decree key).
int resolveWearBinding(const emscripten::val& wear, const std::string& decree, int norm) {
  const auto d = decreeOfKey(decree);
  return d ? resolveWear(itemWithWear(wear), *d, norm).value_or(0) : 0;
}

int decreeWearBinding(const emscripten::val& wear, const std::string& decree, int norm) {
  const auto d = decreeOfKey(decree);
  return d ? decreeWear(itemWithWear(wear), *d, norm).value_or(0) : 0;
}

}  // namespace

EMSCRIPTEN_BINDINGS(velort_allowance) {
  emscripten::function("catalogueJsonBytes", &catalogueJsonBinding);
  emscripten::function("calculateJsonBytes", &calculateJsonBinding);
  emscripten::function("calculateScreenWireBytes", &calculateScreenWireBinding);
  emscripten::function("parseDate", &parseDateBinding);
  emscripten::function("getItemCategory", &getItemCategoryBinding);
  emscripten::function("getRoundedMonths", &getRoundedMonthsBinding);
  emscripten::function("formatCurrency", &formatCurrencyBinding);
  emscripten::function("decreeForDate", &decreeForDateBinding);
  emscripten::function("wearFieldNames", &wearFieldNamesBinding);
  emscripten::function("resolveWear", &resolveWearBinding);
  emscripten::function("decreeWear", &decreeWearBinding);
}
