#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test layer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh

echo "== Lint (ESLint on the UI) and the C++ layout (clang-format)"
(cd ui && npm run --silent lint)
tools/format-cpp.sh --check

tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}

echo "== C++ unit tests"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2

echo "== Windows tree (MinGW-w64 cross-build; unit tests and engine tools under Wine)"
tools/test-windows.sh "$BUILD_DIR"

echo "== UI unit tests"
(cd ui && npx vitest run)

echo "== Browser end-to-end tests"
(cd ui && npx vitest run --config vitest.e2e.config.ts)

echo "== Host end-to-end tests (real window under Xvfb)"
if [ -x tests/host/run.sh ]; then tests/host/run.sh "$BUILD_DIR"; fi

echo "== Windows installer (built, then installed, started and removed under Wine)"
tools/package-windows.sh >/dev/null
packaging/windows/test-installer.sh

echo "== Debian package (build, lintian, apt install, window, remove)"
tests/package/run.sh "$BUILD_DIR"
echo "All tests passed."
