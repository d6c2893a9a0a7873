// Timesheet months computed by hand: the norm, the hours per day, night, holiday and overtime hours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "velort/roster/json_io.hpp"
#include "velort/roster/records.hpp"

using namespace velort::roster;
using Json = nlohmann::ordered_json;

namespace {

const Json kRules = Json::parse(R"([
  {"code":"1","description":"Дневная смена","startTime":"08:00","endTime":"20:00","lunchStart":"12:00","lunchEnd":"13:00","totalHours":11,"nightHours":0},
  {"code":"2","description":"Ночная смена","startTime":"20:00","endTime":"08:00","lunchStart":"01:00","lunchEnd":"02:00","totalHours":11,"nightHours":7},
  {"code":"3","description":"Пятидневка","startTime":"08:40","endTime":"16:40","lunchStart":"12:00","lunchEnd":"13:00","totalHours":7,"nightHours":0},
  {"code":"В","description":"Выходной","totalHours":0},
  {"code":"ЭТ","description":"Этап","totalHours":0,"subtractFromNorm":true}
])");

Json worker(int id, const char* name, const char* extra = "{}") {
  Json w = Json::parse(extra);
  w["id"] = id;
  w["name"] = name;
  if (!w.contains("hireDate")) w["hireDate"] = "2024-01-01";
  if (!w.contains("status")) w["status"] = "Активен";
  if (!w.contains("workplace")) w["workplace"] = "ПИЩЕБЛОК";
  return w;
}

// Every weekday (Monday to Friday) of the month that is not in `off` gets `code`; other days "В".
Json weekdays(int year, int month, const char* code, std::initializer_list<int> off = {}) {
  Json days = Json::object();
  const int n = month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31);
  for (int d = 1; d <= n; ++d) {
    // Zeller-free: 2025-01-01 was a Wednesday; count days from it.
    static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int dayOfYear = cum[month - 1] + d - 1 + (year - 2025) * 365;
    const int weekday = (2 + dayOfYear) % 7;  // 0 = Monday
    bool skip = weekday >= 5;
    for (int o : off) skip = skip || o == d;
    days[std::to_string(d)] = skip ? "В" : code;
  }
  return days;
}

Json row(int workerId, int year, int month, Json days) {
  return Json{{"workerId", workerId}, {"year", year}, {"month", month}, {"days", std::move(days)}};
}

Json holidays(int year, int month, std::initializer_list<int> days) {
  Json out = Json::array();
  for (int d : days) out.push_back(Json{{"year", year}, {"month", month}, {"day", d}, {"isHoliday", true}});
  return out;
}

Json compute(int year, int month, Json workers, Json schedules, Json hol = Json::array(), Json extra = Json::object()) {
  Json in{{"year", year},
          {"month", month},
          {"workers", std::move(workers)},
          {"shiftRules", kRules},
          {"schedules", std::move(schedules)},
          {"holidays", std::move(hol)}};
  for (auto& [k, v] : extra.items()) in[k] = v;
  return Json::parse(timesheetJson(in.dump()))["rows"];
}

const Json& rowOf(const Json& rows, int workerId) {
  for (const auto& r : rows)
    if (r["workerId"] == workerId) return r;
  throw std::runtime_error("no row for worker " + std::to_string(workerId));
}

}  // namespace

// May 2025: 22 weekdays, holidays recorded on Thu 1, Fri 2, Thu 8, Fri 9 -> 18 working days; Wed 7 is the day
// before a holiday. Norm 17 x 8 + 7 = 143. The five-day worker works "3" (7 h) on the 18 days and 6 h on the 7th:
// 17 x 7 + 6 = 125. The day worker works "1" (11 h) on the holiday 1 May and on Mon 5 May.
TEST(Timesheet, FortyHoursInAMonthWithHolidaysAndAPreHolidayDay) {
  Json day = Json::object();
  for (int d = 1; d <= 31; ++d) day[std::to_string(d)] = (d == 1 || d == 5) ? "1" : "В";
  const Json rows = compute(2025, 5, {worker(1, "Алексеев А. А."), worker(2, "Борисов Б. Б.")},
                            {row(1, 2025, 5, weekdays(2025, 5, "3", {1, 2, 8, 9})), row(2, 2025, 5, day)},
                            holidays(2025, 5, {1, 2, 8, 9}));
  const Json& five = rowOf(rows, 1);
  EXPECT_EQ(five["normHours"], 143);
  EXPECT_EQ(five["totalHours"], 125);
  EXPECT_EQ(five["dailyHours"]["7"], "6");
  EXPECT_EQ(five["dailyHours"]["6"], "7");
  EXPECT_EQ(five["dailyHours"]["8"], "В");
  EXPECT_EQ(five["holidayHours"], 0);
  EXPECT_EQ(five["overtimeHours"], -18);

  const Json& dayWorker = rowOf(rows, 2);
  EXPECT_EQ(dayWorker["normHours"], 143);
  EXPECT_EQ(dayWorker["totalHours"], 22);
  EXPECT_EQ(dayWorker["holidayHours"], 11);
  EXPECT_EQ(dayWorker["overtimeHours"], 22 - 143 - 11);
}

