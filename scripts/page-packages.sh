#!/usr/bin/env bash
# Installs the page's npm packages into FOLDER/node_modules exactly as
# web/package-lock.json pins them (each checked by its integrity hash), when
# they are not there already.
#   bash scripts/page-packages.sh build/web/npm
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1

if ! command -v npm >/dev/null; then
  echo "page-packages.sh: npm is needed to fetch the page's zip library (Debian: apt-get install npm)" >&2
  exit 2
fi
mkdir -p "$folder"
if cmp -s web/package-lock.json "$folder/package-lock.json" && [ -d "$folder/node_modules/fflate" ]; then
  exit 0
fi
cp web/package.json web/package-lock.json "$folder/"
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
