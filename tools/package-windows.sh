#!/usr/bin/env bash
# Builds the Windows installer build-windows/velort-<version>-setup.exe: the native build (for the
# content store), the Windows tree (velort.exe, the WebView2 loader), then NSIS.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BUILD_WINDOWS_DIR=${BUILD_WINDOWS_DIR:-build-windows}

[ -f "$BUILD_DIR/content/velort.store" ] || BUILD_DIR="$BUILD_DIR" tools/build.sh
BUILD_DIR="$BUILD_DIR" BUILD_WINDOWS_DIR="$BUILD_WINDOWS_DIR" tools/build-windows.sh
version=$(sed -n 's/^project(velort VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
built="$PWD/$BUILD_WINDOWS_DIR/host/platform/windows"
# The installer carries the program without its debugging information.
bindir="$PWD/$BUILD_WINDOWS_DIR/installer-files"
rm -rf "$bindir"
mkdir -p "$bindir"
x86_64-w64-mingw32-strip -o "$bindir/velort.exe" "$built/velort.exe"
cp "$built/WebView2Loader.dll" "$bindir/"
out="$PWD/$BUILD_WINDOWS_DIR/velort-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DBINDIR="$bindir" -DOUTFILE="$out" \
  -DICON="$built/velort.ico" packaging/windows/velort.nsi
echo "$out"
