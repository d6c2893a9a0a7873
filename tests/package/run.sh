#!/usr/bin/env bash
# Builds the Debian package from <build-dir> and checks it as an administrator's machine uses it
# (package.test.ts): lintian, the menu entry and metadata validators, apt install, the installed
# program's window under Xvfb, apt remove. Installing needs root (or sudo); the package is removed
# again, so the machine is left as it was.
#   tests/package/run.sh [build-dir] [vitest arguments...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
shift || true

log=$(mktemp "${TMPDIR:-/tmp}/velort-package.XXXXXX")
trap 'rm -f "$log"' EXIT
rm -f "$build"/deb/velort_*.deb
if ! cmake --build "$build" --target package >"$log" 2>&1; then
  cat "$log" >&2
  echo "building the package failed" >&2
  exit 1
fi
ls -l "$build"/deb/velort_*.deb
# The machine has one installed velort: a second checkout's run waits here instead of installing or removing
# the package under this one.
exec 9>"${TMPDIR:-/tmp}/velort-package-test.lock"
flock 9
VELORT_HOST_SUITE=package "$repo/tests/host/run.sh" "$build" "$@"
