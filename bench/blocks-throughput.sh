#!/usr/bin/env bash
# Time of tessaro-floors --blocks (floors, two blocks and two walls a
# texture) next to the plain floors run, on the same distinct 32x32 BMP files
# (1,000 by default), per-file and as a tileset. A block run writes five
# times the pixels and three times the files of a floors run. Each run is a
# whole command under /usr/bin/time with the tool's default jobs; the two
# runs of a pair alternate, three times, and the fastest of each counts, so
# that a busy moment of a shared machine does not decide the ratio. The
# tilesets are timed up to 2,000 inputs: at size 32 an atlas holds the blocks
# of 2,645.
#
#   bash bench/blocks-throughput.sh                # 1,000 inputs
#   COUNT=2000 bash bench/blocks-throughput.sh
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

count=${COUNT:-1000}
rounds=3
build_tool
make_work_folder
mkdir "$work/in"
write_distinct_bmps "$work/in" "$count"

# Runs the floors and the blocks form of one run `rounds` times, alternating;
# keeps the fastest of each as NAME-floors and NAME-blocks.
time_pair() {
  local name=$1
  shift
  for round in $(seq "$rounds"); do
    for form in floors blocks; do
      local extra=()
      [ "$form" = blocks ] && extra=(--blocks)
      rm -rf "$work/out"
      timed "$name-$form-$round" "$tool" -q "${extra[@]}" "$@" -o "$work/out" "$work"/in/*.bmp
    done
  done
  for form in floors blocks; do
    for round in $(seq "$rounds"); do tail -n 1 "$work/$name-$form-$round.time"; done | sort -n | head -n 1 \
      >"$work/$name-$form.time"
  done
}

ratio() { awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.001) }'; }

time_pair per-file
echo "$count inputs, $(nproc) cores, fastest of $rounds:"
echo "  floors per file:   $(seconds per-file-floors) s, peak memory $(peak_mb per-file-floors) MB"
echo "  --blocks per file: $(seconds per-file-blocks) s, peak memory $(peak_mb per-file-blocks) MB" \
  "($(ratio per-file-blocks per-file-floors)x)"
if [ "$count" -le 2000 ]; then
  time_pair tileset --tileset set
  echo "  floors tileset:    $(seconds tileset-floors) s, peak memory $(peak_mb tileset-floors) MB"
  echo "  --blocks tileset:  $(seconds tileset-blocks) s, peak memory $(peak_mb tileset-blocks) MB" \
    "($(ratio tileset-blocks tileset-floors)x)"
fi
