#include "velort/roster/timesheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "velort/roster/activity.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/grid.hpp"
#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

const std::vector<std::string> kTimesheetOrder{"ХЛЕБОПЕКАРНЯ", "ПИЩЕБЛОК",  "КОТЕЛЬНАЯ",
                                               "ПОДСОБНЫЙ",    "БЕСКОНВОЙ", "БПК"};

// Hours are kept exact while they are added up (a shift of 8 h 20 min is 8.333… h) and rounded once, to
// hundredths of an hour, where a figure leaves the computation: a day's text and each month total. Rounding
// each day before the sum made 11 such shifts 91.666666663 instead of 91.67.
double rounded(double v) { return std::round(v * 100) / 100; }

// "11", "8.5", "8.33": at most two decimals, no trailing zeros.
std::string hoursText(double v) {
  v = rounded(v);
  if (v == std::floor(v) && std::fabs(v) < 1e12) return std::to_string(static_cast<long long>(v));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  return text;
}

// Whether the person left this post in the month: the dismissal date, or the transfer date of a transferred
// record, falls in it. The dismissed-only timesheet lists exactly these people.
bool leftInMonth(const ActivityDates& a, int year, int month) {
  const long first = dayKey(year, month, 1), last = dayKey(year, month, 31);
  const auto within = [&](long key) { return key >= first && key <= last; };
  return (a.fire && within(a.fireKey)) || (a.transferred && a.transfer && within(a.transferKey));
}

bool isAbsenceCode(const std::string& code) {
  return code == "Б" || code == "О" || code == "КДС" || code == "П" || code == "У";
}

// A person's month as cell texts by day (index 1..31), pointing into the schedule rows.
using DayCells = std::array<const std::string*, 32>;

// A null days means the person has no row for that month. The shared static string keeps the
// returned reference valid; day has to stay within 0 to 31.
const std::string& cellOf(const DayCells* days, int day) {
  static const std::string empty;
  if (!days || !(*days)[day]) return empty;
  return *(*days)[day];
}

// The day cells of each person in one month; a second row of the same person and month fills only the days
// the first lacks.
std::unordered_map<long long, DayCells> dayCellsOf(const std::vector<ScheduleRow>& rows, int year, int month) {
  std::unordered_map<long long, DayCells> out;
  for (const auto& row : rows) {
    if (row.year != year || row.month != month) continue;
    // (clang 14 cannot capture a structured binding in a lambda)
    const auto emplaced = out.try_emplace(row.workerId);
    DayCells& cells = emplaced.first->second;
    // Only a new entry is cleared; clearing on a repeated row would wipe the cells already taken
    // from the first.
    if (emplaced.second) cells.fill(nullptr);
    row.days.forEach([&](int d, const std::string& text) {
      if (!cells[d]) cells[d] = &text;
    });
  }
  return out;
}

// What the month's computation needs of a cell text, worked out once per distinct text: a month of 200 people
// has a few dozen distinct cells among thousands.
struct CellInfo {
  ParsedCell cell;
  // own is what falls on the cell's own date, tail what runs past midnight into the next.
  CellHours own, tail;
  // Marks shifts that are an hour shorter on the eve of a holiday.
  bool fiveDay = false;
  bool keepsNorm = true;  // the day counts towards the norm (no absence, no norm-lowering code)
};

class CellCache {
 public:
  explicit CellCache(const RuleBook& rules) : rules_(rules) {}

  // The returned reference survives later insertions, because unordered_map does not move its
  // elements on a rehash. computeTimesheet depends on this when it holds the previous day's info
  // while looking up the next cell.
  const CellInfo& operator()(const std::string& text) {
    if (auto it = cache_.find(text); it != cache_.end()) return it->second;
    CellInfo info;
    info.cell = parseCell(text);
    info.own = hoursOfCell(info.cell, false, rules_);
    info.tail = hoursOfCell(info.cell, true, rules_);
    const ShiftRule* rule = rules_.find(info.cell.code);
    info.fiveDay = info.cell.code == "3" || (rule && contains(toLower(rule->description), "пятиднев"));
    info.keepsNorm = !isAbsenceCode(info.cell.code) && !(rule && rule->subtractFromNorm);
    return cache_.emplace(text, std::move(info)).first->second;
  }

