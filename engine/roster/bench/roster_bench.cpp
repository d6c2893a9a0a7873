// Speed of a month for 200 people (bench/month_200.json, made by bench/month200.mjs): the timesheet and the
// schedule grid, records in memory and text in / text out as the CLI and the page pay it.
//   cmake --build build --target velort_roster_bench && build/engine/roster/velort_roster_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "velort/roster/json_io.hpp"
#include "velort/engine/json_reader.hpp"
#include "velort/roster/records.hpp"
#include "velort/roster/timesheet.hpp"

using namespace velort::roster;

namespace {

const std::string& monthJson() {
  static const std::string text = [] {
    std::ifstream in(std::string(VELORT_ROSTER_BENCH_DIR) + "/month_200.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

void TimesheetInMemory(benchmark::State& state) {
  const JsonDoc doc(monthJson());
  const JsonRef in = doc.root();
  TimesheetInputData data;
  data.year = 2025;
  data.month = 3;
  data.workers = readWorkers(in["workers"]);
  data.rules = readShiftRules(in["shiftRules"]);
  data.schedules = readScheduleRows(in["schedules"]);
  data.holidays = readHolidays(in["holidays"]);
  for (auto _ : state) {
    auto rows = computeTimesheet(data);
    benchmark::DoNotOptimize(rows);
  }
}

void TimesheetJson(benchmark::State& state) {
  for (auto _ : state) {
    auto out = timesheetJson(monthJson());
    benchmark::DoNotOptimize(out);
  }
}

void MonthGridJson(benchmark::State& state) {
  // The grid reads this month's rows only; the previous month's rows are skipped by the engine.
  const std::string& text = monthJson();
  for (auto _ : state) {
    auto out = monthGridJson(text);
    benchmark::DoNotOptimize(out);
  }
}

}  // namespace

BENCHMARK(TimesheetInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimesheetJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthGridJson)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
