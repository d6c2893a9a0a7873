/*
 * Converts dates written in several layouts to YYYY-MM-DD text and supplies the calendar
 * arithmetic for months and weekdays. normalizeDateToIso trims the text, drops placeholders, then
 * tries the layouts from strict to loose: the ISO shape, dayFirst, looseDate. Both of these
 * helpers pass their numbers through validDate, which refuses impossible dates with the help of
 * daysInMonth and writes the rest with isoDate. Unreadable text gives nothing instead of an error,
 * and activityDates then treats that date as missing.
 */
#include "velort/roster/dates.hpp"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "velort/roster/text.hpp"

namespace velort::roster {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero for a month out of range also keeps the table index valid; buildMonthGrid then makes a
  // grid without days.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Needs a month of 1..12, as the table is indexed without a check. Example: 2025-02-10 counts as
// year 2024, the sum is 2024 + 506 - 20 + 5 + 3 + 10 = 2528, which leaves 1 modulo 7 (Monday with
// Sunday as 0), and the shift gives 0.
int weekday(int y, int m, int d) {
  // Sakamoto's method: 0 = Sunday; shifted so that 0 = Monday.
  static constexpr std::array<int, 12> t{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so that a leap day affects only the dates
  // after it.
  if (m < 3) y -= 1;
  // The second "+ 7) % 7" keeps the result in 0..6 when the sum is negative.
  const int sunday0 = ((y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7 + 7) % 7;
  return (sunday0 + 6) % 7;
}

bool isWeekend(int y, int m, int d) { return weekday(y, m, d) >= 5; }

std::string isoDate(int y, int m, int d) {
  char buf[32];
  // Zero padding to fixed widths makes the texts of years 1 to 9999 sort in date order.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

YearMonth previousMonth(YearMonth ym) {
  return ym.month == 1 ? YearMonth{ym.year - 1, 12} : YearMonth{ym.year, ym.month - 1};
}
YearMonth nextMonth(YearMonth ym) {
  return ym.month == 12 ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1};
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits into runs of digits, runs of ASCII letters and single separators; blanks separate.
struct Token {
  enum Kind { Number, Word, Sep } kind;
  std::string text;
};

// "10 February, 2025" gives Number "10", Word "february", Sep "," and Number "2025". Words are
// lower-cased because monthOfWord compares with lower-case names. A character that is not a digit,
// letter or blank is kept as a Sep, so looseDate can refuse it.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (isDigit(c)) {
      std::size_t j = i;
      while (j < s.size() && isDigit(s[j])) ++j;
      out.push_back({Token::Number, std::string(s.substr(i, j - i))});
      // The casts here and in the loop below are needed because isalpha is undefined for a
      // negative char, which a UTF-8 byte can be.
      i = j;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      std::size_t j = i;
      while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
      out.push_back({Token::Word, toLower(s.substr(i, j - i))});
      i = j;
    } else {
      out.push_back({Token::Sep, std::string(1, c)});
      ++i;
    }
  }
  return out;
}

std::optional<std::string> validDate(long y, long m, long d) {
  // The ranges are checked before the casts to int. The -1 that num gives for an overlong number
  // fails here too, as does 31.02.2025, since daysInMonth gives 28.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(int(y), int(m))) return std::nullopt;
  return isoDate(int(y), int(m), int(d));
}

// The length limit keeps std::stol from throwing on a huge number. The text must be a non-empty
// run of digits, which the callers ensure.
long num(const std::string& s) { return s.size() > 6 ? -1 : std::stol(s); }

// Gives 1..12, or 0 for no match, which looseDate uses as false. Full names, their first three
// letters and "sept" are accepted.
int monthOfWord(const std::string& w) {
  static constexpr std::array<const char*, 12> kNames{"january",   "february", "march",    "april",
                                                      "may",       "june",     "july",     "august",
                                                      "september", "october",  "november", "december"};
  if (w.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    const std::string_view name = kNames[i];
    if (w == name || (w.size() == 3 && name.substr(0, 3) == w) || (w == "sept" && i == 8)) return i + 1;
  }
  return 0;
}

// Fixed layouts: "D.M.YYYY" (separators ".", "/", "-" chosen independently).
std::optional<std::string> dayFirst(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&](std::size_t minLen, std::size_t maxLen) -> long {
    std::size_t j = i;
    while (j < s.size() && isDigit(s[j])) ++j;
    const std::size_t len = j - i;
    // The whole run of digits is measured, so "2025.02.10" fails at the first field and is left to
    // looseDate.
    if (len < minLen || len > maxLen) return -1;
    const long v = std::stol(std::string(s.substr(i, len)));
    i = j;
    return v;
  };
  auto sep = [&]() {
    if (i < s.size() && (s[i] == '.' || s[i] == '/' || s[i] == '-')) {
      ++i;
      return true;
    }
    return false;
  };
  const long d = digits(1, 2);
  if (d < 0 || !sep()) return std::nullopt;
  const long m = digits(1, 2);
  if (m < 0 || !sep()) return std::nullopt;
  const long y = digits(4, 4);
  // Trailing text is refused, so the whole input must be the date: "5.3.2025" gives "2025-03-05".
  if (y < 0 || i != s.size()) return std::nullopt;
  return validDate(y, m, d);
}

