#!/usr/bin/env bash
# The real window under Xvfb, driven only with xdotool as a person would: Enter
# opens the import dialog, a BMP path is typed into it, and a screenshot must
# show the imported picture and both tiles at 1:1 exactly as the library makes
# them; both tiles are saved through the real save dialog and must match the
# library's files byte for byte (32 bits per pixel on this 24-bit display); a
# text file named .bmp must bring up the error box with "Bitmap image is not
# valid." and leave the program running; closing the window must end it with
# exit code 0. `tessaro FILE` must show FILE's pictures without a click, a bad
# FILE the error box. On a display scaled by two the client area is 450x162
# and each picture pixel a 2x2 block at the doubled positions. A light window
# manager (openbox) frames the windows and closes the main window on Alt+F4.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=build/window-stage
python=/usr/bin/python3  # Debian's, which has PIL

cmake --preset ci -B "$build" -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target tessaro tessaro_window_fixtures
program=$root/$build/app/tessaro

work=$(mktemp -d /tmp/tessaro-window.XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window test FAILED: $*" >&2
  [ -f "$work/last.png" ] && cp "$work/last.png" "$root/build/window-stage-failure.png" &&
    echo "last screenshot: build/window-stage-failure.png" >&2
  exit 1
}

# A display number nobody uses.
display=
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
    display=:$number
    break
  fi
done
[ -n "$display" ] || fail "no free display number"
export DISPLAY=$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$root/$build/tests/ui/tessaro_window_fixtures" "$work" 24

