#!/usr/bin/env bash
# Runs the Windows tree's unit tests (tools/build-windows.sh) under Wine, in a Wine prefix of the build
# tree's own. Where Wine cannot run 64-bit Windows programs (an arm64 machine, no wine64) it says so in
# one line and succeeds, so the other test layers still run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_WINDOWS_DIR=${BUILD_WINDOWS_DIR:-build-windows}

wine=/usr/lib/wine/wine64
if [ "$(uname -m)" != x86_64 ] || [ ! -x "$wine" ]; then
  echo "Windows tests skipped: Wine cannot run x86-64 Windows programs on this $(uname -m) machine."
  exit 0
fi

export WINEPREFIX="$PWD/$BUILD_WINDOWS_DIR/wine-prefix" WINEDEBUG=-all
# The prefix is made once; later runs find it ready. One Wine server serves the whole run (each test
# program then starts in a fraction of a second) and is ended with it.
server=/usr/lib/wine/wineserver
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
ctest --test-dir "$BUILD_WINDOWS_DIR" --output-on-failure -j2 "$@"
