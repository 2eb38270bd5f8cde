#!/usr/bin/env bash
# Throughput of tessaro-floors against the ImageMagick recipe, on the same
# distinct 32x32 BMP files (10,000 by default) turned into two tiles each.
# Both sides are timed as whole commands with /usr/bin/time and use every
# core: the tool with its default jobs, the recipe through xargs -P, one
# convert per tile (rotate 45 for one orientation, -45 for the other).
# Then the tool's peak memory on a PNG of 20000x20000 pixels.
#
#   bash bench/cli-throughput.sh              # 10,000 files
#   COUNT=1000 bash bench/cli-throughput.sh   # a quicker run
set -euo pipefail
cd "$(dirname "$0")/.."

count=${COUNT:-10000}
jobs=$(nproc)
build=build/cli-bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_GUI=OFF -DTESSARO_BUILD_TESTS=OFF \
  -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target tessaro-floors >/dev/null
tool=$PWD/$build/cli/tessaro-floors

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/tool" "$work/magick"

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

seconds() { tail -n 1 "$1"; }

# Cold caches favour nobody: read every input once before either run.
cat "$work"/in/*.bmp >/dev/null

/usr/bin/time -f %e -o "$work/tool.time" "$tool" -q -o "$work/tool" "$work"/in/*.bmp
tool_tiles=$(find "$work/tool" -name '*.bmp' | wc -l)

for input in "$work"/in/*.bmp; do
  name=$(basename "$input" .bmp)
  echo "$input -sample 32x32! -background white -rotate 45 -resize 100%x50% $work/magick/${name}_rf.bmp"
  echo "$input -sample 32x32! -background white -rotate -45 -resize 100%x50% $work/magick/${name}_lf.bmp"
done >"$work/recipe.txt"
/usr/bin/time -f %e -o "$work/magick.time" xargs -a "$work/recipe.txt" -P "$jobs" -L 1 convert
magick_tiles=$(find "$work/magick" -name '*.bmp' | wc -l)

tool_s=$(seconds "$work/tool.time")
magick_s=$(seconds "$work/magick.time")
echo "inputs: $count distinct 32x32 BMP files, $jobs cores"
awk -v t="$tool_s" -v tn="$tool_tiles" -v m="$magick_s" -v mn="$magick_tiles" 'BEGIN {
  tr = tn / (t > 0 ? t : 0.001); mr = mn / (m > 0 ? m : 0.001)
  printf "tessaro-floors:     %6d tiles in %7.2f s = %9.0f tiles/s\n", tn, t, tr
  printf "ImageMagick recipe: %6d tiles in %7.2f s = %9.0f tiles/s\n", mn, m, mr
  printf "ratio: %.1fx the recipe'"'"'s throughput\n", tr / mr
}'

# A PNG of 20000x20000 pixels (1.2 GB of pixels, a few MB of file): the
# tool's peak memory stays at a few rows however large the picture.
python3 - "$work/huge.png" <<'PY'
import struct, sys, zlib
width = height = 20000
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
packer = zlib.compressobj(1)
idat = bytearray()
for y in range(height):
    idat += packer.compress(b"\0" + bytes([y & 255, 128, 255 - (y & 255)]) * width)
idat += packer.flush()
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", bytes(idat)) + chunk(b"IEND", b""))
PY
/usr/bin/time -f '%e %M' -o "$work/huge.time" "$tool" -q -o "$work/tool" "$work/huge.png"
read -r huge_s huge_kb <"$work/huge.time"
echo "20000x20000 PNG ($(($(stat -c %s "$work/huge.png") / 1024)) KB file): ${huge_s} s, peak memory $((huge_kb / 1024)) MB"
