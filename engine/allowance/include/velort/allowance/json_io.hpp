#pragma once
// The engine's JSON boundary: reading the arguments of either rule set and writing the result records
// with the field names and order of that rule set.
#include <string>
#include <string_view>

#include "velort/allowance/calculation.hpp"
#include "velort/engine/json_error.hpp"
#include "velort/engine/json_reader.hpp"
#include "velort/engine/json_writer.hpp"

namespace velort::allowance {

// A missing argument, an argument of the wrong type, or text that is not JSON: a JsonError, whose Russian
// message names the argument and whose path is the argument's ("periods[2].norm"), empty for a whole-input
// fault.
using engine::JsonError;
using engine::JsonRef;

// More periods than this are refused: a career has a few dozen at most, and each period multiplies the work.
inline constexpr std::size_t kMaxPeriods = 1000;

// How text is written: UTF-8 as it stands, or every character outside ASCII as a \uXXXX escape. The page
// asks for ASCII: the browser and Node decode ASCII from WebAssembly memory many times faster than UTF-8.
using engine::TextStyle;

// The screen passes its inputs as they stand: counts and prices may be texts, anything unreadable is 0.
CalculationInput readScreenInput(JsonRef args, const Date& today);
// The native command: typed arguments; see the command's documentation for the rules.
CalculationInput readNativeInput(JsonRef args, const Date& today);

// `args` is the argument object the result was computed from (the screen's processed periods keep the
// fields of their input period).
std::string writeScreenResult(const CalculationResult& result, JsonRef args, TextStyle style = TextStyle::Utf8);
std::string writeNativeResult(const CalculationResult& result, TextStyle style = TextStyle::Utf8);

// The screen's result in the compact form the page's wrapper expands (ui/src/engine/allowance.ts): items
// by catalogue position, records as positional arrays, norm names once. The same figures as
// writeScreenResult, a quarter of the text, so the page's round trip stays well under a millisecond.
std::string writeScreenWire(const CalculationResult& result, TextStyle style = TextStyle::Ascii);
std::string calculateScreenWire(std::string_view argsJson, const Date& today);

// Parses, reads under `rules` and calculates; throws JsonError for malformed input.
std::string calculateJson(std::string_view argsJson, Rules rules, const Date& today, TextStyle style = TextStyle::Utf8);

// {items, normsM, normsF, itemCategories, splitDate, splitDate720, maxIssuedCount}: the catalogue for the page.
std::string catalogueJson(TextStyle style = TextStyle::Utf8);

// A number as the screen reads an input field: numbers as they are, texts when they read wholly as a
// number (a decimal comma is accepted), anything else 0.
double readLooseNumber(JsonRef v);

// The machine's local date.
Date localToday();

}  // namespace velort::allowance
