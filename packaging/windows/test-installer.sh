#!/usr/bin/env bash
# The installer under Wine, in a prefix of its own (build-windows/wine-installer-test):
#   install silently -> program, loader, Start-menu entry and uninstall key exist;
#   start the installed program -> no WebView2 runtime: its Russian message box (read and dismissed
#   by velort_message_box_probe.exe) and exit code 101; a copy without the loader beside it: the same
#   with its own text;
#   uninstall silently -> the program is gone, a profile folder with data stays.
# Wine needs a display for windows: the test runs under its own Xvfb. Skipped, with one line, where
# Wine cannot run x86-64 programs.
#   packaging/windows/test-installer.sh [build-windows]
set -euo pipefail
cd "$(dirname "$0")/../.."
BW=${1:-build-windows}
BW=$(cd "$BW" && pwd)
if [ "$(uname -m)" != x86_64 ]; then
  echo "SKIP: Wine cannot run x86-64 Windows programs on $(uname -m)"
  exit 0
fi
version=$(sed -n 's/^project(velort VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup="$BW/velort-$version-setup.exe"
probe="$BW/host/platform/windows/velort_message_box_probe.exe"
[ -f "$setup" ] || { echo "missing $setup (tools/package-windows.sh)" >&2; exit 1; }

export WINEPREFIX="$BW/wine-installer-test" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of its own, ended with the test.
start_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  done
  fail "no display could be started"
}

body() {
  set -euo pipefail
  wineboot -i >/dev/null 2>&1
  local user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
  local install="$user_dir/AppData/Local/Programs/Velort"
  local menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ZARN Diri Vud.lnk"
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.zarn.calculator.desktop'

  wine "$setup" /S
  wineserver -w
  [ -f "$install/velort.exe" ] || fail "velort.exe was not installed"
  [ -f "$install/WebView2Loader.dll" ] || fail "the loader was not installed"
  [ -f "$menu" ] || fail "no Start-menu entry"
  wine reg query "$key" /v DisplayName 2>/dev/null | tr -d '\r' | grep -q 'ZARN Diri Vud' || fail "no uninstall key"
  wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe' || fail "no uninstall command"
  echo "installed: program, loader, Start-menu entry, uninstall key"

  # Starts a program that must fail at start: its message box is read and dismissed, the exit code
  # must be 101 and the text must hold the given words.
  expect_start_failure() {
    local exe=$1 words=$2 code=0
    wine "$probe" "ZARN Diri Vud" 60000 >"$WINEPREFIX/box.txt" &
    local probe_pid=$!
    wine "$exe" || code=$?
    wait "$probe_pid" || fail "$exe: no message box appeared"
    [ "$code" = 101 ] || fail "$exe: exit code $code, expected 101"
    grep -q "$words" "$WINEPREFIX/box.txt" || fail "$exe: unexpected message: $(cat "$WINEPREFIX/box.txt")"
    echo "exit code 101 and the message «$(head -n1 "$WINEPREFIX/box.txt")»"
  }
  echo -n "no runtime: "
  expect_start_failure "$install/velort.exe" 'нужна среда Microsoft Edge WebView2 Runtime'
  # The loader is taken from the program's own folder only: a copy without it says so.
  local alone="$WINEPREFIX/drive_c/velort-alone"
  mkdir -p "$alone"
  cp "$install/velort.exe" "$alone/"
  echo -n "no loader beside the program: "
  expect_start_failure "$alone/velort.exe" 'не найдена библиотека WebView2Loader.dll'

  local profile="$user_dir/AppData/Local/ru.zarn.calculator.desktop"
  mkdir -p "$profile/EBWebView/Default"
  echo data >"$profile/EBWebView/Default/keep.txt"
  wine "$install/uninstall.exe" /S "_?=C:\\users\\$(whoami)\\AppData\\Local\\Programs\\Velort"
  wineserver -w
  [ ! -e "$install/velort.exe" ] || fail "velort.exe is still there after uninstalling"
  [ ! -e "$install/WebView2Loader.dll" ] || fail "the loader is still there after uninstalling"
  [ ! -e "$menu" ] || fail "the Start-menu entry is still there"
  ! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall key is still there"
  [ -f "$profile/EBWebView/Default/keep.txt" ] || fail "uninstalling touched the profile"
  echo "uninstalled: program, entry and key gone, the profile left alone"
}
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
start_display
body
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "Installer test passed."
