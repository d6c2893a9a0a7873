#!/usr/bin/env bash
# Builds everything in order: the engines for the page (WebAssembly), the UI bundle,
# then the native tree (content store packed from ui/dist, host binary, tools, tests).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

engine/wasm/build.sh

# The UI bundle is built again only when one of its inputs changed: a fresh ui/dist, even with the same
# bytes, has new file times, and the store would be packed and the program linked again for nothing.
ui_inputs() {
  find ui tests bench tools/build.sh -path ui/node_modules -prune -o -path ui/dist -prune -o -type f -print0 |
    sort -z | xargs -0 sha256sum
  cat ui/node_modules/.package-lock.json 2>/dev/null || true
}
# Nothing yet on a fresh clone (no ui/dist), which must not end the build.
ui_output() { if [ -d ui/dist ]; then find ui/dist -type f -printf '%P %s %T@\n' | sort; fi; }
ui_stamp="$BUILD_DIR/ui-dist.inputs.sha256"
want="$( { ui_inputs | sha256sum; ui_output | sha256sum; } | tr -d ' \n-')"
if [ ! -f ui/dist/index.html ] || [ ! -f "$ui_stamp" ] || [ "$(cat "$ui_stamp")" != "$want" ]; then
  rm -f "$ui_stamp"
  (cd ui && npm run --silent build)
  mkdir -p "$BUILD_DIR"
  { ui_inputs | sha256sum; ui_output | sha256sum; } | tr -d ' \n-' > "$ui_stamp"
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR"
