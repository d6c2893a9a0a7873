// calculate_results through the channel, as the page would call it.
#include <gtest/gtest.h>

#include "command_channel.h"
#include "testing_platform.h"

namespace velort {
namespace {

// Runs the command through the real registry and dispatch on a recording platform. Tests start
// from the valid call in args() and alter a copy of it.
struct CalculateResultsTest : ::testing::Test {
  CommandRegistry registry;
  testing::RecordingPlatform platform;

  void SetUp() override { register_commands(registry); }
  // Goes out as JSON text, so the arguments pass through the channel's parsing and checks before
  // they reach the command.
  CommandResult call(Json args) {
    return dispatch(registry, platform, Json{{"command", "calculate_results"}, {"args", std::move(args)}}.dump());
  }
  static Json args() {
    return {{"periods", Json::array({{{"start", "2022-01-01"}, {"end", "2023-05-31"}, {"norm", 2}}})},
            {"gender", "M"},
            {"climateZone", "2"},
            {"itemTotals", {{"m_bruki", 3}}},
            {"customPrices", Json::object()},
            {"dismissalGroup", "V"},
            {"dismissalDate", "2023-05-31"}};
  }
  // The reference points into `result`, which must outlive it. A missing id throws, which fails
  // the test with the id named.
  static const Json& item(const Json& result, const std::string& id) {
    for (const auto& x : result["results"])
      if (x["id"] == id) return x;
    throw std::runtime_error("no result for " + id);
  }
};

TEST_F(CalculateResultsTest, AnswersTheNativeResult) {
  const auto r = call(args());
  ASSERT_TRUE(r.ok) << r.error;
  for (const char* field :
       {"total_comp", "total_ded", "final_balance", "is_positive", "activeItemsList", "results", "processedPeriods"})
    EXPECT_TRUE(r.value.contains(field)) << field;
  const Json& trousers = item(r.value, "m_bruki");
  // The period covers 17 months: 17/12 rounds to 1.42, and the 7 months missing from 24 give 7/12,
  // the 0.58 deducted below.
  EXPECT_DOUBLE_EQ(trousers["earnedQty"].get<double>(), 1.42);
  EXPECT_EQ(trousers["amortDetails"][0], "Недонос 7 мес. (выдано: 12.2022) - 505.76 ₽");
  EXPECT_DOUBLE_EQ(trousers["deductionLines"][0]["dedQty"].get<double>(), 0.58);

  // The page receives the record fields in the engine's order, not sorted.
  std::vector<std::string> keys;
  // Comparing the whole list also catches an extra field, which the contains() checks above let
  // through.
  for (const auto& [key, value] : r.value.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"total_comp", "total_ded", "final_balance", "is_positive",
                                            "activeItemsList", "results", "processedPeriods"}));
}

// The first two cases break a top-level argument; the others keep those types valid and spoil a
// nested value, so the error must give its full path.
TEST_F(CalculateResultsTest, ArgumentErrorsNameTheArgument) {
  struct Case {
    std::function<void(Json&)> change;
    const char* named;
  } cases[] = {
      {[](Json& a) { a.erase("periods"); }, "«periods»"},
      {[](Json& a) { a["gender"] = 1; }, "«gender»"},
      {[](Json& a) { a["periods"][0].erase("start"); }, "«periods[0].start»"},
      {[](Json& a) { a["periods"][0].erase("end"); }, "«periods[0].end»"},
      {[](Json& a) { a["periods"][0].erase("norm"); }, "«periods[0].norm»"},
      {[](Json& a) { a["itemTotals"]["m_bruki"] = "3"; }, "«itemTotals.m_bruki»"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one change does not carry over into the next.
    Json a = args();
    c.change(a);
    const auto r = call(a);
    EXPECT_FALSE(r.ok) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("calculate_results"), std::string::npos) << r.error;
  }
}

TEST_F(CalculateResultsTest, OddButValidInput) {
  Json a = args();
  a["periods"].push_back({{"start", "01.06.2023"}, {"end", "2023-12-31"}, {"norm", 2}});  // not YYYY-MM-DD: left out
  // Replaces the whole object, so m_bruki is gone: what remains is a negative count, answered as 0
  // below, and an id that must not fail the call.
  a["itemTotals"] = {{"m_kitel", -4}, {"no_such_item", 7}};
  a.erase("dismissalDate");
  const auto r = call(a);
  ASSERT_TRUE(r.ok) << r.error;
  // Periods are numbered from 1, so an index of 2 would mean the misdated one got in.
  for (const auto& p : r.value["processedPeriods"]) EXPECT_EQ(p["p_index"], 1);
  EXPECT_EQ(item(r.value, "m_kitel")["issuedCount"], 0);

  Json empty = args();
  empty["periods"] = Json::array();  // arrives as an empty binary array
  const auto e = call(empty);
  ASSERT_TRUE(e.ok) << e.error;
  // Without periods there are no results, even though itemTotals still lists three issued items,
  // and the balance counts as positive.
  EXPECT_TRUE(e.value["results"].empty());
  EXPECT_EQ(e.value["is_positive"], true);
}

}  // namespace
}  // namespace velort
