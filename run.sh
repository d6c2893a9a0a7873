#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts Velort.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
exec "${BUILD_DIR:-build}/host/velort"
