#!/usr/bin/env bash
# Fetches the Debian 12 source packages the web build compiles with
# emscripten into build/web/sources (or the folder given as $1), unpacked:
# libspng and zlib for pictures; pugixml, nlohmann-json3 and libzstd for
# whole maps. Adds a deb-src entry for bookworm when apt has none. Does
# nothing when all are there already.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-build/web/sources}
mkdir -p "$target"
target=$(cd "$target" && pwd)

packages=(libspng zlib pugixml nlohmann-json3 libzstd)
unpacked() { compgen -G "$target/$1-[0-9]*/" >/dev/null; }
all_unpacked() {
  for package in "${packages[@]}"; do unpacked "$package" || return 1; done
}
if all_unpacked; then
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

has_source_entries() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_source_entries; then
  echo "Adding a Debian 12 source entry to apt"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tessaro-sources.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

cd "$target"
for package in "${packages[@]}"; do
  unpacked "$package" && continue
  # The release's version, so every build compiles the same sources;
  # --only-source keeps the name a source package's.
  apt-get source --only-source -qq "$package/bookworm"
  unpacked "$package" || { echo "apt-get source $package left no $package-* folder in $target" >&2; exit 1; }
done
