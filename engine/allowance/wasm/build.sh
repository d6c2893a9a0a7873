#!/usr/bin/env bash
# Builds the allowance engine to WebAssembly for the page: ui/src/engine/generated/velort_allowance.{mjs,wasm}
# plus its type declarations. A quick no-op when no input changed since the last build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
engine="$(dirname "$here")"
root="$(cd "$engine/../.." && pwd)"
out="$root/ui/src/engine/generated"
stamp="$out/.inputs.sha256"

sources=("$engine"/src/*.cpp "$here/bindings.cpp")
flags=(-std=c++20 -O2 -fwasm-exceptions -D_LIBCPP_DISABLE_EXTERN_TEMPLATE -I"$engine/include" -I/usr/include
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createAllowanceModule -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0
  -sINCOMING_MODULE_JS_API=wasmBinary,locateFile --bind)

# The inputs: every source and header, this script and the compiler version.
hash_inputs() {
  {
    cat "${sources[@]}" "$engine"/include/velort/allowance/*.hpp "$here/velort_allowance.d.mts" "$0"
    printf '%s\n' "${flags[@]}"
    # The compiler's version without starting it (em++ --version takes seconds).
    cat "$(dirname "$(readlink -f "$(command -v em++)")")/emscripten-version.txt" 2>/dev/null ||
      dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true
  } | sha256sum | cut -d' ' -f1
}

export NODE_PATH=/usr/share/nodejs
want="$(hash_inputs)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -f "$out/velort_allowance.mjs" ] && [ -f "$out/velort_allowance.wasm" ]; then
  exit 0
fi

echo "Building the allowance engine to WebAssembly"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# nlohmann-json is header-only; Debian installs it under /usr/include, which em++ does not search itself.
mkdir -p "$tmp/include"
ln -s /usr/include/nlohmann "$tmp/include/nlohmann"
flags=("${flags[@]/-I\/usr\/include/-I$tmp/include}")
em++ "${flags[@]}" "${sources[@]}" -o "$tmp/velort_allowance.mjs"
cp "$tmp/velort_allowance.mjs" "$tmp/velort_allowance.wasm" "$out/"
cp "$here/velort_allowance.d.mts" "$out/velort_allowance.d.mts"
echo "$want" > "$stamp"
