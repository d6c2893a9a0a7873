// Shift hours over midnight with a meal break, and the schedule cell language.
#include <gtest/gtest.h>

#include "velort/roster/cells.hpp"
#include "velort/roster/shift_hours.hpp"

using namespace velort::roster;

namespace {

// Times left empty mean no break, or no shift span at all; in the latter case the total and night
// figures given here are what the calculation falls back on.
ShiftRule rule(const char* start, const char* end, const char* ls = "", const char* le = "", double total = 0,
               double night = 0) {
  ShiftRule r;
  r.code = "X";
  r.startTime = start;
  r.endTime = end;
  r.lunchStart = ls;
  r.lunchEnd = le;
  r.totalHours = total;
  r.nightHours = night;
  return r;
}

}  // namespace

// The night figures follow from a window of 22:00 to 06:00. A shift from 20:00 to 08:00 has 2
// night hours before midnight and 6 after it, and a break from 01:00 to 02:00 lowers the second
// part to 5.
TEST(ShiftHours, SplitsOverMidnightWithTheBreakWhereItFalls) {
  const struct {
    ShiftRule rule;
    // Day 1 is the day the shift starts, day 2 the one after; night hours are part of the total,
    // not added to it.
    double d1, n1, d2, n2;
  } cases[] = {
      // The standard night shift: break 01:00-02:00 falls on the second day.
      {rule("20:00", "08:00", "01:00", "02:00"), 4, 2, 7, 5},
      // A break that itself crosses midnight: half on each day, both halves in the night window.
      {rule("20:00", "08:00", "23:30", "00:30"), 3.5, 1.5, 7.5, 5.5},
      // Day shift: nothing on the second day, no night.
      {rule("08:00", "20:00", "12:00", "13:00"), 11, 0, 0, 0},
      // Ends exactly at midnight: all on the first day.
      {rule("16:00", "00:00"), 8, 2, 0, 0},
      // Starts at midnight: end equal to start means a full day.
      {rule("08:00", "08:00"), 16, 2, 8, 6},
      // A break typed outside the shift takes nothing.
      {rule("08:00", "12:00", "14:00", "15:00"), 4, 0, 0, 0},
      // Without times: the rule's own figures on the first day.
      {rule("", "", "", "", 7.5, 1), 7.5, 1, 0, 0},
      {rule("25:00", "08:00", "", "", 6, 0), 6, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto h = calculateShiftHours(c.rule);
    // The break is printed as well because the first two cases share the same start and end.
    EXPECT_DOUBLE_EQ(h.day1Total, c.d1) << c.rule.startTime << "-" << c.rule.endTime << " break " << c.rule.lunchStart;
    EXPECT_DOUBLE_EQ(h.day1Night, c.n1) << c.rule.startTime;
    EXPECT_DOUBLE_EQ(h.day2Total, c.d2) << c.rule.startTime;
    EXPECT_DOUBLE_EQ(h.day2Night, c.n2) << c.rule.startTime;
  }
}

TEST(ShiftHours, SpanOfTheRuleEditor) {
  // Same shift as the first case above, but undivided: 12 h less the break is 11 = 4 + 7, and the
  // night part is 7 = 2 + 5.
  const auto night = calculateSpanHours("20:00", "08:00", "01:00", "02:00");
  ASSERT_TRUE(night);
  EXPECT_DOUBLE_EQ(night->total, 11);
  EXPECT_DOUBLE_EQ(night->night, 7);
  // 08:40 to 16:40 is 8 h, less one for the break; the odd minutes cancel out.
  const auto fiveDay = calculateSpanHours("08:40", "16:40", "12:00", "13:00");
  ASSERT_TRUE(fiveDay);
  EXPECT_DOUBLE_EQ(fiveDay->total, 7);
  // A span that cannot be read gives no result rather than zero hours; "8" without minutes is not
  // a time.
  EXPECT_FALSE(calculateSpanHours("", "08:00", "", ""));
  EXPECT_FALSE(calculateSpanHours("8", "16:00", "", ""));
}

// Text before "=" is the code. What follows is either hours, which make the cell manual, or a
// workplace; if it is neither, as in "1 = 8,", it is dropped and the code stays. A bare number
// such as "2" is a code that also reads as hours, yet is not manual.
TEST(Cells, Grammar) {
  const struct {
    const char* text;
    CellKind kind;
    const char* code;
    const char* object;  // nullptr: none
    bool manual;
    // A negative value can mark missing hours because no case expects hours below zero; night is
    // then not compared.
    double hours, night;  // -1: none
  } cases[] = {
      {"", CellKind::Empty, "", nullptr, false, -1, 0},
      {" в ", CellKind::DayOff, "В", nullptr, false, -1, 0},
      {"-", CellKind::DayOff, "-", nullptr, false, -1, 0},
      {"б", CellKind::Sick, "Б", nullptr, false, -1, 0},
      {"О", CellKind::Leave, "О", nullptr, false, -1, 0},
      {"кдс", CellKind::Visit, "КДС", nullptr, false, -1, 0},
      {"2", CellKind::Shift, "2", nullptr, false, 2, 0},
      {"ЩЩ", CellKind::Shift, "ЩЩ", nullptr, false, -1, 0},
      {"1 = котельная", CellKind::Shift, "1", "КОТЕЛЬНАЯ", false, -1, 0},
      {"2=Пекарня", CellKind::Shift, "2", "ХЛЕБОПЕКАРНЯ", false, -1, 0},
      {"1 = прачечная", CellKind::Shift, "1", "ПРАЧЕЧНАЯ", false, -1, 0},
      {"1 = склад", CellKind::Shift, "1", nullptr, false, -1, 0},
      // One number grammar: a comma is a decimal point, blanks do not matter.
      {"1 = 8,5", CellKind::Shift, "1", nullptr, true, 8.5, 0},
      {"1 = 8.5", CellKind::Shift, "1", nullptr, true, 8.5, 0},
      {"2 = 11 / 7", CellKind::Shift, "2", nullptr, true, 11, 7},
      {"= 6", CellKind::Hours, "", nullptr, true, 6, 0},
      {"2/1", CellKind::Shift, "2/1", nullptr, false, 2, 1},
      {"8,5", CellKind::Shift, "8,5", nullptr, false, 8.5, 0},
      {"1 = 8,", CellKind::Shift, "1", nullptr, false, -1, 0},
      {"1 = 8,5,5", CellKind::Shift, "1", nullptr, false, -1, 0},
  };
  for (const auto& c : cases) {
    const ParsedCell p = parseCell(c.text);
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.code, c.code) << c.text;
    EXPECT_EQ(p.object.value_or("<none>"), c.object ? c.object : "<none>") << c.text;
    EXPECT_EQ(p.manual, c.manual) << c.text;
    if (c.hours < 0) {
      EXPECT_FALSE(p.hours) << c.text;
    } else {
      // Must stop here when hours are missing, since the next two lines dereference the optional.
      ASSERT_TRUE(p.hours) << c.text;
      EXPECT_DOUBLE_EQ(p.hours->hours, c.hours) << c.text;
      EXPECT_DOUBLE_EQ(p.hours->night, c.night) << c.text;
    }
  }
}

