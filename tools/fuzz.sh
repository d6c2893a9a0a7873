#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a while: the host's resolver and
# command channel, the engines' JSON reader and the allowance engine's JSON boundary.
#   tools/fuzz.sh [seconds-per-fuzzer, default 60]
# Findings (crashes, leaks) are written to build-fuzz/findings/ and end the run with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORT_FUZZ=ON >/dev/null
cmake --build "$dir" --target velort-pack velort_fuzz_resolver velort_fuzz_channel velort_json_reader_fuzz velort_allowance_fuzz
mkdir -p "$dir/findings"
# name, program, seed corpus
for target in "resolver host/fuzz/velort_fuzz_resolver host/fuzz/corpus/resolver" \
              "channel host/fuzz/velort_fuzz_channel host/fuzz/corpus/channel" \
              "json_reader engine/velort_json_reader_fuzz engine/common/fuzz/corpus" \
              "allowance engine/allowance/velort_allowance_fuzz engine/allowance/cases"; do
  read -r name program seeds <<<"$target"
  work="$dir/corpus/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  "$dir/$program" "$work" "$seeds" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name-" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==|SUMMARY|artifact)' || true
  if ls "$dir/findings/$name-"* >/dev/null 2>&1; then
    echo "$name found a problem: $(ls "$dir/findings/$name-"*)" >&2
    exit 1
  fi
done
echo "No findings."
