#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a while.
#   tools/fuzz.sh [seconds-per-fuzzer, default 60]
# Findings (crashes, leaks) are written to build-fuzz/findings/ and end the run with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORT_FUZZ=ON >/dev/null
cmake --build "$dir" --target velort-pack velort_fuzz_resolver velort_fuzz_channel
mkdir -p "$dir/findings"
for name in resolver channel; do
  work="$dir/corpus/$name"
  mkdir -p "$work"
  echo "== velort_fuzz_$name for ${seconds}s"
  "$dir/host/fuzz/velort_fuzz_$name" "$work" "host/fuzz/corpus/$name" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name-" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==|SUMMARY|artifact)' || true
  if ls "$dir/findings/$name-"* >/dev/null 2>&1; then
    echo "velort_fuzz_$name found a problem: $(ls "$dir/findings/$name-"*)" >&2
    exit 1
  fi
done
echo "No findings."
