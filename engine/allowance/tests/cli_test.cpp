// velort-allowance as a user runs it: streams and exit codes of the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "velort/engine/cli_test_run.hpp"

namespace {

using velort::engine::CliRun;

// Fixes the path of the binary so that a test gives just the options and the text for standard
// input. The result carries the exit code and both streams.
CliRun runCli(const std::string& args, const std::string& stdinText) {
  return velort::engine::runCli(VELORT_ALLOWANCE_CLI, args, stdinText);
}

// A complete, valid request. The bad-option cases below reuse it, so the option is the one thing
// that can cause their failure.
const char* kArgs =
    R"({"periods":[{"id":1,"start":"2022-01-01","end":"2023-03-31","norm":2}],"gender":"M","climateZone":"2",
  "itemTotals":{"m_bruki":3},"customPrices":{},"dismissalGroup":"V","dismissalDate":null})";

}  // namespace

// The rule set also picks the spelling of the output fields: total_comp for native, totalComp for
// the screen. The exit code is asserted first because parsing empty output would throw and hide
// the message in err.
TEST(Cli, PrintsTheResultOfEitherRuleSet) {
  const CliRun native = runCli("--rules native --today 2024-01-01", kArgs);
  ASSERT_EQ(native.code, 0) << native.err;
  EXPECT_TRUE(native.err.empty());
  const auto n = nlohmann::ordered_json::parse(native.out);
  EXPECT_TRUE(n.contains("total_comp"));

  const CliRun screen = runCli("--rules screen --today 2024-01-01", kArgs);
  ASSERT_EQ(screen.code, 0) << screen.err;
  const auto s = nlohmann::ordered_json::parse(screen.out);
  EXPECT_TRUE(s.contains("totalComp"));
  EXPECT_EQ(s["processedPeriods"][0]["start"], "2022-01-01");
}

TEST(Cli, TodayFixesTheFallbackDate) {
  // No dismissal date and an unreadable last period end: the issue dates are anchored on "today".
  const char* args =
      R"({"periods":[{"start":"2022-01-01","end":"2023-03-31","norm":2},{"start":"2024-01-01","end":"x","norm":2}],
    "gender":"M","climateZone":"2","itemTotals":{"m_bruki":3},"customPrices":{},"dismissalGroup":"V","dismissalDate":""})";
  // The year 2030 appears nowhere in the input, so an issue date in that year can come from
  // --today alone.
  const auto a = nlohmann::json::parse(runCli("--rules screen --today 2030-05-20", args).out);
  for (const auto& x : a["results"])
    if (x["id"] == "m_bruki") EXPECT_EQ(x["deductionLines"][0]["issueDateStr"].get<std::string>().substr(0, 4), "2030");
}

TEST(Cli, BadInputExitsWithTwoAndPrintsNothing) {
  struct Case {
    const char* args;
    const char* input;
    const char* mentions;
  } cases[] = {
      {"--rules native", "{not json", "JSON"},
      {"--rules native", R"({"periods":[{"end":"2020-01-01","norm":2}],"gender":"M"})", "periods[0].start"},
      {"--rules screen", "[1,2]", "объектом"},
      {"--rules native", R"({"periods":[{"start":"2020-01-01","end":"2021-01-01","norm":02}]})", "«periods[0].norm»"},
      {"--rules screen", "{\"gender\":\"\xC0\x80\"}", "«gender»"},  // an overlong NUL is not UTF-8
      {"--rules sideways", kArgs, "sideways"},
      {"--today 2024-13-01", kArgs, "--today"},
      {"--today", kArgs, "--today"},
      {"--verbose", kArgs, "--verbose"},
  };
  // Each failure has to keep standard output empty, so a caller can't take partial text for a
  // result, and has to name its cause on standard error. The month 13 given to --today is refused,
  // not rolled over as parseDate would do.
  for (const auto& c : cases) {
    const CliRun r = runCli(c.args, c.input);
    EXPECT_EQ(r.code, 2) << c.args << " " << c.input;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}
