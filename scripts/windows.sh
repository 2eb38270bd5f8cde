#!/usr/bin/env bash
# Cross-builds Tessaro for 64-bit Windows with Debian's mingw-w64 and writes
# build/windows/tessaro-windows.zip: tessaro.exe (the window), tessaro-floors.exe
# (the batch tool), the licence and a short readme. Installs what it needs
# (scripts/packages/windows.txt), fetches the Debian sources of libspng, zlib,
# pugixml, nlohmann-json and libzstd into build/windows/sources (as the web
# build does) and compiles them with the same compiler. The programs link
# their runtime statically: they need no DLL beyond Windows' own.
#   bash scripts/windows.sh            # the programs and the zip
#   bash scripts/windows.sh --tests    # also the test suites, to run under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
[ "${1:-}" = --tests ] && tests=ON

bash scripts/install-deps.sh windows
bash scripts/web-sources.sh build/windows/sources

build=build/windows
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MingwW64Toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DTESSARO_LIBRARIES_FROM_SOURCE=ON \
  -DTESSARO_SOURCE_PACKAGES="$PWD/$build/sources" \
  -DTESSARO_WARNINGS_AS_ERRORS=ON \
  -DTESSARO_BUILD_TESTS="$tests" \
  -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"${TESSARO_JOBS:-5}"

# The zip: the two programs, the licence, a readme.
package=$build/package
rm -rf "$package" "$build/tessaro-windows.zip"
mkdir -p "$package/tessaro"
cp "$build/app/tessaro.exe" "$build/cli/tessaro-floors.exe" "$package/tessaro/"
cp LICENSE "$package/tessaro/LICENSE.txt"
sed 's/$/\r/' scripts/windows-readme.txt >"$package/tessaro/README.txt"
(cd "$package" && zip -q -X -r ../tessaro-windows.zip tessaro)
echo "wrote $build/tessaro-windows.zip"