 private:
  const RuleBook& rules_;
  std::unordered_map<std::string, CellInfo> cache_;
};

// What each day's cell of a person's month means (index 1..31), looked up once per day.
using DayInfos = std::array<const CellInfo*, 32>;

DayInfos infosOf(const DayCells* days, int n, CellCache& cells) {
  DayInfos out{};
  for (int d = 1; d <= n; ++d) out[d] = &cells(cellOf(days, d));
  return out;
}

double normOf(const Worker& worker, const ActivityDates& a, const MonthCalendar& cal, const DayInfos& infos,
              std::optional<double> defaultWeeklyHours) {
  double weekly = 40;
  if (worker.weeklyHours && *worker.weeklyHours > 0)
    weekly = *worker.weeklyHours;
  else if (defaultWeeklyHours && *defaultWeeklyHours > 0)
    weekly = *defaultWeeklyHours;
  const double daily = weekly / 5;
  double sum = 0;
  for (int d = 1; d <= cal.days; ++d) {
    if (cal.holiday[d] || cal.weekend[d]) continue;
    if (!isWorkerActiveOnDay(a, cal.year, cal.month, d)) continue;
    if (!infos[d]->keepsNorm) continue;
    sum += cal.isPreHoliday(d) ? daily - 1 : daily;
  }
  return std::round(rounded(sum) * 10) / 10;
}

}  // namespace

RuleBook::RuleBook(const std::vector<ShiftRule>& rules) {
  for (const auto& r : rules) {
    // The first rule with a given code wins, and rules without a code are left out. Both maps are
    // filled together, which is why split() can count on an entry for whatever find() returned.
    if (r.code.empty() || byCode_.count(r.code)) continue;
    byCode_.emplace(r.code, r);
    splits_.emplace(r.code, calculateShiftHours(r));
  }
}

const ShiftRule* RuleBook::find(const std::string& code) const {
  const auto it = byCode_.find(code);
  return it == byCode_.end() ? nullptr : &it->second;
}

// Expects a rule whose code is in this book; at() throws for another.
const ShiftHours& RuleBook::split(const ShiftRule& rule) const { return splits_.at(rule.code); }

// Order of precedence: hours entered by hand, then the rule for the code, then hours read from the
// cell without a rule. Only a rule can give hours to the second day.
CellHours hoursOfCell(const ParsedCell& cell, bool secondDay, const RuleBook& rules) {
  if (cell.manual) {
    // Hands-entered hours are the whole of that day's work: no tail of the code's shift follows.
    if (secondDay) return {};
    // A manual cell must have hours set, as they are dereferenced without a test.
    return {cell.hours->hours, cell.hours->night};
  }
  if (const ShiftRule* rule = rules.find(cell.code)) {
    const ShiftHours& s = rules.split(*rule);
    return secondDay ? CellHours{s.day2Total, s.day2Night} : CellHours{s.day1Total, s.day1Night};
  }
  if (secondDay || !cell.hours) return {};
  return {cell.hours->hours, cell.hours->night};
}

MonthCalendar monthCalendar(int year, int month, const std::vector<HolidayDay>& holidays) {
  MonthCalendar cal;
  cal.year = year;
  cal.month = month;
  cal.days = daysInMonth(year, month);
  for (const auto& h : holidays)
    if (h.year == year && h.month == month && h.day >= 1 && h.day <= cal.days) cal.holiday[h.day] = true;
  for (int d = 1; d <= cal.days; ++d) {
    cal.weekend[d] = isWeekend(year, month, d);
    // The last day is a pre-holiday when the next month begins with a holiday: 1 January, 1 May.
    cal.preHoliday[d] = d < cal.days ? cal.holiday[d + 1] : month == 12 || month == 4;
  }
  return cal;
}

double monthlyNorm(const Worker& worker, const MonthCalendar& cal, const std::map<int, std::string>& days,
                   const RuleBook& rules, std::optional<double> defaultWeeklyHours) {
  CellCache cells(rules);
  DayCells cellsByDay;
  cellsByDay.fill(nullptr);
  for (const auto& [d, text] : days)
    if (d >= 1 && d <= 31) cellsByDay[d] = &text;
  return normOf(worker, activityDates(worker), cal, infosOf(&cellsByDay, cal.days, cells), defaultWeeklyHours);
}