# Waits until a window whose whole title is $1 exists; prints its id.
window_named() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until no window titled $1 is shown.
window_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
type_path() {
  xdotool key ctrl+a
  xdotool type --delay 15 "$1"
  sleep 0.3
  xdotool key Return
}
client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
# Checks that the screen shows the three expected pictures filling their
# controls, each picture pixel a scale x scale block of screen pixels, at the
# image controls' top-left corners, which lie at the layout's positions times
# the display's scale.
check_pictures() {
  local window=$1 scale=$2 origin
  origin=$(client_origin "$window")
  for attempt in 1 2 3 4 5; do
    import -window root "$work/last.png"
    if "$python" - "$work" "$scale" $origin <<'PY'
import sys
from PIL import Image
work, scale, ox, oy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
shot = Image.open(f"{work}/last.png").convert("RGB")
bad = []
for name, (left, top) in {"rf": (10, 10), "imported": (98, 10), "lf": (154, 10)}.items():
    want = Image.open(f"{work}/{name}.bmp").convert("RGB")
    x0, y0 = ox + left * scale, oy + top * scale
    wrong = [(x, y) for y in range(want.height * scale) for x in range(want.width * scale)
             if shot.getpixel((x0 + x, y0 + y)) != want.getpixel((x // scale, y // scale))]
    if wrong:
        x, y = wrong[0]
        bad.append(f"{name}: {len(wrong)} pixels differ, first at {x},{y}: "
                   f"{shot.getpixel((x0 + x, y0 + y))} != {want.getpixel((x, y))}")
print("\n".join(bad) if bad else f"pictures match, {scale}x{scale} screen pixels per picture pixel")
sys.exit(1 if bad else 0)
PY
    then return 0; fi
    sleep 0.5
  done
  return 1
}

start_program() {
  (cd "$work" && exec "$program" "$@") &
  program_pid=$!
  pids+=("$program_pid")
  main=$(window_named Floors) || fail "the main window did not appear"
}
close_program() {
  focus "$main"
  xdotool key alt+F4
  local status=0
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "closing the window did not end the program"
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}

echo "--- start-up"
start_program
size=$(xwininfo -id "$main" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}')
[ "$size" = 225x81 ] || fail "client area is $size, not 225x81"
xprop -id "$main" WM_CLASS | grep -q '"Tessaro for Lunmere"' || fail "window class is not the application title"
xprop -id "$main" WM_NORMAL_HINTS | grep -q 'maximum size: 225 by 81' || fail "window is resizable"
xprop -id "$main" _NET_WM_ICON_NAME | grep -q '"Tessaro for Lunmere"' || fail "icon name is not the application title"

echo "--- import through the real dialog"
focus "$main"
xdotool key Return
window_named "Import Image Dialog" >/dev/null || fail "Enter did not open the import dialog"
type_path "$work/picture.bmp"
window_gone "Import Image Dialog" || fail "the import dialog did not accept the picture"
check_pictures "$main" 1 || fail "the window does not show the three pictures at 1:1"

echo "--- save both tiles through the real dialog"
focus "$main"
xdotool key Tab Return  # Save under the RF tile
window_named "Save Image Dialog" >/dev/null || fail "the RF Save button did not open the save dialog"
type_path "$work/saved-rf"  # no extension: .bmp is added
window_gone "Save Image Dialog" || fail "the save dialog did not accept the name"
focus "$main"
xdotool key Tab Return  # Save under the LF tile
window_named "Save Image Dialog" >/dev/null || fail "the LF Save button did not open the save dialog"
type_path "$work/saved-lf.bmp"
window_gone "Save Image Dialog" || fail "the save dialog did not accept the name"
for _ in $(seq 20); do [ -s "$work/saved-lf.bmp" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/saved-rf.bmp")" = 7990 ] || fail "the saved tile is not 32 bits per pixel"
cmp "$work/saved-rf.bmp" "$work/rf.bmp" || fail "the saved RF tile differs from the library's"
cmp "$work/saved-lf.bmp" "$work/lf.bmp" || fail "the saved LF tile differs from the library's"

echo "--- a text file named .bmp"
focus "$main"
xdotool key shift+Tab shift+Tab Return  # back to Import
window_named "Import Image Dialog" >/dev/null || fail "Import did not open its dialog again"
type_path "$work/not-a-picture.bmp"
box=$(window_named "Tessaro for Lunmere") || fail "no error box captioned with the application title"
focus "$box"
xdotool key ctrl+c
shown=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$shown" = "Bitmap image is not valid." ] || fail "the error box says \"$shown\""
xdotool key Return
window_gone "Tessaro for Lunmere" || fail "OK did not close the error box"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the error"
check_pictures "$main" 1 || fail "the failed import changed the pictures"
# Events still reach the handlers after the error: the next import works.
focus "$main"
xdotool key Return
window_named "Import Image Dialog" >/dev/null || fail "Import did not open its dialog after the error"
type_path "$work/picture.bmp"
window_gone "Import Image Dialog" || fail "the import dialog did not accept the picture after the error"
check_pictures "$main" 1 || fail "the import after the error does not show the pictures"

echo "--- close"
close_program

echo "--- tessaro FILE"
start_program picture.bmp
check_pictures "$main" 1 || fail "tessaro FILE does not show FILE's pictures"
close_program
start_program not-a-picture.bmp
box=$(window_named "Tessaro for Lunmere") || fail "tessaro with a bad FILE shows no error box"
focus "$box"
xdotool key ctrl+c
shown=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$shown" = "Bitmap image is not valid." ] || fail "the error box for a bad FILE says \"$shown\""
xdotool key Return
window_gone "Tessaro for Lunmere" || fail "OK did not close the error box"
close_program

echo "--- on a display scaled by two"
export QT_SCALE_FACTOR=2
start_program
size=$(xwininfo -id "$main" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}')
[ "$size" = 450x162 ] || fail "client area at scale 2 is $size, not 450x162"
focus "$main"
xdotool key Return
window_named "Import Image Dialog" >/dev/null || fail "Enter did not open the import dialog"
type_path "$work/picture.bmp"
window_gone "Import Image Dialog" || fail "the import dialog did not accept the picture"
check_pictures "$main" 2 || fail "the scaled window does not show each picture pixel as a 2x2 block"
close_program

echo "window test passed"
