#!/usr/bin/env bash
# Time of tessaro-floors --blocks (floors, two blocks and two walls a
# texture) next to the plain floors run, on the same distinct 32x32 BMP files
# (1,000 by default), per-file and as a tileset. Each run is timed as a whole
# command with /usr/bin/time (seconds and peak memory), with the tool's
# default jobs. A block run writes three times the pixels of a floors run.
#
#   bash bench/blocks-throughput.sh                # 1,000 inputs
#   COUNT=5000 bash bench/blocks-throughput.sh
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

count=${COUNT:-1000}
build_tool
make_work_folder
mkdir "$work/in"
write_distinct_bmps "$work/in" "$count"

timed floors "$tool" -q -o "$work/floors" "$work"/in/*.bmp
timed blocks "$tool" -q --blocks -o "$work/blocks" "$work"/in/*.bmp
timed floors-set "$tool" -q --tileset set -o "$work/floors-set" "$work"/in/*.bmp
timed blocks-set "$tool" -q --blocks --tileset set -o "$work/blocks-set" "$work"/in/*.bmp

ratio() { awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.001) }'; }
echo "$count inputs, $(nproc) cores:"
echo "  floors per file:  $(seconds floors) s, peak memory $(peak_mb floors) MB"
echo "  --blocks per file: $(seconds blocks) s, peak memory $(peak_mb blocks) MB ($(ratio blocks floors)x)"
echo "  floors tileset:   $(seconds floors-set) s, peak memory $(peak_mb floors-set) MB"
echo "  --blocks tileset: $(seconds blocks-set) s, peak memory $(peak_mb blocks-set) MB ($(ratio blocks-set floors-set)x)"