std::vector<TimesheetRowOut> computeTimesheet(const TimesheetInputData& in) {
  if (in.month < 1 || in.month > 12) throw JsonError("month", "«month» должно быть месяцем от 1 до 12");
  const MonthCalendar cal = monthCalendar(in.year, in.month, in.holidays);
  const YearMonth prev = previousMonth({in.year, in.month});
  const int prevDays = daysInMonth(prev.year, prev.month);
  const RuleBook rules(in.rules);

  const auto thisMonth = dayCellsOf(in.schedules, in.year, in.month);
  const auto lastMonth = dayCellsOf(in.schedules, prev.year, prev.month);

  std::vector<ListedWorker> listed;
  WorkerLister lister;
  for (const auto& w : in.workers) {
    auto a = activityDates(w);
    if (isWorkerActiveInMonth(a, in.year, in.month)) listed.push_back(lister(w, std::move(a)));
  }
  sortByWorkplace(listed, kTimesheetOrder);

  std::vector<TimesheetRowOut> rows;
  rows.reserve(listed.size());
  CellCache cells(rules);
  std::unordered_map<std::string, std::string> positions;  // normalizePosition of each distinct text
  for (const ListedWorker& person : listed) {
    const Worker* w = person.worker;
    const ActivityDates& a = person.activity;
    const auto mine = thisMonth.find(w->id);
    const auto before = lastMonth.find(w->id);
    const DayCells* days = mine == thisMonth.end() ? nullptr : &mine->second;
    const DayCells* prevDaysMap = before == lastMonth.end() ? nullptr : &before->second;

    TimesheetRowOut row;
    row.workerId = w->id;
    row.name = w->name;
    auto position = positions.find(w->position);
    if (position == positions.end()) position = positions.emplace(w->position, normalizePosition(w->position)).first;
    row.position = position->second;
    row.group = person.group;
    row.status = w->status.empty() ? kStatusActive : w->status;
    const DayInfos infos = infosOf(days, cal.days, cells);
    row.normHours = normOf(*w, a, cal, infos, in.defaultWeeklyHours);
    row.dailyHours.reserve(cal.days);

    // The previous day's cell and whether the person worked then (for d = 1: the last day of last month).
    bool prevActive = isWorkerActiveOnDay(a, prev.year, prev.month, prevDays);
    const CellInfo* previous = &cells(cellOf(prevDaysMap, prevDays));
    for (int d = 1; d <= cal.days; ++d) {
      const bool active = isWorkerActiveOnDay(a, in.year, in.month, d);
      const CellInfo& info = *infos[d];
      if (!active) {
        row.dailyHours.push_back(blockedMark(a, in.year, in.month, d));
        previous = &info;
        prevActive = false;
        continue;
      }
      const ParsedCell& cell = info.cell;
      double h = info.own.hours, n = info.own.night;
      if (prevActive && !cell.manual) {
        h += previous->tail.hours;
        n += previous->tail.night;
      }
      if (!cell.manual && info.fiveDay && cal.isPreHoliday(d) && h > 0 && info.own.hours > 0) {
        h = std::max(0.0, h - 1);
        n = std::min(n, h);
      }
      if (rounded(h) > 0) {
        row.totalHours += h;
        row.nightHours += n;
        if (cal.isHoliday(d)) row.holidayHours += h;
        row.dailyHours.push_back(rounded(n) > 0 ? hoursText(h) + "/" + hoursText(n) : hoursText(h));
      } else {
        row.dailyHours.push_back(cell.code.empty() || cell.code == "-" || cell.code == "В" ? "В" : cell.code);
      }
      previous = &info;
      prevActive = true;
    }
    row.totalHours = rounded(row.totalHours);
    row.nightHours = rounded(row.nightHours);
    row.holidayHours = rounded(row.holidayHours);
    // Holiday hours are paid apart, so they are not overtime: every document prints this one figure.
    row.overtimeHours = rounded(row.totalHours - row.normHours - row.holidayHours);
    row.leftInMonth = leftInMonth(a, in.year, in.month);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace velort::roster
