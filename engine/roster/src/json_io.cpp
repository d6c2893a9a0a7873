#include "velort/roster/json_io.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "velort/roster/activity.hpp"
#include "velort/roster/cells.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/grid.hpp"
#include "velort/roster/records.hpp"
#include "velort/roster/shift_hours.hpp"
#include "velort/roster/timesheet.hpp"

namespace velort::roster {

namespace {

std::string dump(const Json& j) { return j.dump(-1, ' ', true, nlohmann::detail::error_handler_t::replace); }

Json parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw RecordError(std::string("Вход не является JSON: ") + e.what());
  }
}

Json parseObject(std::string_view text) {
  Json j = parse(text);
  if (!j.is_object()) throw RecordError("Вход должен быть объектом JSON");
  return j;
}

// Hours as JSON: whole numbers as integers, so 11 is written 11 and not 11.0.
Json number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
  return v;
}

YearMonth readPeriod(const Json& in) {
  const auto year = readInteger(in, "year", "вход");
  const auto month = readInteger(in, "month", "вход");
  if (!year || *year < 1 || *year > 9999) throw RecordError("Поле «year» должно быть годом от 1 до 9999");
  if (!month || *month < 1 || *month > 12) throw RecordError("Поле «month» должно быть месяцем от 1 до 12");
  return {static_cast<int>(*year), static_cast<int>(*month)};
}

const Json& listOf(const Json& in, const char* field) {
  static const Json kNull;
  const auto it = in.find(field);
  return it == in.end() ? kNull : *it;
}

// A single worker for the one-off questions: no key needed.
Worker looseWorker(std::string_view workerJson) {
  Json j = parse(workerJson);
  if (!j.is_object()) throw RecordError("Запись работника должна быть объектом");
  if (!j.contains("id") || j["id"].is_null()) j["id"] = 0;
  return readWorker(j, "worker");
}

std::string timeField(const Json& j, const char* field) { return readText(j, field, "rule"); }

}  // namespace

std::string timesheetJson(std::string_view input) {
  const Json in = parseObject(input);
  const YearMonth p = readPeriod(in);
  TimesheetInputData data;
  data.year = p.year;
  data.month = p.month;
  data.workers = readWorkers(listOf(in, "workers"));
  data.rules = readShiftRules(listOf(in, "shiftRules"));
  data.schedules = readScheduleRows(listOf(in, "schedules"));
  data.holidays = readHolidays(listOf(in, "holidays"));
  // The stored setting as it stands: a number, or a number held as text; anything else counts as unset.
  if (const auto it = in.find("defaultWeeklyHours"); it != in.end()) data.defaultWeeklyHours = looseNumber(*it);

  Json rows = Json::array();
  for (const auto& r : computeTimesheet(data)) {
    Json daily = Json::object();
    for (std::size_t d = 0; d < r.dailyHours.size(); ++d) daily[std::to_string(d + 1)] = r.dailyHours[d];
    rows.push_back(Json{{"workerId", r.workerId},
                        {"name", r.name},
                        {"position", r.position},
                        {"group", r.group},
                        {"status", r.status},
                        {"dailyHours", std::move(daily)},
                        {"totalHours", number(r.totalHours)},
                        {"nightHours", number(r.nightHours)},
                        {"normHours", number(r.normHours)},
                        {"holidayHours", number(r.holidayHours)},
                        {"overtimeHours", number(r.overtimeHours)}});
  }
  return dump(Json{{"rows", std::move(rows)}});
}

