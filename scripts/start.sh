#!/usr/bin/env bash
# Installs what is missing, builds Tessaro and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build-and-run
cmake --preset release -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCHMARKS=OFF
cmake --build --preset release --target tessaro
exec build/release/app/tessaro "$@"
