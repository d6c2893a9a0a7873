#include "velort/roster/activity.hpp"

#include "velort/roster/dates.hpp"

namespace velort::roster {

namespace {

bool isKnownStatus(const std::string& s) { return s == kStatusActive || s == kStatusTransferred || s == kStatusDismissed; }

}  // namespace

ActivityDates activityDates(const Worker& w) {
  return {normalizeDateToIso(w.hireDate), normalizeDateToIso(w.fireDate), normalizeDateToIso(w.transferDate), w.status,
          w.isActive};
}

bool isWorkerActiveInMonth(const ActivityDates& a, int year, int month) {
  const std::string first = isoDate(year, month, 1);
  const std::string last = isoDate(year, month, daysInMonth(year, month));
  if (a.hire && *a.hire > last) return false;
  if (a.fire && *a.fire < first) return false;
  if (a.status == kStatusDismissed && !a.fire) return false;
  if (a.status == kStatusTransferred && (!a.transfer || *a.transfer <= first)) return false;
  if (a.isActive == false && !isKnownStatus(a.status)) return false;
  return true;
}

bool isWorkerActiveOnDay(const ActivityDates& a, int year, int month, int day) {
  const std::string d = isoDate(year, month, day);
  if (a.hire && d < *a.hire) return false;
  if (a.fire && d > *a.fire) return false;
  if (a.status == kStatusDismissed && !a.fire) return false;
  if (a.status == kStatusTransferred && (!a.transfer || d >= *a.transfer)) return false;
  if (a.isActive == false && !isKnownStatus(a.status)) return false;
  return true;
}

std::string blockedMark(const ActivityDates& a, int year, int month, int day) {
  if (isWorkerActiveOnDay(a, year, month, day)) return {};
  const std::string d = isoDate(year, month, day);
  if (a.status == kStatusTransferred && a.transfer && d >= *a.transfer) return "П";
  if (a.status == kStatusDismissed && (!a.fire || d > *a.fire)) return "У";
  return "—";
}

}  // namespace velort::roster
