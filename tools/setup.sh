#!/usr/bin/env bash
# Installs what building and testing Velort needs on a Debian 12 machine.
# Safe to run again: packages already present and an up-to-date node_modules are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev libfontconfig-dev libbrotli-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  emscripten node-acorn
  chromium webkit2gtk-driver xvfb xauth dbus-x11 dbus-daemon libx11-dev libxtst-dev xdg-user-dirs
  fonts-dejavu-core fonts-noto-color-emoji
  libreoffice-calc libreoffice-writer poppler-utils
  librsvg2-bin lintian desktop-file-utils appstream
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 nsis googletest dpkg-dev
  unzip openssl icoutils
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# brotli's sources for the Windows build (no package of it exists for the target): Debian's source
# package, fetched once through a private source list so the machine's apt configuration stays as it is.
tools/fetch-brotli-source.sh

# Node.js 20.19+ with npm comes with the machine (Debian's own nodejs is too old for Vite).
if ! command -v npm >/dev/null 2>&1; then
  echo "Node.js 20.19 or newer with npm is required (node and npm were not found)." >&2
  exit 1
fi

# The .NET SDK's NuGet client restores the WebView2 SDK for the Windows build; it comes with the machine.
if ! command -v dotnet >/dev/null 2>&1; then
  echo "The .NET SDK (dotnet) is required to restore the WebView2 SDK from NuGet (dotnet was not found)." >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
stamp=ui/node_modules/.velort-lock-stamp
if [ ! -f "$stamp" ] || ! cmp -s ui/package-lock.json "$stamp"; then
  (cd ui && npm ci --no-audit --no-fund)
  cp ui/package-lock.json "$stamp"
fi
