#!/usr/bin/env bash
# Time of tessaro-floors --tileset (atlas, tileset, sample map and seam
# preview) next to the plain per-file run, on the same distinct 32x32 BMP
# files, 1,000 and 10,000 by default. Each run is timed as a whole command
# with /usr/bin/time (seconds and peak memory), with the tool's default jobs.
#
#   bash bench/tileset-throughput.sh               # 1,000 and 10,000 inputs
#   COUNTS="500 2000" bash bench/tileset-throughput.sh
set -euo pipefail
cd "$(dirname "$0")/.."

counts=${COUNTS:-"1000 10000"}
build=build/cli-bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_GUI=OFF -DTESSARO_BUILD_TESTS=OFF \
  -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target tessaro-floors >/dev/null
tool=$PWD/$build/cli/tessaro-floors

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for count in $counts; do
  rm -rf "$work/in" "$work/per-file" "$work/tileset"
  mkdir "$work/in"
  # Distinct 24-bit 32x32 BMP files: every file and every pixel a different colour.
  python3 - "$work/in" "$count" <<'PY'
import struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
row = 32 * 3
header = b"BM" + struct.pack("<IHHI", 54 + 32 * row, 0, 0, 54) + struct.pack(
    "<IiiHHIIiiII", 40, 32, 32, 1, 24, 0, 32 * row, 0, 0, 0, 0)
for n in range(count):
    pixels = bytearray()
    for y in range(32):
        for x in range(32):
            pixels += bytes(((n * 7 + x * 5) & 255, (n >> 3) & 255 ^ y * 7, (x * y + n) & 255))
    with open(f"{folder}/tex{n:05d}.bmp", "wb") as out:
        out.write(header + pixels)
PY
  # Cold caches favour nobody: read every input once before either run.
  cat "$work"/in/*.bmp >/dev/null
  /usr/bin/time -f '%e %M' -o "$work/per-file.time" "$tool" -q -o "$work/per-file" "$work"/in/*.bmp
  /usr/bin/time -f '%e %M' -o "$work/tileset.time" "$tool" -q --tileset floors -o "$work/tileset" "$work"/in/*.bmp
  read -r plain_s plain_kb <"$work/per-file.time"
  read -r tileset_s tileset_kb <"$work/tileset.time"
  atlas=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$work/tileset/floors.png")
  preview=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$work/tileset/floors_preview.png")
  preview_mb=$(($(stat -c %s "$work/tileset/floors_preview.png") / 1048576))
  echo "$count inputs, $(nproc) cores:"
  echo "  per-file tiles: ${plain_s} s, peak memory $((plain_kb / 1024)) MB"
  echo "  --tileset:      ${tileset_s} s, peak memory $((tileset_kb / 1024)) MB (atlas ${atlas}, preview ${preview}, ${preview_mb} MB)"
done
