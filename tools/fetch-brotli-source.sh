#!/usr/bin/env bash
# Fetches Debian's source package of brotli (the version of the machine's libbrotli-dev) and unpacks
# it, with Debian's patches, into build-deps/brotli. Quick no-op when it is already there.
# apt verifies the package against the signed source index; the machine's own apt lists and
# configuration are left alone (the deb-src list, its index and the download live in build-deps/apt).
set -euo pipefail
cd "$(dirname "$0")/.."
DEPS=${VELORT_DEPS_DIR:-$PWD/build-deps}
[ -f "$DEPS/brotli/c/include/brotli/decode.h" ] && exit 0

version=$(dpkg-query -W -f='${source:Version}' libbrotli-dev 2>/dev/null || true)
apt_dir="$DEPS/apt"
rm -rf "$apt_dir" "$DEPS/brotli"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/source"
# The source index comes from the same archives the machine installs from: its own apt sources,
# turned into deb-src entries in the private folder.
mkdir -p "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
[ -f /etc/apt/sources.list ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)
echo "Fetching Debian's brotli source package${version:+ $version} for the Windows build"
apt-get "${apt_opts[@]}" update >/dev/null
(cd "$apt_dir/source" && apt-get "${apt_opts[@]}" source --download-only "brotli${version:+=$version}" >/dev/null)
dpkg-source --no-check -x "$apt_dir/source"/brotli_*.dsc "$DEPS/brotli" >/dev/null
rm -rf "$apt_dir"
