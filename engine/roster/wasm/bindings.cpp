// embind surface of the roster engine for the page: texts and numbers in, JSON out as a view of ASCII bytes
// (see velort/engine/wasm_answer.hpp). Batch calls (the month grid, the timesheet) carry whole months, so a
// keystroke in the grid costs one call.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "velort/engine/wasm_answer.hpp"
#include "velort/engine/wasm_input.hpp"
#include "velort/roster/cells.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/json_io.hpp"

namespace {

using namespace velort::roster;
using velort::engine::guardedAnswer;

// The engine call sits in a lambda so that it starts inside guardedAnswer, not while the argument
// is being prepared. The other JSON bindings below follow the same pattern, so a new one should
// not call the engine before handing over the lambda.
emscripten::val timesheetBinding(const std::string& input) {
  return guardedAnswer([&] { return timesheetJson(input); });
}
// The page's timesheet: its input staged in the module's memory (velort/engine/wasm_input.hpp).
emscripten::val inputBufferBinding(unsigned size) { return velort::engine::wasmInputBuffer(size); }
// Only the length crosses embind here. The page must first get the buffer from inputBuffer and
// write its text there. The staged input is fetched inside the lambda, so a failure in that step
// meets the same guard as one in the engine.
emscripten::val timesheetWireBinding(unsigned length) {
  return guardedAnswer([&] { return timesheetWireJson(velort::engine::wasmStagedInput(length)); });
}
emscripten::val monthGridBinding(const std::string& input) {
  return guardedAnswer([&] { return monthGridJson(input); });
}
emscripten::val dayStatesBinding(const std::string& input) {
  return guardedAnswer([&] { return dayStatesJson(input); });
}
emscripten::val shiftHoursBinding(const std::string& rule) {
  return guardedAnswer([&] { return shiftHoursJson(rule); });
}
emscripten::val spanHoursBinding(const std::string& times) {
  return guardedAnswer([&] { return spanHoursJson(times); });
}
emscripten::val parseCellBinding(const std::string& text) {
  return guardedAnswer([&] { return parseCellJson(text); });
}
// Both parameters have the same type, so the compiler cannot catch a swap: the cell's present text
// comes first, the typed text second.
emscripten::val typeIntoCellBinding(const std::string& current, const std::string& typed) {
  return guardedAnswer([&] { return typeIntoCellJson(current, typed); });
}

// 1 active, 0 not, -1 for a record that cannot be read (the wrapper reports it).
int activeInMonthBinding(const std::string& worker, int year, int month) {
  // The answer is a plain number rather than guarded JSON, so exceptions are turned into a value
  // here.
  try {
    return workerActiveInMonthJson(worker, year, month) ? 1 : 0;
  } catch (...) {
    // In JavaScript -1 counts as true, so a caller has to compare with 1 instead of testing the
    // number itself.
    return -1;
  }
}
// Uses the same three answers as activeInMonthBinding, for a single day.
int activeOnDayBinding(const std::string& worker, int year, int month, int day) {
  try {
    return workerActiveOnDayJson(worker, year, month, day) ? 1 : 0;
  } catch (...) {
    return -1;
  }
}

// An absent result is replaced by a plain string, so the page receives one type in both cases.
std::string normalizeDateBinding(const std::string& text) { return normalizeDateToIso(text).value_or(""); }
std::string normalizeWorkplaceBinding(const std::string& text) { return normalizeWorkplace(text); }
std::string normalizePositionBinding(const std::string& text) { return normalizePosition(text); }
std::string workplaceGroupBinding(const std::string& text) { return workplaceGroup(text); }
bool isAllowedCellTextBinding(const std::string& text) { return isAllowedCellText(text); }

}  // namespace

// The quoted names are what JavaScript calls, so renaming one breaks its callers without a C++
// error. Names ending in Bytes return what guardedAnswer makes; the others return a buffer,
// number, string or boolean directly.
EMSCRIPTEN_BINDINGS(velort_roster) {
  emscripten::function("timesheetBytes", &timesheetBinding);
  emscripten::function("inputBuffer", &inputBufferBinding);
  emscripten::function("timesheetWireBytes", &timesheetWireBinding);
  emscripten::function("monthGridBytes", &monthGridBinding);
  emscripten::function("dayStatesBytes", &dayStatesBinding);
  emscripten::function("shiftHoursBytes", &shiftHoursBinding);
  emscripten::function("spanHoursBytes", &spanHoursBinding);
  emscripten::function("parseCellBytes", &parseCellBinding);
  emscripten::function("typeIntoCellBytes", &typeIntoCellBinding);
  emscripten::function("activeInMonth", &activeInMonthBinding);
  emscripten::function("activeOnDay", &activeOnDayBinding);
  emscripten::function("normalizeDateToIso", &normalizeDateBinding);
  emscripten::function("normalizeWorkplace", &normalizeWorkplaceBinding);
  emscripten::function("normalizePosition", &normalizePositionBinding);
  emscripten::function("workplaceGroup", &workplaceGroupBinding);
  emscripten::function("isAllowedCellText", &isAllowedCellTextBinding);
}
