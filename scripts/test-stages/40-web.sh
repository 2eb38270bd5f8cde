#!/usr/bin/env bash
# The web page in headless Chromium against the native tessaro-floors:
# builds both, then runs tests/web/test_page.py (tiles equal to the tool's,
# bad files with the tool's messages, a 768 MB BMP read only where sampled,
# a crisp zoom, no request to another host) and tests/web/test_kit.py (the
# tileset's zip, tiles.zip, blocks and cells equal to the tool's, options
# refused in the tool's words) and tests/web/test_maps.py (a Tiled map
# chosen with its tilesets and pictures offers the tool's files in a zip).
set -euo pipefail
cd "$(dirname "$0")/../.."

# The native tool is built with the ci preset, which needs the unit tests'
# packages too.
bash scripts/install-deps.sh build-and-run testing web web-testing
bash scripts/build-web.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --target tessaro-floors

# Debian's Python, where the Selenium and Pillow packages are.
/usr/bin/python3 tests/web/test_page.py build/web/site build/ci/cli/tessaro-floors
/usr/bin/python3 tests/web/test_kit.py build/web/site build/ci/cli/tessaro-floors
/usr/bin/python3 tests/web/test_maps.py build/web/site build/ci/cli/tessaro-floors
