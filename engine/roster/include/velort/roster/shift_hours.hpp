// The hour arithmetic of a shift: total and night hours (22:00-06:00), a meal break deducted, split over
// the start day and the next day for a shift that runs past midnight.
#pragma once

#include <optional>
#include <string_view>

#include "velort/roster/records.hpp"

namespace velort::roster {

struct ShiftHours {
  double day1Total = 0, day1Night = 0, day2Total = 0, day2Night = 0;
};

struct SpanHours {
  double total = 0, night = 0;
};

// Minutes from midnight of "HH:MM" (also "H:MM"); nothing for blank or malformed text.
std::optional<int> parseClock(std::string_view text);

// The split of a rule. A rule without both times (or with unreadable ones) puts its totalHours and nightHours
// on the first day and nothing on the second.
ShiftHours calculateShiftHours(const ShiftRule& rule);

// The whole shift (the rule editor's "Авторасчет"); nothing unless both shift times are readable. A break is
// used only when both its times are readable.
std::optional<SpanHours> calculateSpanHours(std::string_view start, std::string_view end, std::string_view lunchStart,
                                            std::string_view lunchEnd);

}  // namespace velort::roster
