/*
 * Turns loosely typed JSON into worker, shift rule, schedule and holiday records. The field
 * readers treat a missing field and null alike and accept numbers held as text; the record readers
 * build on them and add required fields and ranges; the list readers run a record reader over an
 * array. A value that cannot be read goes through refuse, which throws a JsonError, so one bad
 * record stops the whole list and no partial result is returned.
 */
#include "velort/roster/records.hpp"

#include <cmath>
#include <cstdlib>

#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

// Gives the error both a path for the program and a sentence for the user. Being noreturn, it lets
// the readers end on it without a return value.
[[noreturn]] void refuse(const Where& where, const std::string& field, const std::string& problem) {
  throw JsonError(where.path(field), "Запись " + where.str() + ": поле «" + field + "» " + problem);
}

// Present and not null.
JsonRef fieldOf(JsonRef j, const char* field) {
  // Null is folded into an empty JsonRef, so callers need to test exists() only.
  JsonRef v = j[field];
  return v.exists() && !v.isNull() ? v : JsonRef();
}

void requireObject(JsonRef j, const Where& where) {
  if (!j.isObject()) throw JsonError(where.path(), "Запись " + where.str() + " не является объектом");
}

}  // namespace

// The forgiving counterpart of readText: a value that is neither string nor number gives empty
// text instead of an error.
std::string textOf(JsonRef v) {
  if (v.isString() || v.isNumber()) return std::string(v.text());
  return {};
}

