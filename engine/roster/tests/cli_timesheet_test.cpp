// velort-timesheet as a user runs it: the answer on standard output, refusals on standard error with exit code 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "velort/engine/cli_test_run.hpp"

namespace {

using velort::engine::CliRun;

// Binds the shared runner to the binary named by VELORT_ROSTER_CLI, so a test gives just the
// arguments and the text for standard input.
CliRun runCli(const std::string& args, const std::string& stdinText) {
  return velort::engine::runCli(VELORT_ROSTER_CLI, args, stdinText);
}

}  // namespace

TEST(TimesheetCli, PrintsTheRowsWithTheirFieldNames) {
  const CliRun run = runCli("", R"({"year":2025,"month":2,
    "workers":[{"id":7,"name":"Иванов И. И.","position":"повар","workplace":"Пищеблок","hireDate":"2025-01-01",
                "status":"Активен","isActive":true,"weeklyHours":40}],
    "shiftRules":[{"id":2,"code":"2","startTime":"20:00","endTime":"08:00","lunchStart":"01:00","lunchEnd":"02:00","totalHours":11,"nightHours":7}],
    "schedules":[{"id":1,"workerId":7,"year":2025,"month":1,"days":{"31":"2"}},
                 {"id":2,"workerId":7,"year":2025,"month":2,"days":{"3":"2"}}],
    "holidays":[{"id":1,"year":2025,"month":2,"day":24,"isHoliday":true}],
    "defaultWeeklyHours":"40"})");
  // Checked before parsing, since a failed run leaves no JSON to read; the message shows what the
  // tool wrote to standard error.
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const auto answer = nlohmann::json::parse(run.out);
  ASSERT_EQ(answer["rows"].size(), 1u);
  const auto& row = answer["rows"][0];
  for (const char* field : {"workerId", "name", "position", "group", "status", "dailyHours", "totalHours", "nightHours",
                            "normHours", "holidayHours", "overtimeHours", "leftInMonth"})
    EXPECT_TRUE(row.contains(field)) << field;
  // With the twelve names checked above, this count also rules out any extra field.
  EXPECT_EQ(row.size(), 12u);
  EXPECT_EQ(row["position"], "Повар");
  // Tail of the shift in January's row: 00:00 to 08:00 less the 01:00-02:00 break is 7 h, 5 of
  // them at night.
  EXPECT_EQ(row["dailyHours"]["1"], "7/5");
  EXPECT_EQ(row["dailyHours"]["3"], "4/2");
  EXPECT_EQ(row["dailyHours"]["4"], "7/5");
  // February has 28 days, and days without a cell get an entry too.
  EXPECT_EQ(row["dailyHours"].size(), 28u);
  // February 2025 has 20 weekdays; the holiday on Monday 24 leaves 19, and 19 x 8 = 152.
  EXPECT_EQ(row["normHours"], 152);
  // 7 h carried over from January, then 4 + 7 for the shift of 3 February.
  EXPECT_EQ(row["totalHours"], 18);
}

TEST(TimesheetCli, BadInputIsOneLineOnStandardErrorAndExitCodeTwo) {
  // The less obvious inputs: 02025 has a leading zero, which JSON forbids, and the bytes C0 80 are
  // not valid UTF-8.
  for (const char* input :
       {"", "not json", "[]", R"({"year":2025})", R"({"year":2025,"month":2,"workers":[{"name":"без ключа"}]})",
        R"({"year":2025,"month":2,"holidays":"все"})", R"({"year":02025,"month":2})",
        "{\"year\":2025,\"month\":2,\"workers\":[{\"id\":1,\"name\":\"\xC0\x80\"}]}"}) {
    const CliRun run = runCli("", input);
    EXPECT_EQ(run.code, 2) << input;
    EXPECT_TRUE(run.out.empty()) << input;
    EXPECT_EQ(run.err.rfind("velort-timesheet: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  const CliRun unknown = runCli("--month 2", "{}");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_TRUE(unknown.out.empty());
}
