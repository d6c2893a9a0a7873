// The native command's rule set: where it differs from the screen's, its argument rules and record shapes.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "test_support.hpp"
#include "velort/allowance/command.hpp"
#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;
using namespace velort::allowance::testing;
using ojson = nlohmann::ordered_json;

namespace {

// The command as the host runs it: the argument object's text in, the result's text out.
ojson runCommand(const ojson& args, const Date& today) {
  // Goes through text both ways, so the command's own reader and writer are tested along with the
  // calculation.
  return ojson::parse(calculateResultsCommand(args.dump(), today));
}

}  // namespace

// X is the number of pieces in one set. It multiplies the wear period into the block that earns
// the set: a scarf with X = 2 and 30 months of wear has a block of 60. X depends on the item, the
// decree and the norm together: men's shirts under decree 720 have 3 at norm 2 but 2 at norm 3.
TEST(NativeRules, SetSizes) {
  struct Case {
    const char* id;
    Decree decree;
    int norm;
    int x;
  } cases[] = {
      {"m_kashne", Decree::D150, 2, 2},       {"f_galstuk_bant", Decree::D789, 4, 2},
      {"m_galstuk", Decree::D720, 1, 2},      {"m_belie_natelnoe", Decree::D150, 3, 2},
      {"m_rubashka", Decree::D720, 2, 3},     {"f_bluzka", Decree::D720, 21, 3},
      {"m_rubashka", Decree::D720, 3, 2},     {"m_rubashka", Decree::D150, 2, 2},
      {"m_noski_hb", Decree::D150, 3, 4},     {"f_noski_hb", Decree::D150, 4, 4},
      {"m_noski_hb", Decree::D789, 3, 2},     {"m_noski_psh", Decree::D150, 3, 2},
      {"m_noski_psh", Decree::D150, 2, 1},    {"m_kitel", Decree::D720, 1, 2},
      {"m_kitel", Decree::D720, 2, 1},        {"m_kitel_gen", Decree::D789, 1, 2},
      {"f_zhaket", Decree::D789, 21, 2},      {"f_zhaket", Decree::D789, 4, 1},
      {"m_kitel", Decree::D150, 2, 1},        {"m_kitel_vihod", Decree::D789, 2, 1},  // exact ids only
      {"f_zhaket_parad", Decree::D789, 1, 1}, {"m_bruki_gen", Decree::D150, 1, 3},
      {"f_bruki", Decree::D150, 4, 1},        {"m_bruki", Decree::D150, 2, 2},
      {"m_furazhka_let", Decree::D150, 6, 1}, {"m_kostum_let", Decree::D150, 2, 2},
      {"f_kostum_let", Decree::D789, 2, 1},   {"m_kurtka", Decree::D150, 2, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nativeSetSize(item(c.id), c.decree, c.norm), c.x) << c.id << " " << decreeKey(c.decree) << "/" << c.norm;
}

// Scarf: X = 2, wear 30 (decree 150), block 60 months, 59 roubles.
TEST(NativeRules, SetsWithTheCarry) {
  // Follows the months through the blocks. In the first case 70 months are one full block of 60,
  // worth 2 scarves, plus 10 months worth 10 / 30 = 0.33, and 2.33 x 59 = 137.47. Group A gets a
  // second whole set for the same remainder, hence 4. In the third case the first piece lasts 10
  // months, opens a set of 2 and carries 50 months over; the next 70 months use up those 50, and
  // the last 20 earn 20 / 30 = 0.67.
  struct Case {
    const char* name;
    std::vector<PeriodInput> periods;
    const char* group;
    double earnedQty;
    double earnedMoney;
    std::vector<double> detailQty;
  } cases[] = {
      {"one piece, remainder on the last piece", {period("2021-03-01", "2026-12-31", 2)}, "V", 2.33, 137.47, {2.33}},
      {"one piece, group A earns the whole set", {period("2021-03-01", "2026-12-31", 2)}, "A", 4, 236, {4}},
      {"carry used up by the next piece",
       {period("2021-03-01", "2021-12-31", 2), period("2022-01-01", "2027-10-31", 2)},
       "V",
       2.67,
       157.53,
       {2, 0.67}},
      {"carry still open after the last piece is given back",
       {period("2021-03-01", "2021-12-31", 2), period("2022-01-01", "2024-06-30", 2)},
       "V",
       1.33,
       78.67,
       {2, 0}},
      {"group A keeps the open carry",
       {period("2021-03-01", "2021-12-31", 2), period("2022-01-01", "2024-06-30", 2)},
       "A",
       2,
       118,
       {2, 0}},
  };
  // In the fourth case 50 months are carried and the second piece uses 30, so 20 stay open. They
  // are taken back from the totals, while the details keep 2 and 0. The money is taken back from
  // the unrounded share: 20 x 59 / 30 = 39.33, and 118 - 39.33 = 78.67. Using the rounded 0.67
  // would give 78.47 and fail.
  for (const auto& c : cases) {
    const auto r = InputBuilder("M", c.periods).group(c.group).run(Rules::Native);
    const ItemResult* scarf = resultFor(r, "m_kashne");
    ASSERT_NE(scarf, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(scarf->earnedQty, c.earnedQty) << c.name;
    EXPECT_DOUBLE_EQ(scarf->earnedMoney, c.earnedMoney) << c.name;
    std::vector<double> qty;
    // Exact comparison works for these doubles because each quantity is already rounded to two
    // decimals, the same values as the literals.
    for (const auto& det : scarf->periodDetails) qty.push_back(det.qty);
    EXPECT_EQ(qty, c.detailQty) << c.name;
  }
}

// Trousers, norm 2, decree 150: X = 2, wear 12, 872 roubles. 17 months earn 17/12 = 1.4167 -> 1.42.
TEST(NativeRules, RoundingPointsAndDeductionLines) {
  const auto r = InputBuilder("M", {period("2022-01-01", "2023-05-31", 2)}).issued("m_bruki", 3).run(Rules::Native);
  const ItemResult* trousers = resultFor(r, "m_bruki");
  ASSERT_NE(trousers, nullptr);
  EXPECT_DOUBLE_EQ(trousers->earnedQty, 1.42);
  // Money comes from the rounded quantity: 872 x 1.42 = 1238.24. The unrounded 17/12 would give
  // 1235.33.
  EXPECT_DOUBLE_EQ(trousers->earnedMoney, 1238.24);
  EXPECT_EQ(trousers->finalWearMonths, 12);
  ASSERT_EQ(trousers->deductionLines.size(), 2u);  // round((3 - 1.42) * 12) = 19: 7 + 12
  const DeductionLine& first = trousers->deductionLines[0];
  // The 19 months owed are spread so that the first line takes what is left after whole wear
  // periods: 19 - 12 = 7. Its quantity is 7 / 12, rounded to 0.58.
  EXPECT_EQ(first.monthsLeft, 7);
  EXPECT_DOUBLE_EQ(first.dedQty, 0.58);
  EXPECT_DOUBLE_EQ(first.residualValue, 505.76);  // 872 x 0.58, not 7 x 872 / 12 = 508.67
  // With 7 of 12 months left the piece has been worn for 5, and 5 months before the period's end
  // of 31 May 2023 is 31 December 2022.
  EXPECT_EQ(first.issueDate, d(2022, 12, 31));
  EXPECT_DOUBLE_EQ(trousers->deductionLines[1].dedQty, 1);
  // The sum of the lines as rounded: 505.76 + 872 = 1377.76.
  EXPECT_DOUBLE_EQ(trousers->amortMoney, 1377.76);
  EXPECT_EQ(trousers->amortDetails,
            (std::vector<std::string>{"Недонос 7 мес. (выдано: 12.2022) - 505.76 ₽",
                                      "Недонос 12 мес. (выдано: 05.2022) - 872.00 ₽"}));
  // Three pieces were issued against 1.42 earned, so there is a deduction and the balance is the
  // same amount with a minus sign.
  EXPECT_DOUBLE_EQ(trousers->ded, 1377.76);
  EXPECT_DOUBLE_EQ(trousers->balance, -1377.76);

  // The screen's rules on the same input: unrounded quantities, residual months x price per month.
  const auto screen = InputBuilder("M", {period("2022-01-01", "2023-05-31", 2)}).issued("m_bruki", 3).run();
  // A tolerance is needed here because the screen's value is an unrounded division, 508.666...,
  // not an amount in whole kopecks.
  EXPECT_NEAR(resultFor(screen, "m_bruki")->deductionLines[0].residualValue, 7 * 872.0 / 12, 1e-9);
}

TEST(NativeRules, SummerDressOnlyUnderDecree150) {
  // The period runs across 10 February 2021, so it is cut into a piece under decree 789 and one
  // under 150. The native rules count the dress in the second piece alone, the screen's in both.
  const std::vector<PeriodInput> across = {period("2019-01-01", "2022-12-31", 2)};
  const auto native = InputBuilder("F", across).run(Rules::Native);
  const auto screen = InputBuilder("F", across).run();
  ASSERT_EQ(resultFor(native, "f_plate")->periodDetails.size(), 1u);
  EXPECT_EQ(resultFor(native, "f_plate")->periodDetails[0].type, Decree::D150);
  EXPECT_EQ(resultFor(screen, "f_plate")->periodDetails.size(), 2u);

  // Reference date under decree 789: no deduction for the dress under the native rules.
  const std::vector<PeriodInput> before = {period("2015-01-01", "2020-12-31", 2)};
  // Five dresses are issued so that the screen's rules have a surplus to deduct. That shows the
  // empty native list comes from the decree and not from a count too small to matter.
  const auto nativeOld = InputBuilder("F", before).issued("f_plate", 5).run(Rules::Native);
  const auto screenOld = InputBuilder("F", before).issued("f_plate", 5).run();
  EXPECT_TRUE(resultFor(nativeOld, "f_plate")->deductionLines.empty());
  EXPECT_EQ(resultFor(nativeOld, "f_plate")->ded, 0);
  EXPECT_FALSE(resultFor(screenOld, "f_plate")->deductionLines.empty());
}

// The native rules drop a piece that rounds to no months, while the screen's keep its detail. Code
// that reads the details must therefore not expect one entry per processed piece.
TEST(NativeRules, ZeroMonthPiecesAddNoDetail) {
  // 1 Jan .. 9 Feb 2021 is one month; 10 .. 20 Feb 2021 rounds to none.
  const std::vector<PeriodInput> periods = {period("2021-01-01", "2021-02-20", 2)};
  EXPECT_EQ(resultFor(InputBuilder("M", periods).run(Rules::Native), "m_kitel")->periodDetails.size(), 1u);
  EXPECT_EQ(resultFor(InputBuilder("M", periods).run(), "m_kitel")->periodDetails.size(), 2u);
}

// Carries the difference in applyClimateZone through a whole calculation: the hat's 36 months
// under decree 789 become 48 in the hot zone under the native rules and stay 36 under the
// screen's.
TEST(NativeRules, ClimateAlsoChangesDecree789Periods) {
  const std::vector<PeriodInput> periods = {period("2015-01-01", "2018-12-31", 2)};  // decree 789 only
  const auto native = InputBuilder("M", periods).zone("hot").run(Rules::Native);
  const auto screen = InputBuilder("M", periods).zone("hot").run();
  EXPECT_EQ(resultFor(native, "m_shapka_ovchina")->periodDetails[0].wearMonths, 48);
  EXPECT_EQ(resultFor(screen, "m_shapka_ovchina")->periodDetails[0].wearMonths, 36);
}

namespace {

// Returns a new object on each call, so a test can damage its copy without touching the next one.
// The period crosses 10 February 2021 and therefore gives two processed pieces, and the three
// tunics leave a surplus, so the record test finds a deduction line to look at.
ojson baseArgs() {
  return ojson::parse(R"({
    "periods": [{"start": "2020-01-01", "end": "2021-12-31", "norm": 2, "withWeapon": false}],
    "gender": "M", "climateZone": "2", "itemTotals": {"m_kitel": 3}, "customPrices": {},
    "dismissalGroup": "V", "dismissalDate": null})");
}

// Gives the keys in the order they were written. This relies on ordered_json; the plain json type
// would return them sorted.
std::vector<std::string> keysOf(const ojson& o) {
  std::vector<std::string> keys;
  for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

// The native reader is strict where the screen's is loose: a norm or a count given as text is an
// error here, while the screen reads it as a number. The path in the error is what a caller uses
// to point at the bad field, so its exact spelling matters, list index included.
TEST(CalculateResultsCommand, ArgumentErrorsNameTheArgument) {
  struct Case {
    const char* name;
    std::function<void(ojson&)> change;
    const char* argument;
  };
  // Each change spoils one thing in otherwise valid arguments, so the reported path can have one
  // cause. The entry that is no object is added after a good period, which makes the path
  // periods[1] and shows that list positions count from 0. When the arguments as a whole are wrong
  // there is no field to name, and the path is empty.
  const Case cases[] = {
      {"no periods", [](ojson& a) { a.erase("periods"); }, "periods"},
      {"periods not a list", [](ojson& a) { a["periods"] = "2020"; }, "periods"},
      {"no start", [](ojson& a) { a["periods"][0].erase("start"); }, "periods[0].start"},
      {"no end", [](ojson& a) { a["periods"][0].erase("end"); }, "periods[0].end"},
      {"no norm", [](ojson& a) { a["periods"][0].erase("norm"); }, "periods[0].norm"},
      {"null end", [](ojson& a) { a["periods"][0]["end"] = nullptr; }, "periods[0].end"},
      {"norm as text", [](ojson& a) { a["periods"][0]["norm"] = "2"; }, "periods[0].norm"},
      {"fractional norm", [](ojson& a) { a["periods"][0]["norm"] = 2.5; }, "periods[0].norm"},
      {"start as number", [](ojson& a) { a["periods"][0]["start"] = 20200101; }, "periods[0].start"},
      {"weapon as text", [](ojson& a) { a["periods"][0]["withWeapon"] = "yes"; }, "periods[0].withWeapon"},
      {"period not an object", [](ojson& a) { a["periods"].push_back(5); }, "periods[1]"},
      {"no gender", [](ojson& a) { a.erase("gender"); }, "gender"},
      {"zone as number", [](ojson& a) { a["climateZone"] = 2; }, "climateZone"},
      {"no group", [](ojson& a) { a.erase("dismissalGroup"); }, "dismissalGroup"},
      {"no item totals", [](ojson& a) { a.erase("itemTotals"); }, "itemTotals"},
      {"count as text", [](ojson& a) { a["itemTotals"]["m_kitel"] = "3"; }, "itemTotals.m_kitel"},
      {"price list as list", [](ojson& a) { a["customPrices"] = ojson::array(); }, "customPrices"},
      {"dismissal as number", [](ojson& a) { a["dismissalDate"] = 2021; }, "dismissalDate"},
      {"arguments not an object", [](ojson& a) { a = ojson::array(); }, ""},
  };
  for (const auto& c : cases) {
    ojson args = baseArgs();
    c.change(args);
    try {
      runCommand(args, d(2024, 1, 1));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.path(), c.argument) << c.name;
      // The message must name the argument as well. An empty name is skipped, since searching for
      // empty text succeeds in any message.
      if (*c.argument) EXPECT_NE(std::string(e.what()).find(c.argument), std::string::npos) << e.what();
    }
  }
  // Absent withWeapon and dismissalDate are allowed.
  ojson args = baseArgs();
  args["periods"][0].erase("withWeapon");
  args.erase("dismissalDate");
  EXPECT_NO_THROW(runCommand(args, d(2024, 1, 1)));
}

// The native rules take no dotted dates and roll nothing over, so the second and third periods
// drop out without an error. The others keep their position in the input: the first gives two
// pieces numbered 1, cut at 10 February 2021, and the last is still 4, not 2.
TEST(CalculateResultsCommand, DatesNotInIsoFormLeaveThePeriodOut) {
  ojson args = baseArgs();
  args["periods"].push_back({{"start", "01.01.2022"}, {"end", "2022-12-31"}, {"norm", 2}});
  args["periods"].push_back({{"start", "2023-02-30"}, {"end", "2023-12-31"}, {"norm", 2}});
  args["periods"].push_back({{"start", "2024-01-01"}, {"end", "2024-12-31"}, {"norm", 2}});
  const ojson r = runCommand(args, d(2025, 1, 1));
  std::vector<int> indexes;
  for (const auto& p : r["processedPeriods"]) indexes.push_back(p["p_index"].get<int>());
  EXPECT_EQ(indexes, (std::vector<int>{1, 1, 4}));
}

// A negative count or price is no argument error: the count comes back as 0, so there is no issued
// money and nothing to deduct.
TEST(CalculateResultsCommand, NegativeCountsAndPricesCountAsNone) {
  ojson args = baseArgs();
  args["itemTotals"]["m_kitel"] = -4;
  args["customPrices"]["m_kitel"] = -100;
  const ojson r = runCommand(args, d(2024, 1, 1));
  for (const auto& x : r["results"]) {
    if (x["id"] != "m_kitel") continue;
    EXPECT_EQ(x["issuedCount"].get<double>(), 0);
    EXPECT_EQ(x["issuedMoney"].get<double>(), 0);
    EXPECT_TRUE(x["deductionLines"].empty());
  }
}

// Compares key lists in order, so a renamed, added or moved field fails even when the values are
// right. Whoever reads this output depends on the names and their order.
TEST(CalculateResultsCommand, RecordShapesAndFieldOrder) {
  const ojson r = runCommand(baseArgs(), d(2024, 1, 1));
  EXPECT_EQ(keysOf(r), (std::vector<std::string>{"total_comp", "total_ded", "final_balance", "is_positive",
                                                 "activeItemsList", "results", "processedPeriods"}));
  // The native item record writes each field, with null where the catalogue has no value, unlike
  // catalogueJson, which leaves such fields out. It also spells no_compensation with an
  // underscore.
  const std::vector<std::string> itemFields = {"id",
                                               "name",
                                               "gender",
                                               "norms",
                                               "wear_789",
                                               "wear_150",
                                               "wear_720",
                                               "wear_150_norm1",
                                               "wear_150_norm21",
                                               "wear_150_norm3",
                                               "wear_150_norm4",
                                               "wear_150_norm6",
                                               "wear_789_norm1",
                                               "wear_789_norm21",
                                               "wear_789_norm3",
                                               "wear_789_norm4",
                                               "wear_720_norm1",
                                               "wear_720_norm3",
                                               "wear_720_norm4",
                                               "price",
                                               "price_norm1",
                                               "price_norm21",
                                               "no_compensation"};
  EXPECT_EQ(keysOf(r["activeItemsList"][0]), itemFields);
  // Points into r, which outlives it; the null check below comes before the first use.
  const ojson* kitel = nullptr;
  for (const auto& x : r["results"])
    if (x["id"] == "m_kitel") kitel = &x;
  ASSERT_NE(kitel, nullptr);
  // A result record is the whole item record followed by the calculated fields, so the list is
  // extended from a copy instead of being written twice.
  auto resultFields = itemFields;
  for (const char* f : {"finalWearMonths", "earnedQty", "earnedMoney", "issuedMoney", "amortMoney", "comp", "ded",
                        "balance", "periodDetails", "amortDetails", "issuedCount", "deductionLines"})
    resultFields.push_back(f);
  EXPECT_EQ(keysOf(*kitel), resultFields);
  EXPECT_TRUE((*kitel)["wear_150_norm1"].is_null());
  EXPECT_TRUE((*kitel)["price_norm1"].is_null());
  // The details use pIndex and isTail, while the processed periods further down use p_index and
  // is_tail for the same kind of field. Both spellings are part of the output.
  EXPECT_EQ(keysOf((*kitel)["periodDetails"][0]),
            (std::vector<std::string>{"type", "norm", "months", "wearMonths", "qty", "money", "pIndex", "isTail",
                                      "start", "end"}));
  EXPECT_EQ(keysOf((*kitel)["deductionLines"][0]),
            (std::vector<std::string>{"name", "qty", "wearMonths", "issueDateStr", "monthsLeft", "price",
                                      "pricePerMonth", "residualValue", "dedQty"}));
  EXPECT_EQ(keysOf(r["processedPeriods"][0]),
            (std::vector<std::string>{"start", "end", "norm", "withWeapon", "p_type", "p_index", "is_tail"}));
  // The second piece of the cut period starts on the first day of decree 150 and carries that
  // decree as its type.
  EXPECT_EQ(r["processedPeriods"][1]["p_type"], "150");
  EXPECT_EQ(r["processedPeriods"][1]["start"], "2021-02-10");
}
