#!/usr/bin/env bash
# Installs what is missing, builds the web page and serves it at
# http://127.0.0.1:${PORT:-8080}/ until stopped. The page is the static
# folder build/web/site: any static web host serves it the same way.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web
bash scripts/build-web.sh

port=${PORT:-8080}
echo "Tessaro for Lunmere — Floors: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
