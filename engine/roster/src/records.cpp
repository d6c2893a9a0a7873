#include "velort/roster/records.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

[[noreturn]] void refuse(const std::string& where, const char* field, const std::string& problem) {
  throw RecordError("Запись " + where + ": поле «" + field + "» " + problem);
}

const Json* fieldOf(const Json& j, const char* field) {
  const auto it = j.find(field);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

void requireObject(const Json& j, const std::string& where) {
  if (!j.is_object()) throw RecordError("Запись " + where + " не является объектом");
}

std::string numberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

std::string textOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return numberText(v.get<double>());
  return {};
}

std::optional<double> looseNumber(const Json& v) {
  if (v.is_boolean()) return std::nullopt;
  if (v.is_number()) {
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  }
  if (!v.is_string()) return std::nullopt;
  std::string s(trim(v.get_ref<const std::string&>()));
  if (s.empty()) return std::nullopt;
  for (auto& c : s)
    if (c == ',') c = '.';
  // Digits with at most one point and an optional leading sign: nothing else may follow.
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') digits = true;
    else if (s[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

std::string readText(const Json& j, const char* field, const std::string& where) {
  const Json* v = fieldOf(j, field);
  if (!v) return {};
  if (v->is_string() || v->is_number()) return textOf(*v);
  if (v->is_boolean()) refuse(where, field, "должно быть текстом, а не логическим значением");
  refuse(where, field, "должно быть текстом");
}

std::optional<double> readNumber(const Json& j, const char* field, const std::string& where) {
  const Json* v = fieldOf(j, field);
  if (!v) return std::nullopt;
  if (v->is_string() && trim(v->get_ref<const std::string&>()).empty()) return std::nullopt;
  if (auto n = looseNumber(*v)) return n;
  refuse(where, field, "должно быть числом (сейчас: " + (v->is_string() ? "«" + v->get<std::string>() + "»" : v->dump()) + ")");
}

std::optional<long long> readInteger(const Json& j, const char* field, const std::string& where) {
  const auto n = readNumber(j, field, where);
  if (!n) return std::nullopt;
  if (*n != std::floor(*n) || std::fabs(*n) > 9e15) refuse(where, field, "должно быть целым числом");
  return static_cast<long long>(*n);
}

std::optional<bool> readBool(const Json& j, const char* field, const std::string& where) {
  const Json* v = fieldOf(j, field);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    const std::string s = toLower(trim(v->get_ref<const std::string&>()));
    if (s == "true" || s == "1" || s == "да") return true;
    if (s == "false" || s == "0" || s == "нет") return false;
    if (s.empty()) return std::nullopt;
  }
  refuse(where, field, "должно быть true или false");
}

Worker readWorker(const Json& j, const std::string& where) {
  requireObject(j, where);
  Worker w;
  const auto id = readInteger(j, "id", where);
  if (!id) refuse(where, "id", "отсутствует");
  w.id = *id;
  w.name = readText(j, "name", where);
  w.position = readText(j, "position", where);
  w.workplace = readText(j, "workplace", where);
  w.status = std::string(trim(readText(j, "status", where)));
  w.isActive = readBool(j, "isActive", where);
  w.hireDate = readText(j, "hireDate", where);
  w.fireDate = readText(j, "fireDate", where);
  w.transferDate = readText(j, "transferDate", where);
  w.weeklyHours = readNumber(j, "weeklyHours", where);
  return w;
}

ShiftRule readShiftRule(const Json& j, const std::string& where) {
  requireObject(j, where);
  ShiftRule r;
  r.code = toUpper(trim(readText(j, "code", where)));
  r.description = readText(j, "description", where);
  r.totalHours = readNumber(j, "totalHours", where).value_or(0);
  r.nightHours = readNumber(j, "nightHours", where).value_or(0);
  r.startTime = std::string(trim(readText(j, "startTime", where)));
  r.endTime = std::string(trim(readText(j, "endTime", where)));
  r.lunchStart = std::string(trim(readText(j, "lunchStart", where)));
  r.lunchEnd = std::string(trim(readText(j, "lunchEnd", where)));
  r.subtractFromNorm = readBool(j, "subtractFromNorm", where).value_or(false);
  return r;
}

ScheduleRow readScheduleRow(const Json& j, const std::string& where) {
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
  const Json* days = fieldOf(j, "days");
  if (!days) return row;
  if (!days->is_object()) refuse(where, "days", "должно быть объектом «день → текст ячейки»");
  for (const auto& [key, value] : days->items()) {
    char* end = nullptr;
    const long day = std::strtol(key.c_str(), &end, 10);
    const std::string field = "days." + key;
    if (key.empty() || *end != '\0' || day < 1 || day > 31) refuse(where, field.c_str(), "не является днём месяца от 1 до 31");
    if (value.is_null()) continue;
    if (!value.is_string() && !value.is_number()) refuse(where, field.c_str(), "должно быть текстом");
    row.days[static_cast<int>(day)] = textOf(value);
  }
  return row;
}

HolidayDay readHoliday(const Json& j, const std::string& where) {
  requireObject(j, where);
  const auto y = readInteger(j, "year", where), m = readInteger(j, "month", where), d = readInteger(j, "day", where);
  if (!y) refuse(where, "year", "отсутствует");
  if (!m || *m < 1 || *m > 12) refuse(where, "month", "должно быть месяцем от 1 до 12");
  if (!d || *d < 1 || *d > 31) refuse(where, "day", "должно быть днём от 1 до 31");
  return {static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
}

namespace {

template <typename Read>
auto readList(const Json& list, const std::string& name, Read&& read) {
  using Item = decltype(read(list, name));
  std::vector<Item> out;
  if (list.is_null()) return out;
  if (!list.is_array()) throw RecordError("«" + name + "» должно быть списком записей");
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], name + "[" + std::to_string(i) + "]"));
  return out;
}

}  // namespace

std::vector<Worker> readWorkers(const Json& list, const std::string& name) {
  return readList(list, name, [](const Json& j, const std::string& w) { return readWorker(j, w); });
}
std::vector<ShiftRule> readShiftRules(const Json& list, const std::string& name) {
  return readList(list, name, [](const Json& j, const std::string& w) { return readShiftRule(j, w); });
}
std::vector<ScheduleRow> readScheduleRows(const Json& list, const std::string& name) {
  return readList(list, name, [](const Json& j, const std::string& w) { return readScheduleRow(j, w); });
}
std::vector<HolidayDay> readHolidays(const Json& list, const std::string& name) {
  return readList(list, name, [](const Json& j, const std::string& w) { return readHoliday(j, w); });
}

}  // namespace velort::roster
