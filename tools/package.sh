#!/usr/bin/env bash
# Builds the Debian package velort_<version>_<arch>.deb into <build-dir>/deb (default build/deb):
# installs what is missing, builds everything, then packs the program with its menu entry, icons and
# metadata (packaging/linux). Install it with: apt-get install ./build/deb/velort_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build}
tools/setup.sh
tools/build.sh
rm -f "$BUILD_DIR"/deb/velort_*.deb
cmake --build "$BUILD_DIR" --target package
ls "$BUILD_DIR"/deb/velort_*.deb
