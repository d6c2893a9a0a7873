// Whether a person counts in a month and on a day. Every record covers one continuous period in one post:
// from the hire date, to the dismissal date inclusive, or to the day before the transfer date (the transfer
// day already belongs to the new post's record).
#pragma once

#include <optional>
#include <string>

#include "velort/roster/records.hpp"

namespace velort::roster {

inline constexpr const char* kStatusActive = "Активен";
inline constexpr const char* kStatusTransferred = "Переведен";
inline constexpr const char* kStatusDismissed = "Уволен";

// The person's dates normalised once, for many days' questions.
struct ActivityDates {
  std::optional<std::string> hire, fire, transfer;
  std::string status;
  std::optional<bool> isActive;
  // The same dates as numbers that order as the texts do (YYYYMMDD); 0 for none.
  long hireKey = 0, fireKey = 0, transferKey = 0;
  bool dismissed = false, transferred = false, knownStatus = false;
};

// YYYYMMDD of a normalised "YYYY-MM-DD" text; ordering equals the texts' ordering.
long dayKey(const std::string& iso);
inline long dayKey(int year, int month, int day) { return year * 10000L + month * 100L + day; }

ActivityDates activityDates(const Worker& w);

bool isWorkerActiveInMonth(const ActivityDates& a, int year, int month);
bool isWorkerActiveOnDay(const ActivityDates& a, int year, int month, int day);

// Why a day is blocked: "П" from the transfer date, "У" after the dismissal date (or always, without a
// dismissal date), "—" otherwise (before the hire date, or an inactive record). Empty when the person works.
std::string blockedMark(const ActivityDates& a, int year, int month, int day);

}  // namespace velort::roster
