// The timesheet of a month (form 0504421): the monthly norm of each person and the hours per day, with the
// tail of an overnight shift carried into the next day (also from the last day of the previous month), night
// and holiday hours, and the pre-holiday shortening of five-day shifts.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "velort/roster/cells.hpp"
#include "velort/roster/records.hpp"
#include "velort/roster/shift_hours.hpp"

namespace velort::roster {

// Rules by code (trimmed, upper-cased); the first rule of a code wins.
class RuleBook {
 public:
  explicit RuleBook(const std::vector<ShiftRule>& rules);
  const ShiftRule* find(const std::string& code) const;
  const ShiftHours& split(const ShiftRule& rule) const;

 private:
  std::map<std::string, ShiftRule> byCode_;
  std::map<std::string, ShiftHours> splits_;
};

struct CellHours {
  double hours = 0, night = 0;
};

// The hours a cell gives on its own day (secondDay false) or on the next day (secondDay true, the tail of an
// overnight shift). A cell with hands-entered hours gives them on its day and no tail.
CellHours hoursOfCell(const ParsedCell& cell, bool secondDay, const RuleBook& rules);

struct TimesheetInputData {
  int year = 0, month = 0;
  std::vector<Worker> workers;
  std::vector<ShiftRule> rules;
  std::vector<ScheduleRow> schedules;  // this month's and the previous month's rows
  std::vector<HolidayDay> holidays;
  std::optional<double> defaultWeeklyHours;
};

struct TimesheetRowOut {
  long long workerId = 0;
  std::string name, position, group, status;
  std::vector<std::string> dailyHours;  // index 0 = day 1
  double totalHours = 0, nightHours = 0, normHours = 0, holidayHours = 0, overtimeHours = 0;
  bool leftInMonth = false;  // dismissed or transferred within this month
};

// The month's holidays as day numbers, and whether a day is "pre-holiday" (the next day is a holiday; the last
// day of April and of December).
struct MonthCalendar {
  int year = 0, month = 0, days = 0;
  // By day of the month (1..31), worked out once for every person's days.
  std::array<bool, 32> holiday{}, preHoliday{}, weekend{};
  bool isHoliday(int day) const { return holiday[day]; }
  bool isPreHoliday(int day) const { return preHoliday[day]; }
};

MonthCalendar monthCalendar(int year, int month, const std::vector<HolidayDay>& holidays);

double monthlyNorm(const Worker& worker, const MonthCalendar& cal, const std::map<int, std::string>& days,
                   const RuleBook& rules, std::optional<double> defaultWeeklyHours);

std::vector<TimesheetRowOut> computeTimesheet(const TimesheetInputData& input);

}  // namespace velort::roster
