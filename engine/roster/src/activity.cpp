#include "velort/roster/activity.hpp"

#include "velort/roster/dates.hpp"

namespace velort::roster {

namespace {

bool isKnownStatus(const std::string& s) {
  return s == kStatusActive || s == kStatusTransferred || s == kStatusDismissed;
}

}  // namespace

long dayKey(const std::string& iso) {
  long key = 0;
  for (char c : iso)
    if (c >= '0' && c <= '9') key = key * 10 + (c - '0');
  return key;
}

ActivityDates activityDates(const Worker& w) {
  ActivityDates a{normalizeDateToIso(w.hireDate), normalizeDateToIso(w.fireDate), normalizeDateToIso(w.transferDate),
                  w.status, w.isActive};
  // A key of 0 means no date, so the checks below test the optional before its key; fireKey 0
  // alone would read as dismissed before every month.
  a.hireKey = a.hire ? dayKey(*a.hire) : 0;
  a.fireKey = a.fire ? dayKey(*a.fire) : 0;
  a.transferKey = a.transfer ? dayKey(*a.transfer) : 0;
  a.dismissed = w.status == kStatusDismissed;
  a.transferred = w.status == kStatusTransferred;
  a.knownStatus = isKnownStatus(w.status);
  return a;
}

// Dates compare as their texts; the YYYYMMDD keys order the same way.
bool isWorkerActiveInMonth(const ActivityDates& a, int year, int month) {
  const long first = dayKey(year, month, 1);
  const long last = dayKey(year, month, daysInMonth(year, month));
  if (a.hire && a.hireKey > last) return false;
  if (a.fire && a.fireKey < first) return false;
  if (a.dismissed && !a.fire) return false;
  // A transfer on 1 March leaves no day in March, hence <=, while a dismissal on 1 March still
  // leaves that day.
  if (a.transferred && (!a.transfer || a.transferKey <= first)) return false;
  // Only an explicit false counts, and a known status overrides it.
  if (a.isActive == false && !a.knownStatus) return false;
  return true;
}

bool isWorkerActiveOnDay(const ActivityDates& a, int year, int month, int day) {
  const long d = dayKey(year, month, day);
  if (a.hire && d < a.hireKey) return false;
  if (a.fire && d > a.fireKey) return false;
  if (a.dismissed && !a.fire) return false;
  if (a.transferred && (!a.transfer || d >= a.transferKey)) return false;
  if (a.isActive == false && !a.knownStatus) return false;
  return true;
}

std::string blockedMark(const ActivityDates& a, int year, int month, int day) {
  if (isWorkerActiveOnDay(a, year, month, day)) return {};
  const long d = dayKey(year, month, day);
  if (a.transferred && a.transfer && d >= a.transferKey) return "П";
  // After a dismissal date the person is gone whatever the status says (a card left "Активен" with its
  // dismissal date filled in still shows "У", not "before hire").
  if ((a.dismissed && !a.fire) || (a.fire && d > a.fireKey)) return "У";
  return "—";
}

}  // namespace velort::roster