// A bare code replaces the code and keeps the workplace of the current cell, while text with its
// own "=" replaces the cell as a whole. Blank input clears the workplace too. The letters for
// transfer and dismissal come back as actions, not as text to store.
TEST(Cells, Typing) {
  using A = TypedCell::Action;
  const struct {
    const char* current;
    const char* typed;
    A action;
    const char* value;
  } cases[] = {
      {"1 = КОТЕЛЬНАЯ", "2", A::Store, "2 = КОТЕЛЬНАЯ"},
      {"1 = КОТЕЛЬНАЯ", "2 = ПИЩЕБЛОК", A::Store, "2 = ПИЩЕБЛОК"},
      {"1", "к", A::Store, "К"},
      {"", "  3  ", A::Store, "3"},
      {"", "1 ", A::Store, "1"},
      {"1 = КОТЕЛЬНАЯ", " 2 ", A::Store, "2 = КОТЕЛЬНАЯ"},
      {"", "щщ", A::Store, "ЩЩ"},
      {"", "1 = 8,5", A::Store, "1 = 8,5"},
      {"", "a\\b-c.d/e", A::Store, "A\\B-C.D/E"},
      {"", "1!", A::Reject, ""},
      {"", "1\t2", A::Reject, ""},
      {"", "Ωmega", A::Reject, ""},
      {"", "1234567890123456789012345678901", A::Reject, ""},
      {"1", "", A::Clear, ""},
      {"1 = КОТЕЛЬНАЯ", "  ", A::Clear, ""},
      {"1", "п", A::Transfer, ""},
      {"1", "У", A::Dismiss, ""},
  };
  for (const auto& c : cases) {
    const TypedCell t = typeIntoCell(c.current, c.typed);
    EXPECT_EQ(t.action, c.action) << c.current << " <- " << c.typed;
    // Actions other than Store have no expected text, so the empty strings in their rows are not
    // compared.
    if (c.action == A::Store) EXPECT_EQ(t.value, c.value) << c.typed;
  }
}

TEST(Cells, WorkplaceAndPostNames) {
  EXPECT_EQ(normalizeWorkplace(" пекарня "), "ХЛЕБОПЕКАРНЯ");
  EXPECT_EQ(normalizeWorkplace("Пищеблок №1"), "ПИЩЕБЛОК");
  // Kept whole although it contains the stem of the laundry's name; a plain substring match would
  // shorten it.
  EXPECT_EQ(normalizeWorkplace("БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ"), "БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ");
  // An empty workplace becomes the kitchen here, but workplaceGroup below puts the same empty text
  // under "ПРОЧИЕ".
  EXPECT_EQ(normalizeWorkplace(""), "ПИЩЕБЛОК");
  EXPECT_EQ(normalizeWorkplace("Общий"), "ОБЩИЙ");
  EXPECT_EQ(normalizePosition("машинист (кочегар)"), "Машинист кочегар");
  EXPECT_EQ(normalizePosition("МАШИНИСТ ПО СТИРКЕ"), "Машинист по стирке");
  // The second word keeps its capital, unlike the words after "Машинист" above, so more than the
  // first letter of the text is handled.
  EXPECT_EQ(normalizePosition("старший ДНЕВАЛЬНЫЙ"), "Старший Дневальный");
  // Groups are coarser than workplaces, and the raw spelling is accepted: case does not matter,
  // and "столовая" joins the kitchen.
  EXPECT_EQ(workplaceGroup("Баня"), "БПК");
  EXPECT_EQ(workplaceGroup("столовая"), "ПИЩЕБЛОК");
  EXPECT_EQ(workplaceGroup(""), "ПРОЧИЕ");
  EXPECT_EQ(workplaceGroup("вне зоны"), "БЕСКОНВОЙ");
}
