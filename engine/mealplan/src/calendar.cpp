/*
 * Dates become a count of days since 1970-01-01 and back, so day shifts, weekdays and ISO weeks
 * are plain integer arithmetic. Only parsing checks that a date exists; the other functions take
 * the fields as given.
 */
#include "velort/mealplan/calendar.hpp"

#include <cstdio>

namespace velort::mealplan {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(int y, int m, int d) {
  // Years start in March here, which puts the leap day last: 1 March is day 0 and 1 January day
  // 306.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down to their
  // 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. On the era's last day, 146096, this gives
  // 145999 / 365 = 399; without the last term it would reach 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<CivilDate> parseIsoDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  }
  const auto num = [&](std::size_t from, std::size_t len) {
    int v = 0;
    for (std::size_t i = from; i < from + len; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  CivilDate d{num(0, 4), num(5, 2), num(8, 2)};
  // The month range is tested first because daysInMonth indexes its table with it.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}

std::string formatIsoDate(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

CivilDate addDays(const CivilDate& d, int days) { return civilFromDays(daysFromCivil(d.year, d.month, d.day) + days); }

int weekdayIndex(const CivilDate& d) {
  const long long z = daysFromCivil(d.year, d.month, d.day);  // 1970-01-01 was a Thursday
  // The remainder is negative before 1970, so 7 is added; day -1 gives 2, Wednesday.
  return static_cast<int>(((z % 7) + 7 + 3) % 7);
}

IsoWeek isoWeek(const CivilDate& d) {
  // A week belongs to the year of its Thursday: 2027-01-01, a Friday, moves to 2026-12-31, 364
  // days after 1 January, giving week 53 of 2026.
  const CivilDate thursday = addDays(d, 3 - weekdayIndex(d));
  const long long jan1 = daysFromCivil(thursday.year, 1, 1);
  const long long z = daysFromCivil(thursday.year, thursday.month, thursday.day);
  return {thursday.year, static_cast<int>((z - jan1) / 7 + 1)};
}

}  // namespace velort::mealplan
