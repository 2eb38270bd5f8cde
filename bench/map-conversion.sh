#!/usr/bin/env bash
# Time and peak memory of tessaro-floors converting a whole square map: 1024
# x 1024 cells of 32 x 32 tiles in three layers (the ground full, the other
# two a quarter and a sixteenth full, an eighth of the cells flipped) over a
# tileset of 256 tiles, as CSV and as base64-zlib in TMX and as CSV in TMJ;
# then base64-zlib again with its sparsest layer standing (--stand details:
# 65,536 objects of one cell, 128 pictures) and with both sparse layers
# standing (327,680 objects, 256 pictures).
# Each run is timed as a whole command with /usr/bin/time (seconds and peak
# memory).
#
#   bash bench/map-conversion.sh
#   SIDE=512 bash bench/map-conversion.sh          # a smaller map
#   TOOL=/path/to/tessaro-floors bash bench/map-conversion.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

side=${SIDE:-1024}
if [ -n "${TOOL:-}" ]; then tool=$TOOL; else build_tool; fi
make_work_folder

/usr/bin/python3 bench/make-square-map.py "$work" "$side"
cat "$work"/*.tm? >/dev/null

echo "a ${side} x ${side} map of 32 x 32 tiles, three layers, $(nproc) cores:"
for map in csv.tmx zlib.tmx csv.tmj; do
  rm -rf "$work/out"
  timed "$map" "$tool" -q -o "$work/out" "$work/$map"
  size_mb=$(($(stat -c %s "$work/$map") / 1048576))
  echo "  $map (${size_mb} MB): $(seconds "$map") s, peak memory $(peak_mb "$map") MB"
done
for layers in details details,paths; do
  rm -rf "$work/out"
  timed "stand-$layers" "$tool" -q -o "$work/out" --stand "$layers" "$work/zlib.tmx"
  echo "  zlib.tmx --stand $layers: $(seconds "stand-$layers") s, peak memory $(peak_mb "stand-$layers") MB"
done
