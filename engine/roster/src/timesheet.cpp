#include "velort/roster/timesheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "velort/roster/activity.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/grid.hpp"
#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

const std::vector<std::string> kTimesheetOrder{"ХЛЕБОПЕКАРНЯ", "ПИЩЕБЛОК", "КОТЕЛЬНАЯ", "ПОДСОБНЫЙ", "БЕСКОНВОЙ", "БПК"};

// Sums of hours and halves stay exact in binary; thirds (20 minutes) do not, so results are cleaned of the
// last bits' noise before they are shown or compared.
double clean(double v) { return std::round(v * 1e9) / 1e9; }

std::string hoursText(double v) {
  v = clean(v);
  if (v == std::floor(v) && std::fabs(v) < 1e12) return std::to_string(static_cast<long long>(v));
  char buf[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

bool isAbsenceCode(const std::string& code) {
  return code == "Б" || code == "О" || code == "КДС" || code == "П" || code == "У";
}

const std::string& cellOf(const std::map<int, std::string>* days, int day) {
  static const std::string empty;
  if (!days) return empty;
  const auto it = days->find(day);
  return it == days->end() ? empty : it->second;
}

}  // namespace

RuleBook::RuleBook(const std::vector<ShiftRule>& rules) {
  for (const auto& r : rules) {
    if (r.code.empty() || byCode_.count(r.code)) continue;
    byCode_.emplace(r.code, r);
    splits_.emplace(r.code, calculateShiftHours(r));
  }
}

const ShiftRule* RuleBook::find(const std::string& code) const {
  const auto it = byCode_.find(code);
  return it == byCode_.end() ? nullptr : &it->second;
}

const ShiftHours& RuleBook::split(const ShiftRule& rule) const { return splits_.at(rule.code); }

CellHours hoursOfCell(const ParsedCell& cell, bool secondDay, const RuleBook& rules) {
  if (cell.manual) {
    // Hands-entered hours are the whole of that day's work: no tail of the code's shift follows.
    if (secondDay) return {};
    return {cell.hours->hours, cell.hours->night};
  }
  if (const ShiftRule* rule = rules.find(cell.code)) {
    const ShiftHours& s = rules.split(*rule);
    return secondDay ? CellHours{s.day2Total, s.day2Night} : CellHours{s.day1Total, s.day1Night};
  }
  if (secondDay || !cell.hours) return {};
  return {cell.hours->hours, cell.hours->night};
}

bool MonthCalendar::isPreHoliday(int day) const {
  if (day < days) return isHoliday(day + 1);
  return month == 12 || month == 4;  // the next month begins with a holiday: 1 January, 1 May
}

MonthCalendar monthCalendar(int year, int month, const std::vector<HolidayDay>& holidays) {
  MonthCalendar cal{year, month, daysInMonth(year, month), {}};
  for (const auto& h : holidays)
    if (h.year == year && h.month == month) cal.holidays.insert(h.day);
  return cal;
}

double monthlyNorm(const Worker& worker, const MonthCalendar& cal, const std::map<int, std::string>& days,
                   const RuleBook& rules, std::optional<double> defaultWeeklyHours) {
  double weekly = 40;
  if (worker.weeklyHours && *worker.weeklyHours > 0) weekly = *worker.weeklyHours;
  else if (defaultWeeklyHours && *defaultWeeklyHours > 0) weekly = *defaultWeeklyHours;
  const double daily = weekly / 5;
  const auto a = activityDates(worker);
  double sum = 0;
  for (int d = 1; d <= cal.days; ++d) {
    if (!isWorkerActiveOnDay(a, cal.year, cal.month, d)) continue;
    const ParsedCell cell = parseCell(cellOf(&days, d));
    if (isAbsenceCode(cell.code)) continue;
    if (const ShiftRule* rule = rules.find(cell.code); rule && rule->subtractFromNorm) continue;
    if (cal.isHoliday(d) || isWeekend(cal.year, cal.month, d)) continue;
    sum += cal.isPreHoliday(d) ? daily - 1 : daily;
  }
  return std::round(clean(sum) * 10) / 10;
}

std::vector<TimesheetRowOut> computeTimesheet(const TimesheetInputData& in) {
  if (in.month < 1 || in.month > 12) throw RecordError("«month» должно быть месяцем от 1 до 12");
  const MonthCalendar cal = monthCalendar(in.year, in.month, in.holidays);
  const YearMonth prev = previousMonth({in.year, in.month});
  const int prevDays = daysInMonth(prev.year, prev.month);
  const RuleBook rules(in.rules);

  // One day map per person and month; a second row of the same month fills only the days the first lacks.
  std::map<long long, std::map<int, std::string>> thisMonth, lastMonth;
  for (const auto& row : in.schedules) {
    auto* target = row.year == in.year && row.month == in.month       ? &thisMonth
                   : row.year == prev.year && row.month == prev.month ? &lastMonth
                                                                      : nullptr;
    if (!target) continue;
    auto& days = (*target)[row.workerId];
    for (const auto& [d, text] : row.days) days.emplace(d, text);
  }

  std::vector<const Worker*> listed;
  for (const auto& w : in.workers)
    if (isWorkerActiveInMonth(activityDates(w), in.year, in.month)) listed.push_back(&w);
  sortByWorkplace(listed, kTimesheetOrder);

  std::vector<TimesheetRowOut> rows;
  rows.reserve(listed.size());
  for (const Worker* w : listed) {
    const auto a = activityDates(*w);
    const auto mine = thisMonth.find(w->id);
    const auto before = lastMonth.find(w->id);
    const std::map<int, std::string>* days = mine == thisMonth.end() ? nullptr : &mine->second;
    const std::map<int, std::string>* prevDaysMap = before == lastMonth.end() ? nullptr : &before->second;
    static const std::map<int, std::string> kNoDays;

    TimesheetRowOut row;
    row.workerId = w->id;
    row.name = w->name;
    row.position = normalizePosition(w->position);
    row.group = normalizeWorkplace(w->workplace);
    row.status = w->status.empty() ? kStatusActive : w->status;
    row.normHours = monthlyNorm(*w, cal, days ? *days : kNoDays, rules, in.defaultWeeklyHours);
    row.dailyHours.reserve(cal.days);

    for (int d = 1; d <= cal.days; ++d) {
      const std::string mark = blockedMark(a, in.year, in.month, d);
      if (!mark.empty()) {
        row.dailyHours.push_back(mark);
        continue;
      }
      const ParsedCell cell = parseCell(cellOf(days, d));
      const bool prevCounts = d > 1 ? isWorkerActiveOnDay(a, in.year, in.month, d - 1)
                                    : isWorkerActiveOnDay(a, prev.year, prev.month, prevDays);
      const CellHours own = hoursOfCell(cell, false, rules);
      double h = own.hours, n = own.night;
      if (prevCounts && !cell.manual) {
        const ParsedCell previous = parseCell(d > 1 ? cellOf(days, d - 1) : cellOf(prevDaysMap, prevDays));
        const CellHours tail = hoursOfCell(previous, true, rules);
        h += tail.hours;
        n += tail.night;
      }
      const ShiftRule* rule = rules.find(cell.code);
      const bool fiveDay = cell.code == "3" || (rule && contains(toLower(rule->description), "пятиднев"));
      if (!cell.manual && fiveDay && cal.isPreHoliday(d) && h > 0 && own.hours > 0) {
        h = std::max(0.0, h - 1);
        n = std::min(n, h);
      }
      h = clean(h);
      n = clean(n);
      if (h > 0) {
        row.totalHours += h;
        row.nightHours += n;
        if (cal.isHoliday(d)) row.holidayHours += h;
        row.dailyHours.push_back(n > 0 ? hoursText(h) + "/" + hoursText(n) : hoursText(h));
      } else {
        row.dailyHours.push_back(cell.code.empty() || cell.code == "-" || cell.code == "В" ? "В" : cell.code);
      }
    }
    row.totalHours = clean(row.totalHours);
    row.nightHours = clean(row.nightHours);
    row.holidayHours = clean(row.holidayHours);
    row.overtimeHours = clean(row.totalHours - row.normHours - row.holidayHours);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace velort::roster
