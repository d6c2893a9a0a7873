// Dates of the roster: "YYYY-MM-DD" texts compared as texts, and the reading of whatever people typed into
// date fields over the years ("10.02.2025", "10/2/2025", "нет", "следств.").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velort::roster {

struct YearMonth {
  int year;
  int month;  // 1..12
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// 0 = Monday .. 6 = Sunday.
int weekday(int year, int month, int day);
bool isWeekend(int year, int month, int day);
std::string isoDate(int year, int month, int day);
YearMonth previousMonth(YearMonth ym);
YearMonth nextMonth(YearMonth ym);

// "YYYY-MM-DD", or nothing:
//  - blank, "н", "нет", "-", "0" and "следств" (any case) name no date;
//  - "YYYY-MM-DD" passes unchanged (stored dates are kept exactly as stored);
//  - day, month and four-digit year separated by ".", "/" or "-" are read day first and zero-padded;
//  - otherwise the texts a date parser reads without doubt: a year-first date ("2025/2/10", "2025.02.10"),
//    an ISO date with a time ("2025-02-10T08:00:00", the date as written), or an English month name
//    ("10 February 2025", "Feb 10, 2025"). Day and month must exist in the calendar.
std::optional<std::string> normalizeDateToIso(std::string_view text);

}  // namespace velort::roster
