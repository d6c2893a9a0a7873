// Dates people typed over the years, and who counts on the boundary days of hire, dismissal and transfer.
#include <gtest/gtest.h>

#include "velort/roster/activity.hpp"
#include "velort/roster/dates.hpp"

using namespace velort::roster;

TEST(NormalizeDateToIso, ReadsWhatPeopleTyped) {
  const struct {
    const char* text;
    const char* iso;  // nullptr: no date
  } cases[] = {
      {"10.02.2025", "2025-02-10"},
      {"10/2/2025", "2025-02-10"},
      {"2025-02-10", "2025-02-10"},
      {" 1-2.2025 ", "2025-02-01"},
      {"2025/2/10", "2025-02-10"},
      {"2025.02.10", "2025-02-10"},
      {"2025-02-10T08:30:00", "2025-02-10"},
      {"10 February 2025", "2025-02-10"},
      {"Feb 10, 2025", "2025-02-10"},
      {"29.02.2024", "2024-02-29"},
      // Stored ISO texts pass unchanged, as they are compared as texts.
      {"2025-13-45", "2025-13-45"},
      // No date.
      {"", nullptr},
      {"  ", nullptr},
      {"н", nullptr},
      {"нет", nullptr},
      {"-", nullptr},
      {"0", nullptr},
      {"следств", nullptr},
      {"СЛЕДСТВ", nullptr},
      {"Следств", nullptr},
      // Not a calendar day, or not a date at all.
      {"31.02.2025", nullptr},
      {"29.02.2025", nullptr},
      {"10.13.2025", nullptr},
      {"10.02.25", nullptr},
      {"2 г. 6 мес.", nullptr},
      {"вчера", nullptr},
      {"45000", nullptr},
      {"10..2025", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = normalizeDateToIso(c.text);
    if (c.iso) {
      EXPECT_EQ(got.value_or("<none>"), c.iso) << c.text;
    } else {
      EXPECT_FALSE(got.has_value()) << c.text << " -> " << got.value_or("");
    }
  }
}

TEST(Calendar, WeekdaysAndMonthLengths) {
  EXPECT_EQ(weekday(2025, 1, 1), 2);  // Wednesday
  EXPECT_EQ(weekday(2024, 12, 31), 1);
  EXPECT_TRUE(isWeekend(2025, 2, 1));
  EXPECT_EQ(daysInMonth(2024, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
}

namespace {

ActivityDates person(const char* status, const char* hire, const char* fire = "", const char* transfer = "",
                     std::optional<bool> isActive = std::nullopt) {
  Worker w;
  w.status = status;
  w.hireDate = hire;
  w.fireDate = fire;
  w.transferDate = transfer;
  w.isActive = isActive;
  return activityDates(w);
}

}  // namespace

TEST(Activity, BoundaryDaysOfHireDismissalAndTransfer) {
  const auto hired = person("Активен", "2025-03-10");
  EXPECT_FALSE(isWorkerActiveOnDay(hired, 2025, 3, 9));
  EXPECT_TRUE(isWorkerActiveOnDay(hired, 2025, 3, 10));
  EXPECT_EQ(blockedMark(hired, 2025, 3, 9), "—");
  EXPECT_FALSE(isWorkerActiveInMonth(hired, 2025, 2));
  EXPECT_TRUE(isWorkerActiveInMonth(hired, 2025, 3));

  // The dismissal day still counts; the next day shows "У".
  const auto dismissed = person("Уволен", "2025-01-01", "20.03.2025");
  EXPECT_TRUE(isWorkerActiveOnDay(dismissed, 2025, 3, 20));
  EXPECT_FALSE(isWorkerActiveOnDay(dismissed, 2025, 3, 21));
  EXPECT_EQ(blockedMark(dismissed, 2025, 3, 21), "У");
  EXPECT_TRUE(isWorkerActiveInMonth(dismissed, 2025, 3));
  EXPECT_FALSE(isWorkerActiveInMonth(dismissed, 2025, 4));
  // A card left "Активен" with its dismissal date filled in: gone after that date, so "У", not "before hire".
  const auto leftActive = person("Активен", "2025-01-01", "2025-03-20");
  EXPECT_EQ(blockedMark(leftActive, 2025, 3, 21), "У");

  // The transfer day belongs to the new post's record.
  const auto moved = person("Переведен", "2025-01-01", "", "2025-03-20", false);
  EXPECT_TRUE(isWorkerActiveOnDay(moved, 2025, 3, 19));
  EXPECT_FALSE(isWorkerActiveOnDay(moved, 2025, 3, 20));
  EXPECT_EQ(blockedMark(moved, 2025, 3, 20), "П");
  const auto newPost = person("Активен", "2025-03-20");
  EXPECT_FALSE(isWorkerActiveOnDay(newPost, 2025, 3, 19));
  EXPECT_TRUE(isWorkerActiveOnDay(newPost, 2025, 3, 20));

  // Transferred on the 1st: the old record does not count in that month, the new one does.
  const auto movedFirst = person("Переведен", "2025-01-01", "", "2025-04-01", false);
  EXPECT_FALSE(isWorkerActiveInMonth(movedFirst, 2025, 4));
  EXPECT_TRUE(isWorkerActiveInMonth(movedFirst, 2025, 3));
  EXPECT_TRUE(isWorkerActiveInMonth(person("Активен", "2025-04-01"), 2025, 4));
}

TEST(Activity, StatusesWithoutTheirDatesNeverCount) {
  const auto dismissed = person("Уволен", "2025-01-01");
  const auto moved = person("Переведен", "2025-01-01");
  EXPECT_FALSE(isWorkerActiveInMonth(dismissed, 2025, 3));
  EXPECT_FALSE(isWorkerActiveOnDay(dismissed, 2025, 3, 1));
  EXPECT_EQ(blockedMark(dismissed, 2025, 3, 1), "У");
  EXPECT_FALSE(isWorkerActiveInMonth(moved, 2025, 3));
  EXPECT_FALSE(isWorkerActiveOnDay(moved, 2025, 3, 1));
  // An inactive record with an unknown status is out; without a status but active it counts.
  EXPECT_FALSE(isWorkerActiveInMonth(person("", "", "", "", false), 2025, 3));
  EXPECT_TRUE(isWorkerActiveInMonth(person("", "нет"), 2025, 3));
  // "Активен" with isActive false still counts: the status decides.
  EXPECT_TRUE(isWorkerActiveOnDay(person("Активен", "", "", "", false), 2025, 3, 1));
}
