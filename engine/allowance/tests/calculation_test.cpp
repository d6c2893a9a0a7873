// The calculation under the screen's rules.
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.hpp"

using namespace velort::allowance;
using namespace velort::allowance::testing;

namespace {

// One expected split. Each tuple holds the first day, the last day and the decree of a piece, with
// both days inclusive, so a piece starts the day after the previous one ends. An empty list means
// the period must yield no pieces at all.
struct PieceCase {
  const char* start;
  const char* end;
  std::vector<std::tuple<Date, Date, Decree>> pieces;
};

}  // namespace

// The table pins the boundaries to the day: 21 December 2006 is the last day of D720, 22 December
// 2006 the first of D789, and 10 February 2021 the first of D150. A period crossing both dates
// gives three pieces, and unreadable or reversed dates give none instead of an error.
TEST(Splitting, AtBothDecreeDates) {
  const PieceCase cases[] = {
      {"2020-01-01",
       "2021-12-31",
       {{d(2020, 1, 1), d(2021, 2, 9), Decree::D789}, {d(2021, 2, 10), d(2021, 12, 31), Decree::D150}}},
      {"2006-12-22", "2007-12-31", {{d(2006, 12, 22), d(2007, 12, 31), Decree::D789}}},  // starts on the split
      {"2021-02-10", "2022-01-01", {{d(2021, 2, 10), d(2022, 1, 1), Decree::D150}}},
      {"2005-01-01", "2006-12-21", {{d(2005, 1, 1), d(2006, 12, 21), Decree::D720}}},  // ends the day before
      {"2000-01-01",
       "2022-01-01",
       {{d(2000, 1, 1), d(2006, 12, 21), Decree::D720},
        {d(2006, 12, 22), d(2021, 2, 9), Decree::D789},
        {d(2021, 2, 10), d(2022, 1, 1), Decree::D150}}},
      {"2021-02-10", "2021-02-10", {{d(2021, 2, 10), d(2021, 2, 10), Decree::D150}}},  // one day
      {"2021-03-01", "2021-02-01", {}},                                                // reversed: left out
      {"", "2021-02-01", {}},
      {"junk", "2021-02-01", {}},
  };
  for (const auto& c : cases) {
    const auto pieces = splitPeriods({period(c.start, c.end, 2)}, Rules::Screen);
    // A size mismatch has to stop here, because the loop below uses the same index for both lists.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.start << ".." << c.end;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].start, std::get<0>(c.pieces[i]));
      EXPECT_EQ(pieces[i].end, std::get<1>(c.pieces[i]));
      EXPECT_EQ(pieces[i].type, std::get<2>(c.pieces[i]));
      // Only the first piece of a period is not a tail. All pieces keep the one-based number of
      // the period they were cut from, so splitting does not renumber periods.
      EXPECT_EQ(pieces[i].isTail, i > 0);
      EXPECT_EQ(pieces[i].pIndex, 1);
    }
  }
}

// The month counts show how leftover days are treated. 1 January 2020 to 9 February 2021 is 13
// months and 9 days and counts as 13; 10 February to 31 December 2021 is 10 months and 22 days and
// counts as 11. Each piece is divided by the wear term of its own decree before adding: 13/18 +
// 11/36 is about 1.03 jackets.
TEST(ScreenCalculation, JacketAcrossThe2021Split) {
  const auto r = InputBuilder("M", {period("2020-01-01", "2021-12-31", 2)}).run();
  const ItemResult* kitel = resultFor(r, "m_kitel");
  ASSERT_NE(kitel, nullptr);
  ASSERT_EQ(kitel->periodDetails.size(), 2u);
  const PeriodDetail& a = kitel->periodDetails[0];
  const PeriodDetail& b = kitel->periodDetails[1];
  EXPECT_EQ(std::tuple(a.type, a.months, a.wearMonths, a.isTail, r.normNameOf(a)),
            std::tuple(Decree::D789, 13, 18, false, std::string("От мл. лейтенанта до подполковника")));
  EXPECT_EQ(std::tuple(b.type, b.months, b.wearMonths, b.isTail), std::tuple(Decree::D150, 11, 36, true));
  EXPECT_DOUBLE_EQ(kitel->earnedQty, 13.0 / 18 + 11.0 / 36);
  EXPECT_DOUBLE_EQ(kitel->earnedMoney, (13.0 / 18 + 11.0 / 36) * 1642);
  // Group V with nothing issued: compensation is the earned money.
  EXPECT_DOUBLE_EQ(kitel->comp, kitel->earnedMoney);
  EXPECT_EQ(kitel->ded, 0);
}

