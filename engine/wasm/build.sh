#!/usr/bin/env bash
# Builds one engine to WebAssembly for the page:
#   engine/wasm/build.sh <name>   ->  ui/src/engine/generated/velort_<name>.{mjs,wasm,d.mts}
# from engine/<name>/src/*.cpp and engine/<name>/wasm/bindings.cpp; the factory is exported as
# create<Name>Module. An engine with wasm/snapshot.mjs also gets velort_<name>.catalogue.json, what
# that script has the fresh module write. Without a name it builds every engine that has wasm/bindings.cpp,
# all at once (each in its own process; they share nothing). The sources of one engine compile in parallel
# too, one process per file, then link. A quick no-op when no input changed since the last build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/ui/src/engine/generated"

if [ $# -eq 0 ]; then
  pids=()
  for bindings in "$root"/engine/*/wasm/bindings.cpp; do
    [ -f "$bindings" ] || continue
    "$0" "$(basename "$(dirname "$(dirname "$bindings")")")" &
    pids+=("$!")
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  exit "$status"
fi

name="$1"
engine="$root/engine/$name"
[ -f "$engine/wasm/bindings.cpp" ] || { echo "engine/wasm/build.sh: engine/$name/wasm/bindings.cpp not found" >&2; exit 2; }
export_name="create${name^}Module"
stamp="$out/.velort_$name.inputs.sha256"

sources=("$engine"/src/*.cpp "$engine/wasm/bindings.cpp")
snapshot="$engine/wasm/snapshot.mjs"
snapshot_out="$out/velort_$name.catalogue.json"
compile_flags=(-std=c++20 -O2 -fwasm-exceptions -D_LIBCPP_DISABLE_EXTERN_TEMPLATE -I"$engine/include"
  -I"$root/engine/common/include")
link_flags=(-O2 -fwasm-exceptions -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME="$export_name" -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0
  -sINCOMING_MODULE_JS_API=wasmBinary,locateFile --bind)

# The inputs: every source and header, this script and the compiler version.
hash_inputs() {
  {
    cat "${sources[@]}" "$engine/wasm/velort_$name.d.mts" "$0"
    [ ! -f "$snapshot" ] || cat "$snapshot"
    find "$engine/include" "$root/engine/common/include" -type f -name '*.hpp' -print0 | sort -z | xargs -0 cat
    printf '%s\n' "${compile_flags[@]}" "${link_flags[@]}"
    # The compiler's version without starting it (em++ --version takes seconds).
    cat "$(dirname "$(readlink -f "$(command -v em++)")")/emscripten-version.txt" 2>/dev/null ||
      dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true
  } | sha256sum | cut -d' ' -f1
}

export NODE_PATH=/usr/share/nodejs
want="$(hash_inputs)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -f "$out/velort_$name.mjs" ] && [ -f "$out/velort_$name.wasm" ] &&
  { [ ! -f "$snapshot" ] || [ -f "$snapshot_out" ]; }; then
  exit 0
fi

echo "Building the $name engine to WebAssembly"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
objects=()
for source in "${sources[@]}"; do objects+=("$tmp/$(basename "$(dirname "$source")")_$(basename "$source" .cpp).o"); done
# One compiler per source, as many at once as there are processors.
for i in "${!sources[@]}"; do printf '%s\0%s\0' "${sources[$i]}" "${objects[$i]}"; done |
  xargs -0 -n 2 -P "$(nproc)" bash -c 'exec em++ "${@:1:$#-2}" -c "${@: -2:1}" -o "${@: -1}"' em++ "${compile_flags[@]}"
em++ "${link_flags[@]}" "${objects[@]}" -o "$tmp/velort_$name.mjs"
[ ! -f "$snapshot" ] || node "$snapshot" "$tmp/velort_$name.mjs" "$tmp/velort_$name.wasm" "$tmp/velort_$name.catalogue.json"
cp "$tmp/velort_$name.mjs" "$tmp/velort_$name.wasm" "$out/"
[ ! -f "$snapshot" ] || cp "$tmp/velort_$name.catalogue.json" "$out/"
cp "$engine/wasm/velort_$name.d.mts" "$out/velort_$name.d.mts"
echo "$want" > "$stamp"
