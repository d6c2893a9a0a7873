#!/usr/bin/env bash
# Cross-builds the Windows tree into build-windows/ (BUILD_WINDOWS_DIR) with Debian's MinGW-w64:
# the engines and their command-line tools, the portable host libraries, the packer and every unit
# test, as static .exe programs. GoogleTest and brotli are compiled for the target from Debian's
# sources (tools/setup.sh installs and fetches them). Incremental, like tools/build.sh.
#
#   tools/build-windows.sh            # then: tools/test-windows.sh runs the tests under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_WINDOWS_DIR=${BUILD_WINDOWS_DIR:-build-windows}
DEPS=${VELORT_DEPS_DIR:-$PWD/build-deps}

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || [ ! -f "$DEPS/brotli/c/include/brotli/decode.h" ]; then
  echo "The Windows toolchain or brotli's sources are missing: run tools/setup.sh first." >&2
  exit 1
fi

# Optimised as the native tree, without debug information: it would make the compile half as slow
# again, and neither Wine nor the shipped program uses it.
cmake -S . -B "$BUILD_WINDOWS_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVELORT_BROTLI_SOURCE_DIR="$DEPS/brotli" >/dev/null
cmake --build "$BUILD_WINDOWS_DIR"
