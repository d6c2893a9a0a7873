// Speed of the calculation for a 30-year career of 10 periods (both decree dates crossed, issued counts).
//   cmake --build build --target velort_allowance_bench && build/engine/allowance/velort_allowance_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;

namespace {

const Date kToday{2025, 1, 15};

// bench/career_{M,F}.json: 1995..2024, 10 periods crossing both decree dates, issued counts near what the
// wear periods give (a third of the items two pieces ahead, so that they have deduction lines).
std::string careerJson(const std::string& gender) {
  std::ifstream in(std::string(VELORT_ALLOWANCE_BENCH_DIR) + "/career_" + gender + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

CalculationInput inputFor(const std::string& gender, Rules rules) {
  const std::string text = careerJson(gender);
  const velort::engine::JsonDoc args(text);
  return rules == Rules::Native ? readNativeInput(args.root(), kToday) : readScreenInput(args.root(), kToday);
}

// The calculation itself, records in memory.
void Calculate(benchmark::State& state, const std::string& gender, Rules rules) {
  const CalculationInput in = inputFor(gender, rules);
  for (auto _ : state) {
    CalculationResult r = calculate(in, rules);
    benchmark::DoNotOptimize(r);
  }
}

// Text in, text out: what the page and the command pay per call.
void CalculateJson(benchmark::State& state, const std::string& gender, Rules rules) {
  const std::string args = careerJson(gender);
  for (auto _ : state) {
    std::string out = calculateJson(args, rules, kToday);
    benchmark::DoNotOptimize(out);
  }
}

}  // namespace

BENCHMARK_CAPTURE(Calculate, screen_M, std::string("M"), Rules::Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, screen_F, std::string("F"), Rules::Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, native_M, std::string("M"), Rules::Native)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, native_F, std::string("F"), Rules::Native)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CalculateJson, screen_M, std::string("M"), Rules::Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CalculateJson, screen_F, std::string("F"), Rules::Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CalculateJson, native_M, std::string("M"), Rules::Native)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CalculateJson, native_F, std::string("F"), Rules::Native)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
