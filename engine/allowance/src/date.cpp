/*
 * Provides the calendar arithmetic for the calculation: parsing, formatting, day numbers and month
 * differences. toDays and fromDays are inverse conversions between a calendar date and a day count
 * in which 1970-01-01 is 0, and stepping by days or rolling over a too large day goes through
 * them. Month steps are instead done on a running month number. parseDate accepts overflowing
 * parts and rolls them over, while parseIsoDateStrict rejects them.
 */
#include "velort/allowance/date.hpp"

#include <algorithm>
#include <vector>

namespace velort::allowance {
namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 12 gives -1, not
// 0. Months and years before the starting point depend on this.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (true) {
    std::size_t next = text.find(sep, pos);
    if (next == std::string_view::npos) {
      parts.push_back(text.substr(pos));
      return parts;
    }
    parts.push_back(text.substr(pos, next - pos));
    pos = next + 1;
  }
}

// A date part: optional surrounding blanks and at most nine digits (enough for any real date, small enough
// that the rollover arithmetic cannot overflow).
std::optional<std::int64_t> parsePart(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  if (s.empty() || s.size() > 9) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t toDays(const Date& d) {
  std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Months are counted from March, so January and February belong to the previous year and the
  // leap day comes last, where it shifts no other month.
  const std::int64_t mp = (d.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date fromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return Date{static_cast<int>(year), month, day};
}

// Month 0 becomes December of the year before, and 30 February 2023 becomes 2 March 2023. The
// final range check is made on the rolled date, because a large day can move the year.
std::optional<Date> makeRolledDate(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t m0 = month - 1;
  const std::int64_t y = year + floorDiv(m0, 12);
  const int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
  // Rough range check first so that the day arithmetic below stays small.
  if (y < kMinYear - 1000 || y > kMaxYear + 1000) return std::nullopt;
  const std::int64_t days = toDays(Date{static_cast<int>(y), m, 1}) + (day - 1);
  const Date d = fromDays(days);
  if (d.year < kMinYear || d.year > kMaxYear) return std::nullopt;
  return d;
}

std::optional<Date> parseDate(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // A hyphen selects year-month-day and is tested first; dots mean day.month.year with a year of
  // exactly four characters. Pieces after the third are ignored.
  if (text.find('-') != std::string_view::npos) {
    const auto parts = split(text, '-');
    if (parts.size() < 3) return std::nullopt;
    const auto y = parsePart(parts[0]), m = parsePart(parts[1]), d = parsePart(parts[2]);
    if (!y || !m || !d) return std::nullopt;
    return makeRolledDate(*y, *m, *d);
  }
  if (text.find('.') != std::string_view::npos) {
    const auto parts = split(text, '.');
    if (parts.size() < 3 || parts[2].size() != 4) return std::nullopt;
    const auto d = parsePart(parts[0]), m = parsePart(parts[1]), y = parsePart(parts[2]);
    if (!y || !m || !d) return std::nullopt;
    return makeRolledDate(*y, *m, *d);
  }
  return std::nullopt;
}

std::optional<Date> parseIsoDateStrict(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  const int y = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
  const int m = (s[5] - '0') * 10 + (s[6] - '0');
  const int d = (s[8] - '0') * 10 + (s[9] - '0');
  // The month is tested before daysInMonth is called, which needs a valid one. Nothing rolls over
  // here: 2023-02-30 gives nullopt.
  if (y < kMinYear || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return Date{y, m, d};
}

std::string formatIso(const Date& d) {
  if (d.year < 0 || d.year > 9999) {  // never for a parsed date; kept readable all the same
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
  }
  std::string s = "0000-00-00";
  s[0] = static_cast<char>('0' + d.year / 1000);
  s[1] = static_cast<char>('0' + d.year / 100 % 10);
  s[2] = static_cast<char>('0' + d.year / 10 % 10);
  s[3] = static_cast<char>('0' + d.year % 10);
  s[5] = static_cast<char>('0' + d.month / 10);
  s[6] = static_cast<char>('0' + d.month % 10);
  s[8] = static_cast<char>('0' + d.day / 10);
  s[9] = static_cast<char>('0' + d.day % 10);
  return s;
}

Date dayBefore(const Date& d) { return fromDays(toDays(d) - 1); }

// The day is cut to the length of the target month: 31 March 2024 minus one month gives 29
// February 2024. A negative count moves forward.
Date subtractMonths(const Date& d, std::int64_t months) {
  const std::int64_t total = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) - months;
  const std::int64_t y = floorDiv(total, 12);
  const int m = static_cast<int>(total - y * 12) + 1;
  const int yi = static_cast<int>(std::clamp<std::int64_t>(y, -1000000, 1000000));
  return Date{yi, m, std::min(d.day, daysInMonth(yi, m))};
}

// Counts both end days, and a remainder of 15 days or more adds a month. From 10 January to 24
// March 2024 there are 2 months and 15 days, so the result is 3; ending on 23 March gives 2. An
// end before the start gives 0 at the lowest.
int getRoundedMonths(const Date& s, const Date& e) {
  std::int64_t months = (static_cast<std::int64_t>(e.year) - s.year) * 12 + (e.month - s.month);
  std::int64_t days = e.day - s.day + 1;
  // Borrows the length of the month before the end date. From 20 January to 5 March 2024, 2 months
  // and -14 days become 1 month and 15 days, which rounds to 2. Zero days needs no borrowing, as
  // the months are then complete.
  if (days < 0) {
    months -= 1;
    const int prevMonth = e.month == 1 ? 12 : e.month - 1;
    const int prevYear = e.month == 1 ? e.year - 1 : e.year;
    days += daysInMonth(prevYear, prevMonth);
  }
  if (days >= 15) months += 1;
  return static_cast<int>(std::max<std::int64_t>(0, months));
}

}  // namespace velort::allowance