// March 2025: 21 weekdays, no holidays. Sick on Mon 3 and Tue 4, leave Mon 10 to Fri 14, a visit on Sat 8:
// 168 - 7 x 8 = 112. A 36-hour week held as text: 7.2 a day, 14 days = 100.8, and a norm-lowering code on the
// 17th takes another 7.2: 93.6. A person without a weekly norm takes the stored default "35": 21 x 7 = 147.
TEST(Timesheet, SickLeaveAndNormLoweringDays) {
  Json days = weekdays(2025, 3, "3");
  days["3"] = "Б";
  days["4"] = "б";
  for (int d = 10; d <= 14; ++d) days[std::to_string(d)] = "О";
  days["8"] = "КДС";
  Json shorter = days;
  shorter["17"] = "ЭТ";
  const Json rows = compute(2025, 3,
                            {worker(1, "Алексеев А. А.", R"({"weeklyHours":40})"),
                             worker(2, "Борисов Б. Б.", R"({"weeklyHours":"36"})"), worker(3, "Власов В. В.")},
                            {row(1, 2025, 3, days), row(2, 2025, 3, shorter), row(3, 2025, 3, weekdays(2025, 3, "3"))},
                            Json::array(), Json{{"defaultWeeklyHours", "35"}});
  EXPECT_EQ(rowOf(rows, 1)["normHours"], 112);
  EXPECT_EQ(rowOf(rows, 1)["dailyHours"]["3"], "Б");
  EXPECT_EQ(rowOf(rows, 1)["dailyHours"]["8"], "КДС");
  EXPECT_EQ(rowOf(rows, 1)["totalHours"], 14 * 7);
  EXPECT_DOUBLE_EQ(rowOf(rows, 2)["normHours"].get<double>(), 93.6);
  EXPECT_EQ(rowOf(rows, 2)["dailyHours"]["17"], "ЭТ");
  EXPECT_EQ(rowOf(rows, 3)["normHours"], 147);
}

// A night shift on 31 January: 4 h (2 night) that day, the remaining 7 h (5 night) on 1 February, taken from
// January's row. A person hired on 1 February takes no tail from a stray January cell.
TEST(Timesheet, NightShiftOnTheLastDayCarriesIntoTheNextMonth) {
  Json jan = Json::object();
  jan["31"] = "2";
  const Json workers = {worker(1, "Алексеев А. А."), worker(2, "Борисов Б. Б.", R"({"hireDate":"01.02.2025"})")};
  const Json schedules = {row(1, 2025, 1, jan), row(2, 2025, 1, jan), row(1, 2025, 2, Json::object())};

  const Json january = compute(2025, 1, workers, schedules);
  EXPECT_EQ(rowOf(january, 1)["dailyHours"]["31"], "4/2");
  EXPECT_EQ(rowOf(january, 1)["totalHours"], 4);
  EXPECT_EQ(rowOf(january, 1)["nightHours"], 2);

  const Json february = compute(2025, 2, workers, schedules);
  EXPECT_EQ(rowOf(february, 1)["dailyHours"]["1"], "7/5");
  EXPECT_EQ(rowOf(february, 1)["totalHours"], 7);
  EXPECT_EQ(rowOf(february, 1)["nightHours"], 5);
  EXPECT_EQ(rowOf(february, 2)["dailyHours"]["1"], "В");
  EXPECT_EQ(rowOf(february, 2)["totalHours"], 0);
}

