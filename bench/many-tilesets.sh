#!/usr/bin/env bash
# Time, peak memory and most threads at once of tessaro-floors converting a
# map of many embedded tilesets: COUNT tilesets (3000 by default, a 0.5 MB
# map), each the whole of one 256 x 256 picture of 64 tiles of 32 x 32, so
# that every tileset writes an atlas of its own. Threads are sampled from
# /proc while the tool runs.
#
#   bash bench/many-tilesets.sh
#   COUNT=300 bash bench/many-tilesets.sh
#   TOOL=/path/to/tessaro-floors bash bench/many-tilesets.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench-common.sh

count=${COUNT:-3000}
if [ -n "${TOOL:-}" ]; then tool=$TOOL; else build_tool; fi
make_work_folder

/usr/bin/python3 - "$work" "$count" <<'PY'
import struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
tile, columns = 32, 8
side = tile * columns
rows = []
for y in reversed(range(side)):
    rows.append(bytes(v for x in range(side) for v in (
        (y // tile * columns + x // tile) * 37 + x & 255, (y // tile * columns + x // tile) * 11 + y & 255, x * y & 255)))
pixels = b''.join(rows)
with open(f'{folder}/sheet.bmp', 'wb') as out:
    out.write(b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54) +
              struct.pack('<IiiHHIIiiII', 40, side, side, 1, 24, 0, len(pixels), 0, 0, 0, 0) + pixels)
tiles = columns * columns
text = '<map version="1.8" orientation="orthogonal" width="4" height="4" tilewidth="32" tileheight="32">\n'
for k in range(count):
    text += (f'<tileset firstgid="{1 + k * tiles}" name="t{k}" tilewidth="32" tileheight="32" tilecount="{tiles}" '
             f'columns="{columns}"><image source="sheet.bmp" width="{side}" height="{side}"/></tileset>\n')
text += '<layer id="1" name="l" width="4" height="4"><data encoding="csv">' + ','.join(['1'] * 16) + '</data></layer>\n</map>\n'
open(f'{folder}/many.tmx', 'w').write(text)
PY

/usr/bin/time -f '%e %M' -o "$work/many.time" "$tool" -q -o "$work/out" "$work/many.tmx" &
runner=$!
most=0
# The tool is the time command's only child.
while kill -0 "$runner" 2>/dev/null; do
  pid=$(pgrep -P "$runner" || true)
  if [ -n "$pid" ]; then
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${threads:-0}" -gt "$most" ] && most=$threads
  fi
done
wait "$runner" || echo "  the tool failed (exit status $?)"
echo "a map of $count embedded tilesets ($(($(stat -c %s "$work/many.tmx") / 1024)) KB), $(nproc) cores:"
echo "  $(ls "$work/out" | wc -l) files: $(seconds many) s, peak memory $(peak_mb many) MB, at most $most threads"
