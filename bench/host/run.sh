#!/usr/bin/env bash
# Host benchmarks (figures, not pass/fail):
#   1. velort_store_bench: serving from the content store against uncompressed bytes (Google Benchmark);
#   2. start to first paint and memory of velort against the WebKitGTK floor program and Debian's
#      chromium --app on the same UI, WebKit's own first contentful paint of the start document, and the
#      largest script bundle fetched from the store against the same bytes in memory, in the page
#      (startup.measure.ts);
#   3. click on a workspace tab to its screen ready, first (150 ms, 500 ms and 1 s after the start) and later
#      visits, in the window and in headless Chromium (route-open.measure.ts);
#   4. the roster's schedule grid with 200 people in the window: the page's CPU at rest and each key to the
#      frame that shows it (roster-grid.measure.ts);
#   5. every roster page's CPU share at rest in the window, 200 people (roster-rest.measure.ts);
#   6. the meal plan's card collection (600 sheets) and 13-norm layout workbook made in the window: time and the
#      page process's peak over its resting memory (workbooks.measure.ts).
#   bench/host/run.sh [build-dir] [measure file filters...]
#     VELORT_BENCH_RUNS=5 sets the number of alternating runs; VELORT_BENCH_BASELINE=<dir> with an
#     earlier build's `velort` and `ui-dist/` measures that build too, in the same runs (before/after).
# Figures are printed and written to <build-dir>/bench/.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
shift || true
mkdir -p "$build/bench"
cmake --build "$build" --target velort velort-keep-decompressed velort_store_bench velort_channel_bench velort-webkit-floor
echo "== Content store serving (C++)"
"$build/bench/host/velort_store_bench" --benchmark_min_time=0.5 \
  --benchmark_out="$build/bench/store.json" --benchmark_out_format=json
echo "== Command channel: a message with one object of many keys (C++)"
"$build/bench/host/velort_channel_bench" --benchmark_min_time=0.5 \
  --benchmark_out="$build/bench/channel.json" --benchmark_out_format=json
echo "== Start, memory and serving in the window"
VELORT_HOST_SUITE=bench "$repo/tests/host/run.sh" "$build" "$@"
