// Serving from the content store: a request for the largest script bundle answered by decompressing
// its brotli value (what the host does), against answering the same bytes kept uncompressed in
// memory (what a cache of decompressed values would do on every hit).
//
//   velort_store_bench [--store FILE] [benchmark flags]     (default: the build's packed store)
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "content_type.h"
#include "resolver.h"

namespace {

std::vector<std::uint8_t> g_bytes;
std::optional<velort::ContentStore> g_store;
std::string g_largest_js;                                               // key of the largest script bundle
std::map<std::string, std::vector<std::uint8_t>, std::less<>> g_plain;  // every value, decompressed

void load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  g_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  g_store = velort::ContentStore::parse(g_bytes);
  if (!g_store) {
    std::fprintf(stderr, "cannot read the content store %s\n", path.c_str());
    std::exit(1);
  }
  std::uint64_t best = 0;
  for (std::size_t i = 0; i < g_store->key_count(); ++i) {
    const std::string key(g_store->key_at(i));
    const auto& blob = g_store->blob(g_store->blob_of_key(i));
    g_plain[key] = *g_store->decompress(g_store->blob_of_key(i));
    if (key.ends_with(".js") && blob.raw_size > best) {
      best = blob.raw_size;
      g_largest_js = key;
    }
  }
}

// Resolution and typing as the host does them, over uncompressed values.
std::optional<velort::Response> serve_plain(std::string_view url) {
  auto r = velort::resolve(*g_store, url);
  if (!r) return std::nullopt;
  const auto& bytes = g_plain.find(r->key)->second;
  return velort::Response{200, velort::content_type_for(r->typed_path, bytes), bytes};
}

void report(benchmark::State& state, std::size_t raw) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw));
  state.counters["raw_bytes"] = static_cast<double>(raw);
}

void BM_LargestScript_FromStore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velort::serve(*g_store, g_largest_js));
  report(state, g_plain[g_largest_js].size());
  state.SetLabel(g_largest_js);
}

void BM_LargestScript_Uncompressed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(serve_plain(g_largest_js));
  report(state, g_plain[g_largest_js].size());
  state.SetLabel(g_largest_js);
}

void BM_Landing_FromStore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velort::serve(*g_store, "/"));
  report(state, g_plain["/index.html"].size());
}

void BM_Landing_Uncompressed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(serve_plain("/"));
  report(state, g_plain["/index.html"].size());
}

// A whole start of the UI: every file once, as the first page load fetches them.
void BM_AllFiles_FromStore(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& [key, _v] : g_plain) benchmark::DoNotOptimize(velort::serve(*g_store, key));
  }
}

void BM_AllFiles_Uncompressed(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& [key, _v] : g_plain) benchmark::DoNotOptimize(serve_plain(key));
  }
}

BENCHMARK(BM_LargestScript_FromStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestScript_Uncompressed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Landing_FromStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Landing_Uncompressed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllFiles_FromStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFiles_Uncompressed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path store = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() /
                                "content" / "velort.store";
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--store") == 0 && i + 1 < argc) {
      store = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  load(store);
  std::size_t compressed = 0, raw = 0;
  for (std::uint32_t i = 0; i < g_store->blob_count(); ++i) {
    compressed += g_store->blob(i).compressed_size;
    raw += g_store->blob(i).raw_size;
  }
  std::printf("store: %zu keys, %zu blobs, %zu bytes compressed from %zu; largest script %s (%zu bytes)\n",
              g_store->key_count(), g_store->blob_count(), compressed, raw, g_largest_js.c_str(),
              g_plain[g_largest_js].size());
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