// March 2025: dismissed on Thu 20 (still worked), "У" from the 21st, norm over 14 weekdays = 112. Transferred on
// the 20th: "П" from the 20th, norm over 13 weekdays = 104; the new post's record shows "—" before the 20th and
// has a norm over 8 weekdays = 64.
TEST(Timesheet, TransferAndDismissalInTheMonth) {
  const Json rows = compute(
      2025, 3,
      {worker(1, "Алексеев А. А.", R"({"status":"Уволен","fireDate":"2025-03-20","isActive":false})"),
       worker(2, "Борисов Б. Б.",
              R"({"status":"Переведен","transferDate":"2025-03-20","isActive":false,"transferredToId":3})"),
       worker(3, "Борисов Б. Б.", R"({"hireDate":"2025-03-20","transferredFromId":2,"workplace":"КОТЕЛЬНАЯ"})")},
      {row(1, 2025, 3, weekdays(2025, 3, "3")), row(2, 2025, 3, weekdays(2025, 3, "3")),
       row(3, 2025, 3, weekdays(2025, 3, "3"))});
  const Json& dismissed = rowOf(rows, 1);
  EXPECT_EQ(dismissed["dailyHours"]["20"], "7");
  EXPECT_EQ(dismissed["dailyHours"]["21"], "У");
  EXPECT_EQ(dismissed["normHours"], 112);
  EXPECT_EQ(dismissed["totalHours"], 14 * 7);
  EXPECT_EQ(dismissed["status"], "Уволен");

  const Json& moved = rowOf(rows, 2);
  EXPECT_EQ(moved["dailyHours"]["19"], "7");
  EXPECT_EQ(moved["dailyHours"]["20"], "П");
  EXPECT_EQ(moved["normHours"], 104);

  const Json& newPost = rowOf(rows, 3);
  EXPECT_EQ(newPost["dailyHours"]["19"], "—");
  EXPECT_EQ(newPost["dailyHours"]["20"], "7");
  EXPECT_EQ(newPost["normHours"], 64);
  EXPECT_EQ(newPost["group"], "КОТЕЛЬНАЯ");
  // The kitchen comes before the boiler house.
  EXPECT_EQ(rows[2]["workerId"], 3);
}

// The dismissed-only form lists who left in that month, read from the dates, not from today's status: people
// who leave next month are still at work in this one.
TEST(Timesheet, LeftInMonthFollowsTheDates) {
  const struct {
    const char* record;
    int month;
    bool left;
  } cases[] = {
      {R"({"status":"Уволен","fireDate":"2025-03-20","isActive":false})", 3, true},
      {R"({"status":"Уволен","fireDate":"2025-03-20","isActive":false})", 2, false},
      {R"({"status":"Переведен","transferDate":"2025-03-20","isActive":false})", 3, true},
      {R"({"status":"Переведен","transferDate":"2025-03-20","isActive":false})", 2, false},
      {R"({"status":"Активен","fireDate":"2025-03-31"})", 3, true},
      {R"({"status":"Активен"})", 3, false},
  };
  for (const auto& c : cases) {
    const Json rows = compute(2025, c.month, {worker(1, "Алексеев А. А.", c.record)}, Json::array());
    ASSERT_EQ(rows.size(), 1u) << c.record;
    EXPECT_EQ(rows[0]["leftInMonth"], c.left) << c.record << " in month " << c.month;
  }
}

// A rule of 8 h 20 min: each day reads "8.33", the month's totals are the exact sum rounded once.
TEST(Timesheet, ThirdsOfAnHourAreSummedExactlyAndRoundedOnce) {
  Json rules = kRules;
  rules.push_back(Json::parse(
      R"({"code":"8","description":"8 ч 20 мин","startTime":"08:00","endTime":"16:20","totalHours":8.33})"));
  Json days = Json::object();
  for (int d = 3; d <= 13; ++d) days[std::to_string(d)] = "8";  // 11 shifts: 91 h 40 min
  days["14"] = "20/6.666666";
  Json in{{"year", 2025},
          {"month", 3},
          {"workers", Json::array({worker(1, "Алексеев А. А.")})},
          {"shiftRules", rules},
          {"schedules", Json::array({row(1, 2025, 3, days)})},
          {"holidays", holidays(2025, 3, {10})}};
  const Json r = Json::parse(timesheetJson(in.dump()))["rows"][0];
  EXPECT_EQ(r["dailyHours"]["3"], "8.33");
  EXPECT_EQ(r["dailyHours"]["14"], "20/6.67");
  EXPECT_DOUBLE_EQ(r["totalHours"].get<double>(), 111.67);
  EXPECT_DOUBLE_EQ(r["holidayHours"].get<double>(), 8.33);
  EXPECT_DOUBLE_EQ(r["nightHours"].get<double>(), 6.67);
  EXPECT_DOUBLE_EQ(r["overtimeHours"].get<double>(),
                   std::round((111.67 - r["normHours"].get<double>() - 8.33) * 100) / 100);
}

