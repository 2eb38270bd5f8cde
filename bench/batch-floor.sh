#!/usr/bin/env bash
# A batch of new tiles next to the least its file operations can cost: 400
# distinct 32x32 BMP files by default, converted by `tessaro-floors -j 2`
# and by tessaro_raw_io_floor, which only reads each input and writes two
# files of the tool's sizes through a temporary name and a rename, with one
# syncfs at the end. Each side runs several times into a fresh folder, after
# a sync so that no run pays for another's writes; the medians and their
# ratio are printed, and the tool's time over its own outputs, each of which
# it replaces.
#
#   bash bench/batch-floor.sh                  # 400 inputs, 7 runs each
#   COUNT=2000 RUNS=5 bash bench/batch-floor.sh
#   TOOL=/path/to/tessaro-floors bash bench/batch-floor.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

count=${COUNT:-400}
runs=${RUNS:-7}
if [[ -n ${TOOL:-} ]]; then tool=$TOOL; else build_tool; fi
cmake --preset release >/dev/null
cmake --build --preset release --target tessaro_raw_io_floor >/dev/null
floor=$PWD/build/release/bench/tessaro_raw_io_floor
make_work_folder
mkdir "$work/in"
write_distinct_bmps "$work/in" "$count"

# Milliseconds taken by COMMAND..., once what came before is on the disk.
run_ms() {
  sync
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}

# The same in a fresh, empty output folder.
fresh_run_ms() {
  rm -rf "$work/out"
  mkdir "$work/out"
  run_ms "$@"
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The sizes of the tool's two tiles, for the floor to write the same bytes.
mkdir "$work/sizes"
"$tool" -q -j 2 -o "$work/sizes" "$work/in/tex00000.bmp"
rf_bytes=$(stat -c %s "$work/sizes/tex00000_rf.bmp")
lf_bytes=$(stat -c %s "$work/sizes/tex00000_lf.bmp")

floor_ms=() tool_ms=() replace_ms=()
for ((run = 0; run < runs; run++)); do
  floor_ms+=("$(fresh_run_ms "$floor" "$work/out" "$rf_bytes" "$lf_bytes" "$work"/in/*.bmp)")
  tool_ms+=("$(fresh_run_ms "$tool" -q -j 2 -o "$work/out" "$work"/in/*.bmp)")
  replace_ms+=("$(run_ms "$tool" -q -j 2 -o "$work/out" "$work"/in/*.bmp)")
done

floor_median=$(median "${floor_ms[@]}")
tool_median=$(median "${tool_ms[@]}")
echo "inputs: $count distinct 32x32 BMP files, $(nproc) cores, median of $runs runs"
echo "raw I/O floor:              ${floor_median} ms  (${floor_ms[*]})"
echo "tessaro-floors -j 2:        ${tool_median} ms  (${tool_ms[*]})"
awk -v t="$tool_median" -v f="$floor_median" 'BEGIN { printf "ratio: %.2fx the floor\n", t / f }'
echo "tessaro-floors -j 2, over its own tiles: $(median "${replace_ms[@]}") ms  (${replace_ms[*]})"
