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

source bench/bench-common.sh

count=${COUNT:-10000}
jobs=$(nproc)
build_tool
make_work_folder
mkdir "$work/in" "$work/tool" "$work/magick"
write_distinct_bmps "$work/in" "$count"

timed tool "$tool" -q -o "$work/tool" "$work"/in/*.bmp
tool_tiles=$(find "$work/tool" -name '*.bmp' | wc -l)

for input in "$work"/in/*.bmp; do
  name=$(basename "$input" .bmp)
  echo "$input -sample 32x32! -background white -rotate 45 -resize 100%x50% $work/magick/${name}_rf.bmp"
  echo "$input -sample 32x32! -background white -rotate -45 -resize 100%x50% $work/magick/${name}_lf.bmp"
done >"$work/recipe.txt"
timed magick xargs -a "$work/recipe.txt" -P "$jobs" -L 1 convert
magick_tiles=$(find "$work/magick" -name '*.bmp' | wc -l)

tool_s=$(seconds tool)
magick_s=$(seconds magick)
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
timed huge "$tool" -q -o "$work/tool" "$work/huge.png"
echo "20000x20000 PNG ($(($(stat -c %s "$work/huge.png") / 1024)) KB file): $(seconds huge) s, peak memory $(peak_mb huge) MB"
