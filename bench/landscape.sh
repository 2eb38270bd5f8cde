#!/usr/bin/env bash
# Time and peak memory of a landscape next to a plain tileset of the same
# textures at size 32: four terrains, each with a rim and a variant, and two
# paths (14 inputs: 256 corner patterns, 4 variants and 80 path tiles), and
# the same 14 files as --tileset alone (14 floors). Each run is a whole
# command under /usr/bin/time with the tool's default jobs; the two runs
# alternate, nine times, and the median of each counts.
#
#   bash bench/landscape.sh
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

rounds=9
build_tool
make_work_folder
mkdir "$work/in" "$work/distinct"
write_distinct_bmps "$work/distinct" 14
names=(water water_edge water_2 sand sand_edge sand_2 grass grass_edge grass_2 dirt dirt_edge dirt_2 road_path
       river_path)
inputs=()
for n in "${!names[@]}"; do
  cp "$work/distinct/tex$(printf %05d "$n").bmp" "$work/in/${names[$n]}.bmp"
  inputs+=("$work/in/${names[$n]}.bmp")
done

for round in $(seq "$rounds"); do
  rm -rf "$work/out"
  timed "landscape-$round" "$tool" -q --tileset land --terrains -o "$work/out" "${inputs[@]}"
  rm -rf "$work/out"
  timed "plain-$round" "$tool" -q --tileset land -o "$work/out" "${inputs[@]}"
done
for run in landscape plain; do
  for round in $(seq "$rounds"); do tail -n 1 "$work/$run-$round.time"; done | sort -n |
    sed -n "$(((rounds + 1) / 2))p" | while read -r elapsed kb; do
      echo "$run: median $elapsed s, peak $((kb / 1024)) MB"
    done
done
