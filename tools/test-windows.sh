#!/usr/bin/env bash
# The Windows layer of the tests: builds the Windows tree (tools/build-windows.sh), runs every unit test
# of the engines, the host core and the packer under Wine, in a Wine prefix of the build tree's own,
# then compares the engines' tools with the native ones of <build-dir> (tools/compare-windows-cli.sh)
# when that tree is built. Where Wine cannot run 64-bit Windows programs (an arm64 machine, no wine64)
# it says so in one line and succeeds, so the other test layers still run.
#   tools/test-windows.sh [build-dir]      (the Windows tree: BUILD_WINDOWS_DIR, default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
BUILD_WINDOWS_DIR=${BUILD_WINDOWS_DIR:-build-windows}

wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
if [ "$(uname -m)" != x86_64 ] || [ ! -x "$wine" ]; then
  echo "Windows tests skipped: Wine cannot run x86-64 Windows programs on this $(uname -m) machine."
  exit 0
fi

BUILD_WINDOWS_DIR=$BUILD_WINDOWS_DIR tools/build-windows.sh
BUILD_WINDOWS_DIR=$(realpath "$BUILD_WINDOWS_DIR")

# The prefix the tests' own environment names (velort_add_gtest).
export WINEPREFIX="$BUILD_WINDOWS_DIR/wine-prefix" WINEDEBUG=-all
# The prefix is made once; later runs find it ready. One Wine server serves the whole run (each test
# program then starts in a fraction of a second) and is ended with it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  rm -rf "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  "$server" -w
fi
"$server" -p
trap '"$server" -k 2>/dev/null || true' EXIT
# Wine's background services start with the first program of a session and would hold on to that
# program's output (CTest would wait for them): start them here, away from the tests' output.
"$wine" wineboot >/dev/null 2>&1 </dev/null

ctest --test-dir "$BUILD_WINDOWS_DIR" --output-on-failure -j2
if [ -x "$BUILD_DIR/engine/allowance/velort-allowance" ]; then
  tools/compare-windows-cli.sh "$BUILD_DIR" "$BUILD_WINDOWS_DIR"
else
  echo "Engine tools not compared with the native ones: $BUILD_DIR is not built."
fi
