# What the whole-command benchmarks share; sourced by bench/*-throughput.sh
# from the project's root. Builds an optimised tessaro-floors, makes a work
# folder removed on exit, writes distinct inputs, and times commands.

# Builds tessaro-floors in build/cli-bench and sets `tool` to its path.
build_tool() {
  local build=build/cli-bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_GUI=OFF -DTESSARO_BUILD_TESTS=OFF \
    -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --target tessaro-floors >/dev/null
  tool=$PWD/$build/cli/tessaro-floors
}

# Sets `work` to a fresh folder, removed when the script exits.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Writes COUNT distinct 24-bit 32x32 BMP files (every file and every pixel
# a different colour) into FOLDER, then reads them all once: cold caches
# favour no run.
write_distinct_bmps() {
  local folder=$1 count=$2
  python3 - "$folder" "$count" <<'PY'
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
  cat "$folder"/*.bmp >/dev/null
}

# Runs COMMAND... as a whole process under /usr/bin/time, keeping its
# seconds and peak memory under NAME for `seconds` and `peak_mb`.
timed() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/$name.time" "$@"
}

seconds() {
  local elapsed kb
  read -r elapsed kb < <(tail -n 1 "$work/$1.time")
  echo "$elapsed"
}

peak_mb() {
  local elapsed kb
  read -r elapsed kb < <(tail -n 1 "$work/$1.time")
  echo $((kb / 1024))
}
