#!/usr/bin/env bash
# Time of tessaro-floors --tileset (atlas, tileset, sample map and seam
# preview) next to the per-file PNG run on a transparent ground (the same
# pixels, each tile a file of its own), on the same distinct 32x32 BMP
# files, 1,000 and 10,000 by default. Each run is timed as a whole command
# with /usr/bin/time (seconds and peak memory), with the tool's default jobs;
# the tileset should take at most twice the per-file run.
#
#   bash bench/tileset-throughput.sh               # 1,000 and 10,000 inputs
#   COUNTS="500 2000" bash bench/tileset-throughput.sh
#   TOOL=/path/to/tessaro-floors bash bench/tileset-throughput.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

counts=${COUNTS:-"1000 10000"}
if [ -n "${TOOL:-}" ]; then tool=$TOOL; else build_tool; fi
make_work_folder

for count in $counts; do
  rm -rf "$work/in" "$work/per-file" "$work/tileset"
  mkdir "$work/in"
  write_distinct_bmps "$work/in" "$count"
  timed per-file "$tool" -q --format png --ground transparent -o "$work/per-file" "$work"/in/*.bmp
  timed tileset "$tool" -q --tileset floors -o "$work/tileset" "$work"/in/*.bmp
  atlas=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$work/tileset/floors.png")
  preview=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$work/tileset/floors_preview.png")
  preview_mb=$(($(stat -c %s "$work/tileset/floors_preview.png") / 1048576))
  echo "$count inputs, $(nproc) cores:"
  echo "  per-file PNG tiles: $(seconds per-file) s, peak memory $(peak_mb per-file) MB"
  echo "  --tileset:          $(seconds tileset) s, peak memory $(peak_mb tileset) MB (atlas ${atlas}, preview ${preview}, ${preview_mb} MB)"
  echo "  ratio:              $(python3 -c "import sys; print('%.2f' % (float(sys.argv[1]) / float(sys.argv[2])))" "$(seconds tileset)" "$(seconds per-file)")x (at most 2x)"
done
