#!/usr/bin/env bash
# Restores the pinned WebView2 SDK from NuGet into DEST and lays out what the Windows build uses:
#   DEST/include/WebView2.h       the SDK's header
#   DEST/include/EventToken.h     a shim: the header includes "EventToken.h", MinGW ships eventtoken.h
#   DEST/x64/WebView2Loader.dll   the loader, shipped beside velort.exe and loaded at run time
# The package comes through NuGet's own client (`dotnet restore` of a PackageDownload project, from
# the package sources the machine's NuGet configuration names); its SHA-512 must be the pinned one.
# Does nothing when DEST already holds this version.
set -euo pipefail
DEST=${1:?usage: restore-webview2-sdk.sh DEST}
VERSION=1.0.4314.35
SHA512=cOaiVqP3BmQHMnxGpZzANM22tUXgycrisyJHjIGNzIaMsm8iXj7Kx+ceYg+RbYwJtzT009qfcFTocvVLY+ekMw==
HERE=$(cd "$(dirname "$0")" && pwd)

grep -qx "$VERSION" "$DEST/VERSION" 2>/dev/null && exit 0
mkdir -p "$DEST"
DEST=$(cd "$DEST" && pwd)
work="$DEST/restore"
rm -rf "$work" "$DEST/include" "$DEST/x64"
mkdir -p "$work"

nupkg="$work/microsoft.web.webview2.$VERSION.nupkg"
if ! command -v dotnet >/dev/null 2>&1; then
  echo "restore-webview2-sdk: the .NET SDK (dotnet) is needed to restore Microsoft.Web.WebView2 $VERSION from NuGet" >&2
  exit 1
fi
cp "$HERE/webview2-sdk/WebView2Sdk.csproj" "$work/"
DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 \
  dotnet restore "$work/WebView2Sdk.csproj" --packages "$work/packages" >"$work/restore.log" 2>&1 ||
  { cat "$work/restore.log" >&2; exit 1; }
cp "$work/packages/microsoft.web.webview2/$VERSION/microsoft.web.webview2.$VERSION.nupkg" "$nupkg"
actual=$(openssl dgst -sha512 -binary "$nupkg" | base64 -w0)
if [ "$actual" != "$SHA512" ]; then
  echo "restore-webview2-sdk: Microsoft.Web.WebView2 $VERSION has SHA-512 $actual, expected $SHA512" >&2
  exit 1
fi

mkdir -p "$work/unpacked" "$DEST/include" "$DEST/x64"
(cd "$work/unpacked" && unzip -q "$nupkg" build/native/include/WebView2.h build/native/x64/WebView2Loader.dll)
cp "$work/unpacked/build/native/include/WebView2.h" "$DEST/include/"
cp "$work/unpacked/build/native/x64/WebView2Loader.dll" "$DEST/x64/"
printf '#include <eventtoken.h>\n' >"$DEST/include/EventToken.h"
rm -rf "$work"
echo "$VERSION" >"$DEST/VERSION"