// Norm 6 gives this suit nothing under D789, so the January part leaves no period detail, yet both
// pieces stay in processedPeriods. The two counts therefore differ on purpose: one detail, two
// processed pieces.
TEST(ScreenCalculation, NormSixOnlyFromThe2021Split) {
  const auto r = InputBuilder("M", {period("2021-01-01", "2021-03-31", 6)}).run();
  const ItemResult* suit = resultFor(r, "m_kostum_zim");
  ASSERT_NE(suit, nullptr);
  ASSERT_EQ(suit->periodDetails.size(), 1u);
  EXPECT_EQ(suit->periodDetails[0].type, Decree::D150);
  EXPECT_EQ(suit->periodDetails[0].months, 2);  // 10 Feb .. 31 Mar
  EXPECT_EQ(r.processedPeriods.size(), 2u);
}

// The period lies wholly after the 2021 split and lasts 24 months, so each item has a single
// detail and the quantity is simply 24 divided by the wear term: 24/72 for a belt with a weapon,
// 24/120 for the men's belt without one.
TEST(ScreenCalculation, WeaponChangesTheBeltAndTheWomensCape) {
  struct Case {
    const char* gender;
    const char* id;
    bool withWeapon;
    std::optional<int> wear;  // none: no accrual
  } cases[] = {
      {"M", "m_remen_poasnoy", true, 72},  {"M", "m_remen_poasnoy", false, 120},
      {"F", "f_remen_poasnoy", true, 72},  {"F", "f_plash_nakidka", false, std::nullopt},
      {"F", "f_plash_nakidka", true, 120}, {"M", "m_plash_nakidka", false, 120},
  };
  for (const auto& c : cases) {
    const auto r = InputBuilder(c.gender, {period("2021-03-01", "2023-02-28", 2, c.withWeapon)}).run();
    const ItemResult* res = resultFor(r, c.id);
    // No accrual means the item is missing from the results, not present with a zero quantity.
    if (!c.wear) {
      EXPECT_EQ(res, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(res, nullptr) << c.id;
    ASSERT_EQ(res->periodDetails.size(), 1u);
    EXPECT_EQ(res->periodDetails[0].wearMonths, *c.wear) << c.id << " weapon=" << c.withWeapon;
    EXPECT_DOUBLE_EQ(res->earnedQty, 24.0 / *c.wear);
  }
}

// Issued 3 trousers, earned 15 months / 12 = 1.25, final wear 12: 21 excess months, lines of 9 and 12.
TEST(ScreenCalculation, DeductionLinesOfTheWorkedExample) {
  const auto r = InputBuilder("M", {period("2022-01-01", "2023-03-31", 2)}).issued("m_bruki", 3).run();
  const ItemResult* trousers = resultFor(r, "m_bruki");
  ASSERT_NE(trousers, nullptr);
  EXPECT_DOUBLE_EQ(trousers->earnedQty, 1.25);
  ASSERT_EQ(trousers->deductionLines.size(), 2u);
  const DeductionLine& first = trousers->deductionLines[0];
  const DeductionLine& second = trousers->deductionLines[1];
  // The excess is (3 - 1.25) * 12 = 21 months. The incomplete remainder, 21 - 12 = 9, comes first
  // and the full wear terms follow.
  EXPECT_EQ(first.monthsLeft, 9);
  EXPECT_EQ(first.issueDate, d(2022, 12, 31));  // 3 months before the anchor (end of the period)
  // The residual value is the price scaled by the unworn share: 872 * 9 / 12 = 654. A line with
  // its full term left keeps the whole 872.
  EXPECT_DOUBLE_EQ(first.residualValue, 654);
  EXPECT_EQ(second.monthsLeft, 12);
  // A line with months already worn goes back by those months, 12 - 9 = 3. The next one, with its
  // full term left, goes back a whole term of 12 months from the same anchor.
  EXPECT_EQ(second.issueDate, d(2022, 3, 31));
  EXPECT_DOUBLE_EQ(second.residualValue, 872);
  EXPECT_DOUBLE_EQ(second.pricePerMonth, 872.0 / 12);
  // The amount and the currency sign are joined by a no-break space, so an ordinary space in the
  // expected text would fail the comparison.
  const std::string nb = "\u00A0";
  EXPECT_EQ(trousers->amortDetails,
            (std::vector<std::string>{"Недонос 9 мес. (выдано: 12.2022) - 654,00" + nb + "₽",
                                      "Недонос 12 мес. (выдано: 03.2022) - 872,00" + nb + "₽"}));
  EXPECT_DOUBLE_EQ(trousers->ded, 1526);
  EXPECT_EQ(trousers->comp, 0);  // issued money exceeds earned money
  EXPECT_DOUBLE_EQ(trousers->issuedMoney, 3 * 872);
}

// Fractional issued counts are allowed: 6.5 - 4 leaves 2.5 items, or 30 months, which become one
// partial line and two full ones.
TEST(ScreenCalculation, LinesFurtherBackAreClampedToTheFirstPeriodStart) {
  // F = 12, T = 30: lines of 6, 12 and 12 months, issued 6, 12 and 24 months before the anchor.
  const auto r = InputBuilder("M", {period("2020-01-01", "2023-12-31", 2)})
                     .issued("m_bruki", 6.5)  // earned 48 / 12 = 4: 30 excess months
                     .run();
  const ItemResult* trousers = resultFor(r, "m_bruki");
  ASSERT_NE(trousers, nullptr);
  ASSERT_EQ(trousers->deductionLines.size(), 3u);
  EXPECT_EQ(trousers->deductionLines[0].monthsLeft, 6);
  // Six months before 31 December falls in June, which has no 31st, so the day drops to the last
  // one of that month.
  EXPECT_EQ(trousers->deductionLines[0].issueDate, d(2023, 6, 30));
  EXPECT_EQ(trousers->deductionLines[1].issueDate, d(2022, 12, 31));
  EXPECT_EQ(trousers->deductionLines[2].issueDate, d(2021, 12, 31));

  const auto early = InputBuilder("M", {period("2022-06-15", "2023-12-31", 2)}).issued("m_bruki", 10).run();
  const ItemResult* t2 = resultFor(early, "m_bruki");
  ASSERT_NE(t2, nullptr);
  // Over eight items are in excess here, so without the clamp the oldest line would be dated eight
  // years before the anchor, long before the service began.
  EXPECT_EQ(t2->deductionLines.back().issueDate, d(2022, 6, 15)) << "never before the earliest start";
}

// The group decides which side of the balance counts: A only compensation, B only deduction, V
// both, T neither. An unknown letter such as X behaves like T.
TEST(ScreenCalculation, DismissalGroups) {
  struct Case {
    const char* group;
    bool comp, ded;
  } cases[] = {{"A", true, false}, {"B", false, true}, {"V", true, true}, {"T", false, false}, {"X", false, false}};
  for (const auto& c : cases) {
    // Jackets earned and not issued (compensation); trousers issued in excess (deduction).
    const auto r = InputBuilder("M", {period("2022-01-01", "2023-03-31", 2)}).issued("m_bruki", 3).group(c.group).run();
    const ItemResult* kitel = resultFor(r, "m_kitel");
    const ItemResult* trousers = resultFor(r, "m_bruki");
    ASSERT_NE(kitel, nullptr) << "items with earned money stay in the results under every group";
    ASSERT_NE(trousers, nullptr);
    EXPECT_EQ(kitel->comp > 0, c.comp) << c.group;
    EXPECT_EQ(trousers->ded > 0, c.ded) << c.group;
    EXPECT_DOUBLE_EQ(r.finalBalance, r.totalComp - r.totalDed);
    // A balance of exactly zero counts as positive.
    EXPECT_EQ(r.isPositive, r.finalBalance >= 0);
  }
}

TEST(ScreenCalculation, IssuedOnlyItemShowsAndIsDeducted) {
  // The weekend jacket has no decree-789 period: nothing earned; the final wear falls back to wear_150 (60).
  const auto r = InputBuilder("M", {period("2015-01-01", "2019-12-31", 2)}).issued("m_kitel_vihod", 2).group("B").run();
  const ItemResult* res = resultFor(r, "m_kitel_vihod");
  ASSERT_NE(res, nullptr);
  EXPECT_TRUE(res->periodDetails.empty());
  EXPECT_DOUBLE_EQ(res->issuedMoney, 3284);
  EXPECT_EQ(res->finalWearMonths, 60);
  // With nothing earned, the excess is 2 * 60 = 120 months, which is two full lines at the full
  // price of 1642, hence 3284.
  ASSERT_EQ(res->deductionLines.size(), 2u);
  EXPECT_DOUBLE_EQ(res->ded, 3284);
}

// The two periods together cross both decree dates, so the equality is checked for accruals under
// more than one decree. A and V are the groups that pay compensation.
TEST(ScreenCalculation, WithoutIssuesCompensationIsTheEarnedMoney) {
  for (const char* group : {"A", "V"}) {
    const auto r = InputBuilder("F", {period("2004-05-01", "2010-02-01", 2), period("2010-02-02", "2024-01-31", 21)})
                       .group(group)
                       .run();
    // Without this check an empty result list would let the loop below pass without comparing
    // anything.
    ASSERT_FALSE(r.results.empty());
    for (const ItemResult& x : r.results) {
      EXPECT_DOUBLE_EQ(x.comp, x.earnedMoney) << x.item.id;
      EXPECT_TRUE(x.deductionLines.empty());
    }
  }
}

// Without a custom price these items stay out of the results even when issued in excess. A custom
// price brings the hat back for deduction only; its compensation stays zero.
TEST(ScreenCalculation, UnpaidItemsOnlyWithACustomDeductionPrice) {
  const auto plain = InputBuilder("M", {period("2015-01-01", "2023-12-31", 1)}).issued("m_shapka_gen", 5).run();
  for (const char* id : {"m_shapka_gen", "m_vorotnik", "Palto"}) EXPECT_EQ(resultFor(plain, id), nullptr) << id;
  bool listed = false;
  for (const Item* it : plain.activeItems) listed |= it->id == "Palto";
  EXPECT_TRUE(listed) << "still offered for issued quantities";

  const auto priced = InputBuilder("M", {period("2015-01-01", "2023-12-31", 1)})
                          .issued("m_shapka_gen", 5)
                          .customPrice("m_shapka_gen", 6000)
                          .run();
  const ItemResult* hat = resultFor(priced, "m_shapka_gen");
  ASSERT_NE(hat, nullptr);
  EXPECT_GT(hat->ded, 0);
  EXPECT_EQ(hat->comp, 0);
  EXPECT_EQ(hat->deductionLines.front().price, 6000);
}

TEST(ScreenCalculation, DeductionPricePrefersCustomThenNormPrice) {
  // The price is read in the same expression that creates the result of run(), because that
  // temporary is gone once the statement ends. Three issued must exceed the earned quantity,
  // otherwise there would be no first line to read.
  auto firstLinePrice = [](std::optional<double> custom) {
    InputBuilder b("M", {period("2022-01-01", "2023-12-31", 21)});
    b.issued("m_perchatki", 3);
    if (custom) b.customPrice("m_perchatki", *custom);
    return resultFor(b.run(), "m_perchatki")->deductionLines.front().price;
  };
  EXPECT_EQ(firstLinePrice(std::nullopt), 628);
  EXPECT_EQ(firstLinePrice(700), 700);
  EXPECT_EQ(firstLinePrice(0), 628);
  EXPECT_EQ(firstLinePrice(-50), 628) << "a negative price counts as none";
}

TEST(ScreenCalculation, DismissalDateOutsideEveryPeriod) {
  const std::vector<PeriodInput> periods = {period("2010-01-01", "2015-12-31", 3),
                                            period("2016-01-01", "2019-12-31", 2)};
  // Inside the first period: reference period is the first (norm 3: m_kitel 789 override 36).
  const auto inside = InputBuilder("M", periods).issued("m_kitel", 10).dismissal("2012-06-01").run();
  // Norm 2 under D789 gives this jacket 18 months, so 36 shows that the norm came from the period
  // containing the dismissal date and not from the last one.
  EXPECT_EQ(resultFor(inside, "m_kitel")->finalWearMonths, 36);
  EXPECT_EQ(resultFor(inside, "m_kitel")->deductionLines.front().issueDate <= d(2012, 6, 1), true);

  // Outside every period: the last period (norm 2), but the dismissal date stays the reference date
  // (decree 150 in 2025: 36 months) and the anchor of the issue dates.
  const auto outside = InputBuilder("M", periods).issued("m_kitel", 10).dismissal("2025-01-15").run();
  const ItemResult* kitel = resultFor(outside, "m_kitel");
  ASSERT_NE(kitel, nullptr);
  // The last period ends in 2019, under D789, where norm 2 would give 18. Getting 36 proves that
  // the decree is chosen by the dismissal date.
  EXPECT_EQ(kitel->finalWearMonths, 36);
  const DeductionLine& first = kitel->deductionLines.front();
  // The expected date is derived from the line itself: with 12 months left, for instance, 24 were
  // worn and the issue date would be 15 January 2023.
  EXPECT_EQ(first.issueDate, subtractMonths(d(2025, 1, 15), 36 - first.monthsLeft));
}

// Counts are forced into the range from zero to kMaxIssuedCount before use. A negative count
// becomes zero, so it cannot produce negative issued money, and the item still shows for what was
// earned.
TEST(ScreenCalculation, IssuedCountsAreBounded) {
  // A six-month item with an absurd count would otherwise build a line per wear period.
  const auto huge = InputBuilder("M", {period("2021-03-01", "2023-02-28", 2)}).issued("m_rubashka", 1'000'000).run();
  const ItemResult* shirts = resultFor(huge, "m_rubashka");
  ASSERT_NE(shirts, nullptr);
  EXPECT_EQ(shirts->issuedCount, kMaxIssuedCount);
  EXPECT_LE(shirts->deductionLines.size(), static_cast<std::size_t>(kMaxIssuedCount));

  const auto negative = InputBuilder("M", {period("2021-03-01", "2023-02-28", 2)}).issued("m_rubashka", -5).run();
  const ItemResult* none = resultFor(negative, "m_rubashka");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->issuedCount, 0);
  EXPECT_EQ(none->issuedMoney, 0);
}

// The first period is special: if it has no end, the calculation stops after listing the items,
// even though the second period is valid. With no periods at all, the zero balance still reads as
// positive.
TEST(ScreenCalculation, EarlyResults) {
  const auto empty = InputBuilder("M", {}).run();
  EXPECT_TRUE(empty.activeItems.empty());
  EXPECT_TRUE(empty.results.empty());
  EXPECT_TRUE(empty.isPositive);

  // First period without an end: the item lists, nothing else.
  const auto open = InputBuilder("M", {period("2020-01-01", "", 2), period("2021-01-01", "2022-01-01", 2)}).run();
  EXPECT_FALSE(open.activeItems.empty());
  EXPECT_TRUE(open.results.empty());
  EXPECT_TRUE(open.processedPeriods.empty());

  // A later unreadable period is only left out.
  const auto later = InputBuilder("M", {period("2020-01-01", "2020-12-31", 2), period("junk", "2022-01-01", 2)}).run();
  EXPECT_EQ(later.processedPeriods.size(), 1u);
  EXPECT_FALSE(later.results.empty());
}

TEST(ScreenCalculation, ActiveItemsFollowSexAndNorms) {
  const auto r = InputBuilder("F", {period("2020-01-01", "2020-12-31", 4)}).run();
  for (const Item* it : r.activeItems) {
    EXPECT_EQ(it->gender, 'F');
    EXPECT_TRUE(it->hasNorm(4));
  }
  // This count is tied to the item catalogue, so adding or removing a women's item with norm 4
  // means updating it.
  EXPECT_EQ(r.activeItems.size(), 29u);
  EXPECT_TRUE(InputBuilder("X", {period("2020-01-01", "2020-12-31", 2)}).run().activeItems.empty());
  // A norm not offered to the sex still accrues for items that list it, with "Период N" as its name.
  const auto odd =
      InputBuilder("F", {period("2020-01-01", "2020-12-31", 4), period("2021-03-01", "2021-12-31", 3)}).run();
  // The number in the fallback name is the position of the period, here the second, and not the
  // norm, which is 3.
  for (const ItemResult& x : odd.results)
    for (const PeriodDetail& det : x.periodDetails)
      if (det.norm == 3) EXPECT_EQ(odd.normNameOf(det), "Период 2");
}

// Identical periods are neither merged nor rejected: each gives 12 / 12 = 1 pair of trousers, so
// two of them earn 2.
TEST(ScreenCalculation, OverlappingPeriodsAccrueTwice) {
  const auto once = InputBuilder("M", {period("2022-01-01", "2022-12-31", 2)}).run();
  const auto twice =
      InputBuilder("M", {period("2022-01-01", "2022-12-31", 2), period("2022-01-01", "2022-12-31", 2)}).run();
  EXPECT_DOUBLE_EQ(resultFor(twice, "m_bruki")->earnedQty, 2 * resultFor(once, "m_bruki")->earnedQty);
}