// Accepts a decimal comma: " 8,5 " is trimmed, becomes "8.5" and gives 8.5. A comma is not a
// thousands separator, so "1,234" is 1.234 and "1,234.5" is refused for its second point.
// Exponents such as "1e3" are refused in text too.
std::optional<double> looseNumber(std::string_view text) {
  std::string s(trim(text));
  if (s.empty()) return std::nullopt;
  for (auto& c : s)
    if (c == ',') c = '.';
  // Digits with at most one point and an optional leading sign: nothing else may follow.
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // digits rejects a lone sign or point, while "5." and ".5" pass.
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      digits = true;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

// Never refuses: a boolean, an object or text that is no number gives nullopt. Callers that must
// report such input use readNumber.
std::optional<double> looseNumber(JsonRef v) {
  if (v.isNumber()) return std::isfinite(v.number()) ? std::optional<double>(v.number()) : std::nullopt;
  if (v.isString()) return looseNumber(v.text());
  return std::nullopt;
}

// A number is accepted and keeps its text, so a name or code typed as 5 reads as "5". Missing and
// null give an empty string, which callers cannot tell from an empty field.
std::string readText(JsonRef j, const char* field, const Where& where) {
  const JsonRef v = fieldOf(j, field);
  if (!v.exists()) return {};
  if (v.isString() || v.isNumber()) return std::string(v.text());
  if (v.isBool()) refuse(where, field, "должно быть текстом, а не логическим значением");
  refuse(where, field, "должно быть текстом");
}

std::optional<double> readNumber(JsonRef j, const char* field, const Where& where) {
  const JsonRef v = fieldOf(j, field);
  if (!v.exists()) return std::nullopt;
  // A blank string counts as unset, like a missing field. Without this line it would reach refuse,
  // because looseNumber gives nullopt for blanks as well.
  if (v.isString() && trim(v.text()).empty()) return std::nullopt;
  if (auto n = looseNumber(v)) return n;
  refuse(where, field, "должно быть числом (сейчас: " + v.describe() + ")");
}

// Checks the value after reading it as a number, so "5,0" gives 5 and 5.5 is refused. The limit of
// 9e15 lies below 2^53, where a double still holds each whole number exactly, and well within long
// long.
std::optional<long long> readInteger(JsonRef j, const char* field, const Where& where) {
  const auto n = readNumber(j, field, where);
  if (!n) return std::nullopt;
  if (*n != std::floor(*n) || std::fabs(*n) > 9e15) refuse(where, field, "должно быть целым числом");
  return static_cast<long long>(*n);
}

// Any number but 0 is true, yet text must be one of the listed words: 2 is true and "2" is
// refused. Blank text means unset, not false, so the caller's default applies.
std::optional<bool> readBool(JsonRef j, const char* field, const Where& where) {
  const JsonRef v = fieldOf(j, field);
  if (!v.exists()) return std::nullopt;
  if (v.isBool()) return v.boolean();
  if (v.isNumber()) return v.number() != 0;
  if (v.isString()) {
    const std::string s = toLower(trim(v.text()));
    if (s == "true" || s == "1" || s == "да") return true;
    if (s == "false" || s == "0" || s == "нет") return false;
    if (s.empty()) return std::nullopt;
  }
  refuse(where, field, "должно быть true или false (сейчас: " + v.describe() + ")");
}

// Only the id can be required. isActive and weeklyHours stay optional so that later steps can tell
// unset from false or 0; the dates are kept as text and not checked here.
Worker readWorker(JsonRef j, const Where& where, bool keyRequired) {
  requireObject(j, where);
  Worker w;
  const auto id = readInteger(j, "id", where);
  if (!id && keyRequired) refuse(where, "id", "отсутствует");
  w.id = id.value_or(0);
  w.name = readText(j, "name", where);
  w.position = readText(j, "position", where);
  w.workplace = readText(j, "workplace", where);
  // Trimmed so that a status of blanks becomes empty, which computeTimesheet replaces with
  // kStatusActive.
  w.status = std::string(trim(readText(j, "status", where)));
  w.isActive = readBool(j, "isActive", where);
  w.hireDate = readText(j, "hireDate", where);
  w.fireDate = readText(j, "fireDate", where);
  w.transferDate = readText(j, "transferDate", where);
  w.weeklyHours = readNumber(j, "weeklyHours", where);
  return w;
}

ShiftRule readShiftRule(JsonRef j, const Where& where) {
  requireObject(j, where);
  ShiftRule r;
  // RuleBook looks codes up by exact text, so " д " has to become "Д" here. A missing code is not
  // refused: it stays empty, and RuleBook skips the rule.
  r.code = toUpper(trim(readText(j, "code", where)));
  r.description = readText(j, "description", where);
  // These two totals matter when the start or end time cannot be read: calculateShiftHours then
  // returns them as they are.
  r.totalHours = readNumber(j, "totalHours", where).value_or(0);
  r.nightHours = readNumber(j, "nightHours", where).value_or(0);
  r.startTime = std::string(trim(readText(j, "startTime", where)));
  r.endTime = std::string(trim(readText(j, "endTime", where)));
  r.lunchStart = std::string(trim(readText(j, "lunchStart", where)));
  r.lunchEnd = std::string(trim(readText(j, "lunchEnd", where)));
  r.subtractFromNorm = readBool(j, "subtractFromNorm", where).value_or(false);
  return r;
}

// Worker, year and month are required because together they place the row. Without "days" the row
// is valid and has no cells.
ScheduleRow readScheduleRow(JsonRef j, const Where& where) {
  requireObject(j, where);
  ScheduleRow row;
  const auto workerId = readInteger(j, "workerId", where);
  const auto year = readInteger(j, "year", where);
  const auto month = readInteger(j, "month", where);
  if (!workerId) refuse(where, "workerId", "отсутствует");
  if (!year) refuse(where, "year", "отсутствует");
  if (!month || *month < 1 || *month > 12) refuse(where, "month", "должно быть месяцем от 1 до 12");
  row.workerId = *workerId;
  row.year = static_cast<int>(*year);
  row.month = static_cast<int>(*month);
  const JsonRef days = fieldOf(j, "days");
  if (!days.exists()) return row;
  if (!days.isObject()) refuse(where, "days", "должно быть объектом «день → текст ячейки»");
  days.forEachMember([&](std::string_view key, JsonRef value) {
    int day = 0;
    // A key is one or two digits with no leading zero: "7" passes, "07" and "32" are refused. An
    // empty key leaves digits false, so the test below stops before it looks at key[0].
    bool digits = !key.empty() && key.size() <= 2;
    for (char c : key) {
      if (c < '0' || c > '9')
        digits = false;
      else
        day = day * 10 + (c - '0');
    }
    if (!digits || day < 1 || day > 31 || key[0] == '0')
      refuse(where, "days." + std::string(key), "не является днём месяца от 1 до 31");
    // A null cell is not stored, so the day counts as lacking, and a second row of the same person
    // and month can still fill it in dayCellsOf.
    if (value.isNull()) return;
    if (!value.isString() && !value.isNumber()) refuse(where, "days." + std::string(key), "должно быть текстом");
    row.days.set(day, std::string(value.text()));
  });
  return row;
}

// The day is checked against 31, not the length of the month: 30 February passes here, and
// monthCalendar ignores it.
HolidayDay readHoliday(JsonRef j, const Where& where) {
  requireObject(j, where);
  const auto y = readInteger(j, "year", where), m = readInteger(j, "month", where), d = readInteger(j, "day", where);
  if (!y) refuse(where, "year", "отсутствует");
  if (!m || *m < 1 || *m > 12) refuse(where, "month", "должно быть месяцем от 1 до 12");
  if (!d || *d < 1 || *d > 31) refuse(where, "day", "должно быть днём от 1 до 31");
  return {static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
}

namespace {

template <typename Read>
auto readList(JsonRef list, const char* name, Read&& read) {
  using Item = decltype(read(list, Where(name, 0)));
  // The element type is whatever the reader returns, so one template serves all four records. A
  // missing or null list is empty; any other value that is not an array is an error.
  std::vector<Item> out;
  if (!list.exists() || list.isNull()) return out;
  if (!list.isArray()) throw JsonError(name, "«" + std::string(name) + "» должно быть списком записей");
  out.reserve(list.size());
  // Counts elements from 0, so an error about the first record names index 0.
  long long i = 0;
  list.forEachElement([&](JsonRef item) { out.push_back(read(item, Where(name, i++))); });
  return out;
}

}  // namespace

// The name goes into the Where of each element and so into the error path.
std::vector<Worker> readWorkers(JsonRef list, const char* name) {
  return readList(list, name, [](JsonRef j, const Where& w) { return readWorker(j, w); });
}
std::vector<ShiftRule> readShiftRules(JsonRef list, const char* name) {
  return readList(list, name, [](JsonRef j, const Where& w) { return readShiftRule(j, w); });
}
std::vector<ScheduleRow> readScheduleRows(JsonRef list, const char* name) {
  return readList(list, name, [](JsonRef j, const Where& w) { return readScheduleRow(j, w); });
}
std::vector<HolidayDay> readHolidays(JsonRef list, const char* name) {
  return readList(list, name, [](JsonRef j, const Where& w) { return readHoliday(j, w); });
}

}  // namespace velort::roster
