// velort-timesheet: the timesheet rows of one month.
//   velort-timesheet < month.json
// Input: {year, month, workers, shiftRules, schedules (this month's and the previous month's rows), holidays,
// defaultWeeklyHours (optional)}, each list holding records as the database stores them.
// Output: {"rows": [...]}. Bad input: one line on standard error, exit code 2, nothing on standard output.
#include "velort/engine/json_cli.hpp"
#include "velort/roster/json_io.hpp"

int main(int argc, char** argv) {
  return velort::engine::runJsonCli("velort-timesheet", "velort-timesheet < месяц.json", argc, argv,
                                    [](const std::string& input) { return velort::roster::timesheetJson(input); });
}
