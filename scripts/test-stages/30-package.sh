#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, and runs
# the installed programs: the command-line tool's version and a conversion,
# and the window program started offscreen.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j2
(cd "$build" && rm -f ./*.deb && cpack -G DEB)
deb=$(ls "$build"/tessaro_0.0.0.1_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --reinstall "./$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

test "$(tessaro-floors --version)" != ""
tessaro-floors --version | grep -q '0\.0\.0\.1'

# A 4x4 24-bit picture made here, converted by the installed tool.
python3 - "$work/grass.bmp" <<'PY'
import struct, sys
w = h = 4
row = b''.join(bytes([x * 60, 200, 40]) for x in range(w))
pixels = row * h
header = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(sys.argv[1], 'wb').write(header + info + pixels)
PY
tessaro-floors --quiet "$work/grass.bmp"
for tile in grass_rf.bmp grass_lf.bmp; do
  test -s "$work/$tile"
  identify "$work/$tile" | grep -q '62x32'
done

desktop-file-validate /usr/share/applications/*tessaro*.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.tessaro.Tessaro.metainfo.xml
test -f /usr/share/man/man1/tessaro-floors.1.gz
test -f /usr/share/man/man1/tessaro.1.gz
# The window program answers --version without a display.
test "$(env -u DISPLAY -u WAYLAND_DISPLAY tessaro --version)" = "tessaro 0.0.0.1"
# Open with: the entry takes a file and names the BMP types, and installing it
# ran desktop-file-utils' trigger, which lists it in the desktop's database.
grep -qx 'Exec=tessaro %f' /usr/share/applications/tessaro.desktop
grep -qx 'MimeType=image/bmp;image/x-bmp;image/x-ms-bmp;' /usr/share/applications/tessaro.desktop
grep -Eq '^image/bmp=(.*;)?tessaro\.desktop;' /usr/share/applications/mimeinfo.cache
# The licence in Debian's machine-readable copyright form.
copyright=/usr/share/doc/tessaro/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
grep -qx 'License: Expat' "$copyright"
grep -qx ' Permission is hereby granted, free of charge, to any person obtaining a copy' "$copyright"
grep -qx 'Copyright: 2026 The Tessaro developers' "$copyright"
test -f /usr/share/icons/hicolor/32x32/apps/tessaro.png
test -f /usr/share/icons/hicolor/128x128/apps/tessaro.png

# The window program starts from the installed package and keeps running
# until it is stopped.
set +e
QT_QPA_PLATFORM=offscreen timeout 3 tessaro
status=$?
set -e
if [ "$status" -ne 124 ]; then
  echo "the installed window program exited with status $status instead of running" >&2
  exit 1
fi
echo "package installed and ran"
