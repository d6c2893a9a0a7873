// The command channel under a message with one wide object: N keys in the argument object of a
// command, parsed, checked and run (the probe command ignores them). The time per key should stay
// flat as N grows; a lookup per key that scans the keys before it makes it grow with N.
//
//   velort_channel_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <string>

#include "command_channel.h"
#include "testing_platform.h"

namespace {

std::string wide_message(std::int64_t keys) {
  std::string m = R"({"command":"probe","args":{"options":{)";
  for (std::int64_t i = 0; i < keys; ++i) {
    if (i) m += ',';
    m += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return m + "}}}";
}

void BM_WideObject(benchmark::State& state) {
  velort::CommandRegistry registry;
  registry.add({"probe", {{"options", velort::ArgType::Object}}, [](const velort::Json&, velort::HostPlatform&) {
                  return velort::CommandResult::success();
                }});
  velort::testing::RecordingPlatform platform;
  const std::string message = wide_message(state.range(0));
  for (auto _ : state) {
    auto result = velort::dispatch(registry, platform, message);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideObject)->Arg(1'000)->Arg(12'000)->Arg(120'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
