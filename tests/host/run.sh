#!/usr/bin/env bash
# Runs every real-window test (tests/host/*.test.ts) against the velort binary of <build-dir>, under
# a private Xvfb display and a private D-Bus session, with a throwaway HOME and XDG folders.
#   tests/host/run.sh [build-dir] [vitest arguments...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
shift || true

# Bring the program and the helpers up to date with the current UI (a no-op after tools/build.sh).
cmake --build "$build" --target velort velort-serve velort-x11-probe velort-fake-file-manager velort-drag-file >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/velort-host-tests.XXXXXX")
xvfb_pid=""
cleanup() {
  # WebKit's helper processes end a moment after their program; let them go before the display does.
  sleep 1
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
export GDK_BACKEND=x11
unset WAYLAND_DISPLAY
# WebKit's accelerated compositing paints nothing under Xvfb; accessibility would start its own bus.
export WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1
export VELORT_BUILD_DIR="$build"
export npm_config_cache="${npm_config_cache:-$HOME/.npm}" npm_config_update_notifier=false
mkdir -p "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"

cd "$repo/ui"
status=0
dbus-run-session -- npx vitest run --config vitest.host.config.ts "$@" 2> >(grep -Ev '^(dbus-daemon\[|SpiRegistry daemon)' >&2) || status=$?
exit "$status"
