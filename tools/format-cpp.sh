#!/usr/bin/env bash
# Lays out the C and C++ sources with clang-format (.clang-format at the root), or with --check only reports
# the files that differ from that layout and fails. Only files git knows are formatted, so build trees and
# fetched sources stay out.
#   tools/format-cpp.sh           rewrite the files in place
#   tools/format-cpp.sh --check   change nothing; exit 1 when a file needs formatting
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' ':!:ui/**')
if [ "${1:-}" = "--check" ]; then
  # One file per call, in parallel: the names of the files that differ, and no diff noise.
  if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c \
      'clang-format --dry-run --Werror "$1" 2>/dev/null || { echo "  $1"; exit 1; }' _ >&2; then
    echo "These C++ sources differ from .clang-format; tools/format-cpp.sh lays them out." >&2
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 8 clang-format -i
fi
