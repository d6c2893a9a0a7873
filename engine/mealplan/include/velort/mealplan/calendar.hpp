// Calendar dates as the meal plan uses them: "YYYY-MM-DD" texts, day arithmetic, ISO weeks and weekdays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velort::mealplan {

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// A real calendar date in the form YYYY-MM-DD, or nullopt.
std::optional<CivilDate> parseIsoDate(std::string_view text);
std::string formatIsoDate(const CivilDate& d);
CivilDate addDays(const CivilDate& d, int days);
// 0 Monday … 6 Sunday.
int weekdayIndex(const CivilDate& d);

struct IsoWeek {
  int year = 0;
  int week = 0;
};
IsoWeek isoWeek(const CivilDate& d);

}  // namespace velort::mealplan
