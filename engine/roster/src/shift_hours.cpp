/*
 * Works out how many hours of a shift fall on its start day and on the next day, and how many of
 * them are night hours. Clock texts become minutes, place lays the shift and its break on one axis
 * of two days, and minutesIn measures them against fixed windows. Sums stay in whole minutes and
 * turn into hours only at the end.
 */
#include "velort/roster/shift_hours.hpp"

#include <algorithm>
#include <cmath>

#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {

struct Interval {
  int from = 0, to = 0;  // minutes from midnight of the start day, to > from
};

// Intervals that merely touch share 0 minutes; the outer max turns the negative result for
// separate ones into 0.
int overlap(Interval a, Interval b) { return std::max(0, std::min(a.to, b.to) - std::max(a.from, b.from)); }

constexpr Interval kDay1{0, 1440};
constexpr Interval kDay2{1440, 2880};
// Night runs from 00:00 to 06:00 and from 22:00 to 24:00; kNight2 is the same pair moved by 1440
// minutes.
constexpr Interval kNight1[] = {{0, 360}, {1320, 1440}};
constexpr Interval kNight2[] = {{1440, 1800}, {2760, 2880}};

struct Placed {
  Interval shift;
  std::optional<Interval> lunch;  // clipped to the shift
};

std::optional<Placed> place(std::string_view start, std::string_view end, std::string_view lunchStart,
                            std::string_view lunchEnd) {
  const auto s = parseClock(start), e = parseClock(end);
  if (!s || !e) return std::nullopt;
  Placed p;
  // An end not later than the start belongs to the next day: 20:00 to 08:00 is 1200 to 1920, and
  // equal times make a full 24 hours. The end never passes 2880, so the two day windows cover the
  // whole shift.
  p.shift = {*s, *e <= *s ? *e + 1440 : *e};
  const auto ls = parseClock(lunchStart), le = parseClock(lunchEnd);
  if (ls && le) {
    // A break earlier than the start is taken as after midnight: 02:00 to 03:00 in a shift from
    // 20:00 becomes 1560 to 1620.
    int from = *ls < *s ? *ls + 1440 : *ls;
    int to = *le < from ? *le + 1440 : *le;
    while (to < from) to += 1440;
    // Only the part of the break inside the shift is deducted: a break typed outside the shift takes nothing.
    const int a = std::max(from, p.shift.from), b = std::min(to, p.shift.to);
    if (b > a) p.lunch = Interval{a, b};
  }
  return p;
}

// The break was clipped to the shift, so the difference cannot go below zero.
int minutesIn(const Placed& p, Interval window) {
  return overlap(p.shift, window) - (p.lunch ? overlap(*p.lunch, window) : 0);
}

template <std::size_t N>
int minutesIn(const Placed& p, const Interval (&windows)[N]) {
  int sum = 0;
  for (const auto& w : windows) sum += minutesIn(p, w);
  return sum;
}

double hours(int minutes) { return minutes / 60.0; }

}  // namespace

// "8:30" and "08:30:15" both give 510, "24:00" gives 1440, and "8:3" is refused.
std::optional<int> parseClock(std::string_view text) {
  const std::string_view t = trim(text);
  const auto colon = t.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2) return std::nullopt;
  const std::string_view hh = t.substr(0, colon);
  std::string_view mm = t.substr(colon + 1);
  if (mm.size() > 2 && mm[2] == ':') mm = mm.substr(0, 2);  // seconds ignored
  if (mm.size() != 2) return std::nullopt;
  for (char c : hh)
    if (c < '0' || c > '9') return std::nullopt;
  for (char c : mm)
    if (c < '0' || c > '9') return std::nullopt;
  const int h = std::stoi(std::string(hh)), m = std::stoi(std::string(mm));
  if (h > 24 || m > 59 || (h == 24 && m != 0)) return std::nullopt;
  return h * 60 + m;
}

// 20:00 to 08:00 without a break gives 4 hours with 2 at night on the first day, then 8 with 6 at
// night on the second. When start or end is unreadable, the rule's own totals all go to the first
// day.
ShiftHours calculateShiftHours(const ShiftRule& rule) {
  const auto p = place(rule.startTime, rule.endTime, rule.lunchStart, rule.lunchEnd);
  if (!p) return {rule.totalHours, rule.nightHours, 0, 0};
  return {hours(minutesIn(*p, kDay1)), hours(minutesIn(*p, kNight1)), hours(minutesIn(*p, kDay2)),
          hours(minutesIn(*p, kNight2))};
}

std::optional<SpanHours> calculateSpanHours(std::string_view start, std::string_view end, std::string_view lunchStart,
                                            std::string_view lunchEnd) {
  const auto p = place(start, end, lunchStart, lunchEnd);
  if (!p) return std::nullopt;
  return SpanHours{hours(minutesIn(*p, kDay1) + minutesIn(*p, kDay2)),
                   hours(minutesIn(*p, kNight1) + minutesIn(*p, kNight2))};
}

}  // namespace velort::roster
