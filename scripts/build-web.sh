#!/usr/bin/env bash
# Builds the web page into build/web/site: fetches libspng's and zlib's
# Debian sources when missing, then configures and builds the `web` preset
# through emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-sources.sh build/web/sources
# emscripten's JavaScript optimizer needs Debian's acorn, which Node finds
# only on this path.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset web >/dev/null
cmake --build --preset web
