#!/usr/bin/env bash
# Builds everything in order: the engines for the page (WebAssembly), the UI bundle,
# then the native tree (content store packed from ui/dist, host binary, tools, tests).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

engine/wasm/build.sh
(cd ui && npm run --silent build)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
