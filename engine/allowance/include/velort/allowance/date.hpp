#pragma once
// Calendar dates without a time of day, as the catalogue and the calculation use them.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velort::allowance {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  auto operator<=>(const Date&) const = default;
};

// Years outside this range are treated as unreadable: the engine writes dates as YYYY-MM-DD, and a
// date far outside any service career can only be a typing error.
inline constexpr int kMinYear = 1;
inline constexpr int kMaxYear = 9999;

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Days since 1970-01-01 (proleptic Gregorian), and back.
std::int64_t toDays(const Date& d);
Date fromDays(std::int64_t days);

// Builds a date from parts that may be out of range: a day or month beyond its range rolls over into the
// following days or months (31 April is 1 May, month 13 is January of the next year, day 0 the last day of
// the month before). None when the result falls outside kMinYear..kMaxYear.
std::optional<Date> makeRolledDate(std::int64_t year, std::int64_t month, std::int64_t day);

// "YYYY-MM-DD" (split at "-") or "DD.MM.YYYY" (split at ".", four-character year); parts roll over.
std::optional<Date> parseDate(std::string_view text);

// Only the strict form the native command accepts: four digits, two, two, hyphens, a real calendar day.
std::optional<Date> parseIsoDateStrict(std::string_view text);

std::string formatIso(const Date& d);

Date dayBefore(const Date& d);

// Moves back by whole calendar months, keeping the day of month but not beyond the target month's end.
Date subtractMonths(const Date& d, std::int64_t months);

// Whole months of the range S..E; a remainder of 15 days or more counts as a month; never negative.
int getRoundedMonths(const Date& start, const Date& end);

}  // namespace velort::allowance