// The five-day code loses an hour on the day before a holiday, also on 31 December and 30 April, whose next
// days (1 January, 1 May) are holidays of the next month. The norm loses the same hour.
TEST(Timesheet, FiveDayCodeBeforeAHoliday) {
  const Json dec = compute(2025, 12, {worker(1, "Алексеев А. А.")}, {row(1, 2025, 12, weekdays(2025, 12, "3"))});
  EXPECT_EQ(dec[0]["dailyHours"]["31"], "6");
  EXPECT_EQ(dec[0]["dailyHours"]["30"], "7");
  EXPECT_EQ(dec[0]["normHours"], 22 * 8 + 7);
  const Json apr = compute(2025, 4, {worker(1, "Алексеев А. А.")}, {row(1, 2025, 4, weekdays(2025, 4, "3"))});
  EXPECT_EQ(apr[0]["dailyHours"]["30"], "6");
  EXPECT_EQ(apr[0]["normHours"], 21 * 8 + 7);
  EXPECT_EQ(apr[0]["totalHours"], 21 * 7 + 6);
}

// Hand-entered hours count alone: "2 = 11/7" gives 11/7 and the next day no tail; "1 = 8,5" after a night shift
// gives 8.5 and takes no tail either (one number grammar for reading the hours and for the hand-entered test).
TEST(Timesheet, HandEnteredCells) {
  Json days = Json::object();
  days["10"] = "2 = 11/7";
  days["11"] = "В";
  days["12"] = "2";
  days["13"] = "1 = 8,5";
  days["14"] = "2";
  days["15"] = "в";
  days["20"] = "2/1";
  days["21"] = "1 = 6.5";
  const Json rows = compute(2025, 3, {worker(1, "Алексеев А. А.")}, {row(1, 2025, 3, days)});
  const Json& d = rows[0]["dailyHours"];
  EXPECT_EQ(d["10"], "11/7");
  EXPECT_EQ(d["11"], "В");
  EXPECT_EQ(d["12"], "4/2");
  EXPECT_EQ(d["13"], "8.5");
  EXPECT_EQ(d["14"], "4/2");
  EXPECT_EQ(d["15"], "7/5");
  EXPECT_EQ(d["20"], "2/1");
  EXPECT_EQ(d["21"], "6.5");
  EXPECT_DOUBLE_EQ(rows[0]["totalHours"].get<double>(), 11 + 4 + 8.5 + 4 + 7 + 2 + 6.5);
  EXPECT_EQ(rows[0]["nightHours"], 7 + 2 + 2 + 5 + 1);
}

TEST(Timesheet, RefusesWhatItCannotReadNamingRecordAndField) {
  const auto refusal = [](const char* input) {
    try {
      timesheetJson(input);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("<accepted>");
  };
  EXPECT_EQ(refusal(R"({"year":2025,"month":3,"workers":[{"id":1,"name":"А","weeklyHours":"сорок"}]})"),
            "Запись workers[0]: поле «weeklyHours» должно быть числом (сейчас: «сорок»)");
  EXPECT_EQ(refusal(R"({"year":2025,"month":3,"schedules":[{"workerId":1,"year":2025,"month":3,"days":{"32":"1"}}]})"),
            "Запись schedules[0]: поле «days.32» не является днём месяца от 1 до 31");
  EXPECT_EQ(refusal(R"({"year":2025,"month":13})"), "Поле «month» должно быть месяцем от 1 до 12");
  EXPECT_NE(refusal("[1,2"), "<accepted>");
  // Numbers held as text and missing optional fields are read.
  EXPECT_EQ(refusal(R"({"year":"2025","month":"3","workers":[{"id":"1","name":"А","isActive":"true"}],
      "schedules":[{"workerId":"1","year":"2025","month":"3","days":{"3":1}}]})"),
            "<accepted>");
}