// Tests only the positions of digits and hyphens, not whether the date exists.
bool isIsoShape(std::string_view s) {
  if (s.size() != 10) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    if (i == 4 || i == 7) {
      if (s[i] != '-') return false;
    } else if (!isDigit(s[i])) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> looseDate(std::string_view s) {
  // An ISO date followed by a time: the date as written.
  if (s.size() > 10 && isIsoShape(s.substr(0, 10)) && (s[10] == 'T' || s[10] == ' ')) {
    const std::string_view rest = s.substr(11);
    // The minimum length makes rest[2] readable. No time zone is applied: "2025-02-10T23:30Z"
    // gives "2025-02-10". Text after the date that does not start like a time refuses the whole
    // value.
    if (rest.size() >= 4 && isDigit(rest[0]) && (rest[1] == ':' || rest[2] == ':'))
      return validDate(num(std::string(s.substr(0, 4))), num(std::string(s.substr(5, 2))),
                       num(std::string(s.substr(8, 2))));
    return std::nullopt;
  }
  const auto tokens = tokenize(s);
  // The pointers refer into tokens, which must not change while parts is in use.
  std::vector<const Token*> parts;  // without "," separators
  for (const auto& t : tokens)
    if (!(t.kind == Token::Sep && t.text == ",")) parts.push_back(&t);
  // Year first: Y sep M sep D, one separator kind of "/", ".", "-".
  if (parts.size() == 5 && parts[0]->kind == Token::Number && parts[0]->text.size() == 4 &&
      parts[1]->kind == Token::Sep && parts[2]->kind == Token::Number && parts[3]->kind == Token::Sep &&
      parts[4]->kind == Token::Number && parts[1]->text == parts[3]->text &&
      (parts[1]->text == "/" || parts[1]->text == "." || parts[1]->text == "-") && parts[2]->text.size() <= 2 &&
      parts[4]->text.size() <= 2)
    return validDate(num(parts[0]->text), num(parts[2]->text), num(parts[4]->text));
  // English month names: "10 February 2025" or "February 10 2025" (commas ignored).
  if (parts.size() == 3) {
    const Token& a = *parts[0];
    const Token& b = *parts[1];
    const Token& c = *parts[2];
    // The month may be the first or the second part, but the year must be last and have four
    // digits.
    if (c.kind == Token::Number && c.text.size() == 4) {
      if (a.kind == Token::Number && a.text.size() <= 2 && b.kind == Token::Word && monthOfWord(b.text))
        return validDate(num(c.text), monthOfWord(b.text), num(a.text));
      if (a.kind == Token::Word && monthOfWord(a.text) && b.kind == Token::Number && b.text.size() <= 2)
        return validDate(num(c.text), monthOfWord(a.text), num(b.text));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> normalizeDateToIso(std::string_view text) {
  const std::string_view s = trim(text);
  // Placeholders for "no date" end here, before any layout is tried.
  if (s.empty() || s == "н" || s == "нет" || s == "-" || s == "0" || toLower(s) == "следств") return std::nullopt;
  if (isIsoShape(s)) return std::string(s);
  if (auto d = dayFirst(s)) return d;
  return looseDate(s);
}

}  // namespace velort::roster