std::string monthGridJson(std::string_view input) {
  const Json in = parseObject(input);
  const YearMonth p = readPeriod(in);
  GridInputData data;
  data.year = p.year;
  data.month = p.month;
  data.workers = readWorkers(listOf(in, "workers"));
  data.schedules = readScheduleRows(listOf(in, "schedules"));
  data.hideInactive = readBool(in, "hideInactive", "вход").value_or(false);
  if (const auto it = in.find("edits"); it != in.end() && !it->is_null()) {
    if (!it->is_object()) throw RecordError("Поле «edits» должно быть объектом «работник → день → текст»");
    for (const auto& [workerKey, days] : it->items()) {
      const auto id = looseNumber(Json(workerKey));
      if (!id) throw RecordError("Правка графика: ключ работника «" + workerKey + "» не является числом");
      Json row{{"workerId", *id}, {"year", p.year}, {"month", p.month}, {"days", days}};
      data.edits[static_cast<long long>(*id)] = readScheduleRow(row, "edits[" + workerKey + "]").days;
    }
  }
  const GridOut grid = buildMonthGrid(data);
  Json workers = Json::array();
  for (const auto& g : grid.workers) {
    Json rows = Json::array();
    for (const auto& r : g.rows) {
      Json elsewhere = Json::array();
      for (const auto& d : r.days)
        elsewhere.push_back(d.editable ? Json(nullptr) : Json{{"object", d.elsewhere}, {"base", d.elsewhereIsBase}});
      rows.push_back(Json{{"section", r.section}, {"attached", r.attached}, {"elsewhere", std::move(elsewhere)}});
    }
    Json blocked = Json::array();
    for (const auto& b : g.blocked) blocked.push_back(b.empty() ? Json(nullptr) : Json(b));
    workers.push_back(Json{{"workerId", g.workerId},
                           {"workplaceGroup", g.workplaceGroup},
                           {"baseSection", g.baseSection},
                           {"blocked", std::move(blocked)},
                           {"cells", g.cells},
                           {"rows", std::move(rows)}});
  }
  Json sections = Json::array();
  for (const auto& [section, members] : grid.sections) {
    Json rows = Json::array();
    for (const auto& [w, r] : members) rows.push_back(Json{{"workerId", grid.workers[w].workerId}, {"row", r}});
    sections.push_back(Json{{"section", section}, {"rows", std::move(rows)}});
  }
  return dump(Json{{"daysInMonth", grid.daysInMonth}, {"workers", std::move(workers)}, {"sections", std::move(sections)}});
}

std::string dayStatesJson(std::string_view input) {
  const Json in = parseObject(input);
  const YearMonth p = readPeriod(in);
  const auto workers = readWorkers(listOf(in, "workers"));
  const int n = daysInMonth(p.year, p.month);
  Json out = Json::object();
  for (const auto& w : workers) {
    const auto a = activityDates(w);
    Json marks = Json::array();
    for (int d = 1; d <= n; ++d) {
      const std::string m = blockedMark(a, p.year, p.month, d);
      marks.push_back(m.empty() ? Json(nullptr) : Json(m));
    }
    out[std::to_string(w.id)] = std::move(marks);
  }
  return dump(out);
}

bool workerActiveInMonthJson(std::string_view workerJson, int year, int month) {
  if (month < 1 || month > 12) return false;
  return isWorkerActiveInMonth(activityDates(looseWorker(workerJson)), year, month);
}

bool workerActiveOnDayJson(std::string_view workerJson, int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  return isWorkerActiveOnDay(activityDates(looseWorker(workerJson)), year, month, day);
}

std::string shiftHoursJson(std::string_view ruleJson) {
  const Json j = parseObject(ruleJson);
  const ShiftRule rule = readShiftRule(j, "rule");
  const ShiftHours h = calculateShiftHours(rule);
  return dump(Json{{"day1Total", number(h.day1Total)},
                   {"day1Night", number(h.day1Night)},
                   {"day2Total", number(h.day2Total)},
                   {"day2Night", number(h.day2Night)}});
}

std::string spanHoursJson(std::string_view timesJson) {
  const Json j = parseObject(timesJson);
  const auto span = calculateSpanHours(timeField(j, "startTime"), timeField(j, "endTime"), timeField(j, "lunchStart"),
                                       timeField(j, "lunchEnd"));
  if (!span) return "null";
  return dump(Json{{"total", number(span->total)}, {"night", number(span->night)}});
}

std::string parseCellJson(std::string_view text) {
  const ParsedCell c = parseCell(text);
  Json j{{"text", c.text}, {"kind", cellKindName(c.kind)}, {"code", c.code}, {"manual", c.manual}};
  if (c.object) j["object"] = *c.object;
  if (c.hours) {
    j["hours"] = number(c.hours->hours);
    j["nightHours"] = number(c.hours->night);
  }
  return dump(j);
}

std::string typeIntoCellJson(std::string_view current, std::string_view typed) {
  const TypedCell t = typeIntoCell(current, typed);
  Json j{{"action", typedActionName(t.action)}};
  if (t.action == TypedCell::Action::Store) j["value"] = t.value;
  return dump(j);
}

}  // namespace velort::roster
