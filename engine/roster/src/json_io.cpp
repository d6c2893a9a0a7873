/*
 * Answers roster questions put as JSON text and writes the results back as JSON text. A request is
 * parsed into a JsonDoc, the period is checked, the record readers fill plain input structs, and
 * the computation's result goes out through a JsonWriter. Both timesheet writers share one input
 * path, so they differ only in the shape of their output. Input that breaks the rules leaves as a
 * JsonError carrying the path of the offending field; nothing here catches it. No state is kept
 * between calls.
 */
#include "velort/roster/json_io.hpp"

#include <cmath>
#include <unordered_map>

#include "velort/roster/activity.hpp"
#include "velort/roster/cells.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/grid.hpp"
#include "velort/engine/json_writer.hpp"
#include "velort/roster/records.hpp"
#include "velort/roster/shift_hours.hpp"
#include "velort/roster/timesheet.hpp"

namespace velort::roster {

using engine::JsonWriter;

namespace {

// The error path is empty because the fault lies with the whole document, not with one field.
JsonRef parseObject(const JsonDoc& doc) {
  const JsonRef root = doc.root();
  if (!root.isObject()) throw JsonError("", "Вход должен быть объектом JSON");
  return root;
}

// A missing field comes back as nullopt and fails the same check as one out of range, so the
// caller gets one message for both. The limits also make the casts to int lossless. The month may
// be written as text: "3" reads as 3.
YearMonth readPeriod(JsonRef in) {
  const auto year = readInteger(in, "year", "вход");
  const auto month = readInteger(in, "month", "вход");
  if (!year || *year < 1 || *year > 9999) throw JsonError("year", "Поле «year» должно быть годом от 1 до 9999");
  if (!month || *month < 1 || *month > 12) throw JsonError("month", "Поле «month» должно быть месяцем от 1 до 12");
  return {static_cast<int>(*year), static_cast<int>(*month)};
}

// A single worker for the one-off questions: no key needed.
Worker looseWorker(std::string_view workerJson) {
  const JsonDoc doc(workerJson);
  // Without a required key a missing id becomes 0, but an id that is present and not a whole
  // number is still refused.
  return readWorker(doc.root(), "worker", false);
}

}  // namespace

namespace {

// The period is read first, so a wrong year or month is reported before any fault in the lists. A
// list that is missing or null counts as empty.
std::vector<TimesheetRowOut> timesheetRows(std::string_view input) {
  const JsonDoc doc(input);
  const JsonRef in = parseObject(doc);
  const YearMonth p = readPeriod(in);
  TimesheetInputData data;
  data.year = p.year;
  data.month = p.month;
  data.workers = readWorkers(in["workers"]);
  data.rules = readShiftRules(in["shiftRules"]);
  data.schedules = readScheduleRows(in["schedules"]);
  data.holidays = readHolidays(in["holidays"]);
  // The stored setting as it stands: a number, or a number held as text; anything else counts as unset.
  data.defaultWeeklyHours = looseNumber(in["defaultWeeklyHours"]);
  return computeTimesheet(data);
}

}  // namespace

// Compact form: each row is an array whose meaning rests on position, so the order of the calls
// below is the format and a reader must follow it. Day texts repeat a lot, so they are stored once
// in "entries" and rows hold indexes. Days "8", "В", "8" become entries ["8","В"] and the indexes
// 0, 1, 0.
std::string timesheetWireJson(std::string_view input) {
  const auto rows = timesheetRows(input);
  std::vector<std::string> entries;
  std::unordered_map<std::string, std::size_t> indexOf;
  JsonWriter body;
  // Only a guess at the size to spare reallocations; a longer result still fits.
  body.reserve(rows.size() * 200 + 16);
  body.beginArray();
  for (const auto& r : rows) {
    body.beginArray().integer(r.workerId).string(r.name).string(r.position).string(r.group).string(r.status);
    body.beginArray();
    for (const auto& e : r.dailyHours) {
      // The next free index is offered with the text. It is taken only when the text is new, and
      // the push that follows keeps indexOf and the positions in entries in step.
      auto [it, added] = indexOf.try_emplace(e, entries.size());
      if (added) entries.push_back(e);
      body.integer(static_cast<long long>(it->second));
    }
    body.endArray();
    body.number(r.totalHours).number(r.nightHours).number(r.normHours).number(r.holidayHours).number(r.overtimeHours);
    body.boolean(r.leftInMonth);
    body.endArray();
  }
  body.endArray();
  // The dictionary is complete only after the last row, yet it stands first in the output, so the
  // rows were built in a writer of their own.
  JsonWriter w;
  w.beginObject().key("entries").beginArray();
  for (const auto& e : entries) w.string(e);
  w.endArray().key("rows");
  // The object is still open at this point: the finished rows text is joined on as the value of
  // "rows", and the closing brace is added by hand.
  std::string out = w.take();
  out += body.take();
  out += '}';
  return out;
}

// The same rows as timesheetWireJson, with named fields and the day texts in full instead of
// indexes.
std::string timesheetJson(std::string_view input) {
  const auto rows = timesheetRows(input);
  JsonWriter w;
  w.reserve(rows.size() * 700 + 16);
  w.beginObject().key("rows").beginArray();
  for (const auto& r : rows) {
    w.beginObject();
    w.key("workerId").integer(r.workerId);
    w.key("name").string(r.name);
    w.key("position").string(r.position);
    w.key("group").string(r.group);
    w.key("status").string(r.status);
    w.key("dailyHours").beginObject();
    // The vector counts from 0 and days from 1, so element 0 goes out under the key "1".
    for (std::size_t d = 0; d < r.dailyHours.size(); ++d) w.key(std::to_string(d + 1)).string(r.dailyHours[d]);
    w.endObject();
    w.key("totalHours").number(r.totalHours);
    w.key("nightHours").number(r.nightHours);
    w.key("normHours").number(r.normHours);
    w.key("holidayHours").number(r.holidayHours);
    w.key("overtimeHours").number(r.overtimeHours);
    w.key("leftInMonth").boolean(r.leftInMonth);
    w.endObject();
  }
  w.endArray().endObject();
  return w.take();
}

// Builds the month grid from workers, stored schedules and optional edits. The edits are checked
// here and passed on apart from the schedules; how they combine is left to buildMonthGrid.
std::string monthGridJson(std::string_view input) {
  const JsonDoc doc(input);
  const JsonRef in = parseObject(doc);
  const YearMonth p = readPeriod(in);
  GridInputData data;
  data.year = p.year;
  data.month = p.month;
  data.workers = readWorkers(in["workers"]);
  data.schedules = readScheduleRows(in["schedules"]);
  data.hideInactive = readBool(in, "hideInactive", "вход").value_or(false);
  const JsonRef edits = in["edits"];
  if (edits.exists() && !edits.isNull()) {
    if (!edits.isObject()) throw JsonError("edits", "Поле «edits» должно быть объектом «работник → день → текст»");
    edits.forEachMember([&](std::string_view workerKey, JsonRef days) {
      // Keys are compared as numbers, so "5" and "5.0" name the same worker, while "5.5" is
      // refused by the floor test.
      const auto id = looseNumber(workerKey);
      const std::string whereText = "edits[" + std::string(workerKey) + "]";
      // whereText is a named local so that the pointer given to Where stays valid until this
      // worker's days have been read.
      const Where where(whereText.c_str());
      const std::string path = "edits." + std::string(workerKey);
      if (!id || *id != std::floor(*id))
        throw JsonError(path, "Правка графика: ключ работника «" + std::string(workerKey) + "» не является числом");
      if (!days.isObject())
        throw JsonError(path, "Запись " + whereText + " должна быть объектом «день → текст ячейки»");
      // Read as a schedule row of that person and month, so the day rules are the same.
      const std::string rowText = "{\"workerId\":1,\"year\":1,\"month\":1}";
      // The ones merely satisfy the fields readScheduleRow requires. With no "days" it returns a
      // row without cells, and only row.days is used further on.
      const JsonDoc rowDoc(rowText);
      ScheduleRow row = readScheduleRow(rowDoc.root(), where);
      days.forEachMember([&](std::string_view key, JsonRef value) {
        int day = 0;
        // 1000 marks a bad key and sticks: once day is 100 or more, later digits cannot bring it
        // back into range. "3a" goes 3, 1000 and is refused; "12" goes 1, 12.
        for (char c : key) day = (c >= '0' && c <= '9' && day < 100) ? day * 10 + (c - '0') : 1000;
        // A leading zero is refused, so "7" and "07" cannot both stand for one day.
        if (key.empty() || key[0] == '0' || day < 1 || day > 31)
          throw JsonError(path + "." + std::string(key), "Запись " + whereText + ": поле «days." + std::string(key) +
                                                             "» не является днём месяца от 1 до 31");
        // A null day is left out of the edit altogether, which differs from an edit with empty
        // text.
        if (value.isNull()) return;
        if (!value.isString() && !value.isNumber())
          throw JsonError(path + "." + std::string(key),
                          "Запись " + whereText + ": поле «days." + std::string(key) + "» должно быть текстом");
        row.days.set(day, std::string(value.text()));
      });
      // Assignment replaces: if two keys give the same number, the later one wins whole and the
      // days are not merged. A worker with no days still gets an entry.
      data.edits[static_cast<long long>(*id)] = std::move(row.days);
    });
  }
  const GridOut grid = buildMonthGrid(data);
  JsonWriter w;
  w.reserve(grid.workers.size() * 900 + 64);
  w.beginObject().key("daysInMonth").integer(grid.daysInMonth).key("workers").beginArray();
  for (const auto& g : grid.workers) {
    w.beginObject();
    w.key("workerId").integer(g.workerId);
    w.key("workplaceGroup").string(g.workplaceGroup);
    w.key("baseSection").string(g.baseSection);
    w.key("blocked").beginArray();
    // An empty mark goes out as null, so the array keeps one place per day.
    for (const auto& b : g.blocked) b.empty() ? w.null() : w.string(b);
    w.endArray();
    w.key("cells").beginArray();
    for (const auto& c : g.cells) w.string(c);
    w.endArray();
    w.key("rows").beginArray();
    for (const auto& r : g.rows) {
      w.beginObject()
          .key("section")
          .string(r.section)
          .key("attached")
          .boolean(r.attached)
          .key("elsewhere")
          .beginArray();
      for (const auto& d : r.days) {
        // An editable day is null; a day that is not editable tells which object holds it and
        // whether that is the base one.
        if (d.editable) {
          w.null();
        } else {
          w.beginObject().key("object").string(d.elsewhere).key("base").boolean(d.elsewhereIsBase).endObject();
        }
      }
      w.endArray().endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray().key("sections").beginArray();
  // Members refer to workers by position in grid.workers. The position is turned into the worker's
  // id here, while row is passed through as it is.
  for (const auto& [section, members] : grid.sections) {
    w.beginObject().key("section").string(section).key("rows").beginArray();
    for (const auto& [index, row] : members)
      w.beginObject()
          .key("workerId")
          .integer(grid.workers[index].workerId)
          .key("row")
          .integer(static_cast<long long>(row))
          .endObject();
    w.endArray().endObject();
  }
  w.endArray().endObject();
  return w.take();
}

// For each worker id, an array with one place per day of the month: day d is at index d - 1, null
// where blockedMark has nothing to say.
std::string dayStatesJson(std::string_view input) {
  const JsonDoc doc(input);
  const JsonRef in = parseObject(doc);
  const YearMonth p = readPeriod(in);
  const auto workers = readWorkers(in["workers"]);
  const int n = daysInMonth(p.year, p.month);
  JsonWriter w;
  w.beginObject();
  for (const auto& worker : workers) {
    const auto a = activityDates(worker);
    w.key(std::to_string(worker.id)).beginArray();
    for (int d = 1; d <= n; ++d) {
      const std::string m = blockedMark(a, p.year, p.month, d);
      m.empty() ? w.null() : w.string(m);
    }
    w.endArray();
  }
  w.endObject();
  return w.take();
}

// A month out of range answers false before the worker is parsed, so a malformed worker goes
// unreported in that case.
bool workerActiveInMonthJson(std::string_view workerJson, int year, int month) {
  if (month < 1 || month > 12) return false;
  return isWorkerActiveInMonth(activityDates(looseWorker(workerJson)), year, month);
}

// The month is tested first, so daysInMonth is asked only about a real month. 30 February answers
// false.
bool workerActiveOnDayJson(std::string_view workerJson, int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  return isWorkerActiveOnDay(activityDates(looseWorker(workerJson)), year, month, day);
}

// The four figures keep the start day and the day after it apart, since a shift past midnight
// belongs to two days of the timesheet.
std::string shiftHoursJson(std::string_view ruleJson) {
  const JsonDoc doc(ruleJson);
  const ShiftRule rule = readShiftRule(parseObject(doc), "rule");
  const ShiftHours h = calculateShiftHours(rule);
  JsonWriter w;
  w.beginObject().key("day1Total").number(h.day1Total).key("day1Night").number(h.day1Night);
  w.key("day2Total").number(h.day2Total).key("day2Night").number(h.day2Night).endObject();
  return w.take();
}

// A missing time reads as empty text. If start or end is no clock time the answer is the JSON
// value null, not an error, whereas a field of the wrong type still throws.
std::string spanHoursJson(std::string_view timesJson) {
  const JsonDoc doc(timesJson);
  const JsonRef j = parseObject(doc);
  const auto span = calculateSpanHours(readText(j, "startTime", "rule"), readText(j, "endTime", "rule"),
                                       readText(j, "lunchStart", "rule"), readText(j, "lunchEnd", "rule"));
  if (!span) return "null";
  JsonWriter w;
  w.beginObject().key("total").number(span->total).key("night").number(span->night).endObject();
  return w.take();
}

// "object" and "hours" appear only when the cell has them, so a reader must test for the key.
std::string parseCellJson(std::string_view text) {
  const ParsedCell c = parseCell(text);
  JsonWriter w;
  w.beginObject().key("text").string(c.text).key("kind").string(cellKindName(c.kind)).key("code").string(c.code);
  w.key("manual").boolean(c.manual);
  if (c.object) w.key("object").string(*c.object);
  if (c.hours) w.key("hours").number(c.hours->hours).key("nightHours").number(c.hours->night);
  w.endObject();
  return w.take();
}

std::string typeIntoCellJson(std::string_view current, std::string_view typed) {
  const TypedCell t = typeIntoCell(current, typed);
  JsonWriter w;
  w.beginObject().key("action").string(typedActionName(t.action));
  // The value accompanies Store only; other actions carry just their name.
  if (t.action == TypedCell::Action::Store) w.key("value").string(t.value);
  w.endObject();
  return w.take();
}

}  // namespace velort::roster
