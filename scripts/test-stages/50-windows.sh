#!/usr/bin/env bash
# The Windows programs, cross-built by scripts/windows.sh, run under Wine in
# an Xvfb display. The test suites of the libraries and the tool, built for
# Windows, must pass there (those of the Qt window are Linux's alone).
# tessaro-floors.exe must write the same files, byte for byte, with the same
# exit status and messages, as the Linux tool on a table of command lines
# (tests/windows/compare_tool.py: every kind of input, a name in non-ASCII
# letters, backslashes, tilesets, terrains, Tiled maps, failures); Ctrl+C must
# stop it between files with the Linux tool's words, leaving whole files only.
# tessaro.exe is driven with xdotool as the Linux window stage drives the
# Linux window: its version block and 32x32 16-colour icon must read as
# Windows reads them (tests/windows/version_info.cpp); its client area must be
# 225x81 and titled "Floors", both Save buttons disabled until the first
# import, Escape must do nothing, Enter opens the system's open dialog "Import
# Image Dialog", whose preview pane says the selected picture's size, and a
# screenshot must show the imported picture and both tiles at 1:1 exactly as
# the library makes them; both tiles are saved through the system's save
# dialog "Save Image Dialog" and must match the library's files byte for byte;
# a text file named .bmp must bring up the error box captioned "Tessaro for
# Lunmere" saying "Bitmap image is not valid." (read back from the box by
# tests/windows/window_text.cpp) and leave the program running; Alt+F4 must
# end it with exit code 0; `tessaro.exe FILE` must show FILE's pictures; a
# picture dropped on the window must be imported and a dropped text file
# bring up the error box (tests/windows/drop_file.cpp drops as the shell
# does, with WM_DROPFILES); at
# 192 pixels per inch the client area must be 450x162 and each picture pixel a
# 2x2 block. Wine's prefix is kept in build/windows/wine, the libraries'
# sources in build/windows/sources.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
python=/usr/bin/python3  # Debian's, which has PIL

bash scripts/install-deps.sh windows
bash scripts/windows.sh --tests
windows=$root/build/windows
# The Linux programs to compare with, built as the window stage builds them.
linux=${TESSARO_LINUX_STAGE_BUILD:-build/window-stage}
cmake --preset ci -B "$linux" -DTESSARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$linux" -j2 --target tessaro-floors tessaro_window_fixtures
for helper in window_text version_info drop_file; do
  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -municode -Wall -Wextra -Werror \
    "tests/windows/$helper.cpp" -o "$windows/$helper.exe" -lversion
done

work=$(mktemp -d /tmp/tessaro-windows.XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "Windows test FAILED: $*" >&2
  [ -f "$work/last.png" ] && cp "$work/last.png" "$root/build/windows-stage-failure.png" &&
    echo "last screenshot: build/windows-stage-failure.png" >&2
  exit 1
}

# A display number nobody uses.
display=
for number in $(seq 141 190); do
  if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
    display=:$number
    break
  fi
done
[ -n "$display" ] || fail "no free display number"
export DISPLAY=$display
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# Wine: its own prefix, no offer to install .NET or a browser engine, no
# debugging chatter; one server for the whole stage, started with nothing
# to hold, so that the programs' output ends when they do.
export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot -i </dev/null >/dev/null 2>&1 || true
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
set_dpi 96
winpath() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }

echo "--- the test suites, built for Windows"
while read -r suite; do
  (cd "$(dirname "$suite")" && wine "$suite" --gtest_brief=1 </dev/null >"$work/suite.log" 2>&1) || {
    tr -d '\r' <"$work/suite.log" | tail -n 40
    fail "$(basename "$suite") fails under Wine"
  }
  echo "$(basename "$suite"): $(tr -d '\r' <"$work/suite.log" | grep -E '^\[  PASSED  \]')"
done <"$windows/tests/windows-suites.txt"

echo "--- the tool, against the Linux tool"
"$python" tests/windows/make_inputs.py "$work/inputs"
"$python" tests/windows/compare_tool.py "$root/$linux/cli/tessaro-floors" "$windows/cli/tessaro-floors.exe" \
  "$work/inputs" "$work/compare" || fail "tessaro-floors.exe does not write what the Linux tool writes"

echo "--- Ctrl+C stops the tool between files"
mkdir -p "$work/many"
"$python" -c "from PIL import Image; Image.new('RGB', (512, 512), (10, 200, 30)).save('$work/many/t000.bmp')"
for i in $(seq -w 1 199); do cp "$work/many/t000.bmp" "$work/many/t$i.bmp"; done
# Wine hands the signal to the console program as Ctrl+C.
(cd "$work" && exec wine "$windows/cli/tessaro-floors.exe" --size 1024 --blocks --format png -j 1 -o stopped \
  many/*.bmp </dev/null >"$work/stopped.out" 2>"$work/stopped.err") &
stopped_pid=$!
pids+=("$stopped_pid")
for _ in $(seq 300); do [ -n "$(ls "$work/stopped" 2>/dev/null)" ] && break; sleep 0.05; done
kill -INT "$stopped_pid"
status=0
wait "$stopped_pid" || status=$?
line=$(tr -d '\r' <"$work/stopped.err")
[ "$status" -ne 0 ] || fail "the interrupted run ended with exit status 0"
[[ "$line" =~ ^tessaro-floors:\ interrupted\;\ ([0-9]+)\ of\ 200\ inputs\ converted$ ]] ||
  fail "the interrupted run says: $line"
converted=${BASH_REMATCH[1]}
[ "$converted" -lt 200 ] || fail "Ctrl+C came after the whole run"
# Each converted input's six files are whole and in place, nothing staged is left.
[ "$(ls -A "$work/stopped" | wc -l)" -eq $((converted * 6)) ] || fail "the interrupted run left $(ls -A "$work/stopped")"

"$root/$linux/tests/ui/tessaro_window_fixtures" "$work" 24
wwork=$(winpath "$work")
[ -n "$wwork" ] || fail "Wine gives no Windows path for $work"

window_named() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
window_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
type_path() {
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 15 "$1"
  sleep 0.3
  xdotool key Return
}
client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
client_size() { xwininfo -id "$1" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}'; }
# The screen must show the three expected pictures at the image controls'
# top-left corners (the layout's positions times the scale), each picture
# pixel a scale x scale block of screen pixels.
check_pictures() {
  local window=$1 scale=$2 origin
  origin=$(client_origin "$window")
  for _ in 1 2 3 4 5; do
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
                   f"{shot.getpixel((x0 + x, y0 + y))} != {want.getpixel((x // scale, y // scale))}")
print("\n".join(bad) if bad else f"pictures match, {scale}x{scale} screen pixels per picture pixel")
sys.exit(1 if bad else 0)
PY
    then return 0; fi
    sleep 0.5
  done
  return 1
}
# What the error box says: its caption, its controls' texts.
error_box_says() {
  local shown
  for _ in $(seq 20); do
    shown=$(wine "$windows/window_text.exe" "Tessaro for Lunmere" </dev/null 2>/dev/null | tr -d '\r' || true)
    printf '%s\n' "$shown" | grep -qxF "$1" && return 0
    sleep 0.2
  done
  echo "the error box says: $shown" >&2
  return 1
}

start_program() {
  (cd "$work" && exec wine "$windows/app/tessaro.exe" "$@" </dev/null >"$work/program.log" 2>&1) &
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

echo "--- the window's version block and icon"
expected_version='file version 0.0.0.1
product version 0.0.0.1
file type 1, flags 0
translation 0409 1252
CompanyName ""
FileDescription "Tessaro for Lunmere"
FileVersion "0.0.0.1"
InternalName ""
LegalTrademarks ""
OriginalFilename ""
ProductName ""
ProductVersion "0.0.0.1"
icon 32x32, 4 bits per pixel'
version=$(wine "$windows/version_info.exe" "$(winpath "$windows/app/tessaro.exe")" </dev/null 2>/dev/null | tr -d '\r')
[ "$version" = "$expected_version" ] || fail "tessaro.exe's resources read: $version"

# The main window's controls as Windows holds them, one a line.
controls_are() {
  local shown
  shown=$(wine "$windows/window_text.exe" Floors </dev/null 2>/dev/null | tr -d '\r' | grep -v '^$' | sort | tr '\n' '|')
  [ "$shown" = "$1" ] || { echo "the window holds: $shown" >&2; return 1; }
}

echo "--- the window: start-up"
start_program
[ "$(client_size "$main")" = 225x81 ] || fail "client area is $(client_size "$main"), not 225x81"
controls_are "Floors|Import|Save (disabled)|Save (disabled)|" || fail "the Save buttons are not disabled at start"
focus "$main"
xdotool key Escape
sleep 0.5
window_named Floors >/dev/null || fail "Escape closed the window"
kill -0 "$program_pid" 2>/dev/null || fail "Escape ended the program"

echo "--- import through the system's dialog, with its preview"
mkdir "$work/preview"
cp "$work/picture.bmp" "$work/preview/"
focus "$main"
xdotool key Return
window_named "Import Image Dialog" >/dev/null || fail "Enter did not open the import dialog"
dialog_says() {
  for _ in $(seq 20); do
    wine "$windows/window_text.exe" "$1" </dev/null 2>/dev/null | tr -d '\r' | grep -qxF "$2" && return 0
    sleep 0.2
  done
  return 1
}
dialog_says "Import Image Dialog" "(None)" || fail "the import dialog's preview does not say (None) before a pick"
type_path "$wwork\\preview\\"  # into the folder
sleep 0.5
xdotool key shift+Tab Home  # the file list: its first file selected
dialog_says "Import Image Dialog" "(48x40)" || fail "the import dialog's preview does not show the picture's size"
type_path "$wwork\\picture.bmp"
window_gone "Import Image Dialog" || fail "the import dialog did not accept the picture"
check_pictures "$main" 1 || fail "the window does not show the three pictures at 1:1"
controls_are "Floors|Import|Save|Save|" || fail "the import did not enable the Save buttons"

echo "--- save both tiles through the system's dialog"
focus "$main"
xdotool key Tab Return  # Save under the RF tile
window_named "Save Image Dialog" >/dev/null || fail "the RF Save button did not open the save dialog"
type_path "$wwork\\saved-rf"  # no extension: .bmp is added
window_gone "Save Image Dialog" || fail "the save dialog did not accept the name"
focus "$main"
xdotool key Tab Return  # Save under the LF tile
window_named "Save Image Dialog" >/dev/null || fail "the LF Save button did not open the save dialog"
type_path "$wwork\\saved-lf.bmp"
window_gone "Save Image Dialog" || fail "the save dialog did not accept the name"
for _ in $(seq 20); do [ -s "$work/saved-lf.bmp" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/saved-rf.bmp")" = 7990 ] || fail "the saved tile is not 32 bits per pixel"
cmp "$work/saved-rf.bmp" "$work/rf.bmp" || fail "the saved RF tile differs from the library's"
cmp "$work/saved-lf.bmp" "$work/lf.bmp" || fail "the saved LF tile differs from the library's"

echo "--- a text file named .bmp"
focus "$main"
xdotool key shift+Tab shift+Tab Return  # back to Import
window_named "Import Image Dialog" >/dev/null || fail "Import did not open its dialog again"
type_path "$wwork\\not-a-picture.bmp"
box=$(window_named "Tessaro for Lunmere") || fail "no error box captioned with the application title"
error_box_says "Bitmap image is not valid." || fail "the error box does not say \"Bitmap image is not valid.\""
focus "$box"
xdotool key Return
window_gone "Tessaro for Lunmere" || fail "OK did not close the error box"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the error"
check_pictures "$main" 1 || fail "the failed import changed the pictures"
focus "$main"
xdotool key Return
window_named "Import Image Dialog" >/dev/null || fail "Import did not open its dialog after the error"
type_path "$wwork\\picture.bmp"
window_gone "Import Image Dialog" || fail "the import dialog did not accept the picture after the error"
check_pictures "$main" 1 || fail "the import after the error does not show the pictures"

echo "--- close"
close_program

echo "--- tessaro.exe FILE"
start_program picture.bmp
check_pictures "$main" 1 || fail "tessaro.exe FILE does not show FILE's pictures"
close_program
start_program not-a-picture.bmp
window_named "Tessaro for Lunmere" >/dev/null || fail "tessaro.exe with a bad FILE shows no error box"
error_box_says "Bitmap image is not valid." || fail "the error box for a bad FILE is wrong"
focus "$(window_named "Tessaro for Lunmere")"
xdotool key Return
window_gone "Tessaro for Lunmere" || fail "OK did not close the error box"
close_program

echo "--- a file dropped on the window"
drop() { wine "$windows/drop_file.exe" Floors "$1" </dev/null >/dev/null 2>&1; }
start_program
drop "$wwork\\picture.bmp" || fail "no file could be dropped on the window"
check_pictures "$main" 1 || fail "a picture dropped on the window was not imported"
controls_are "Floors|Import|Save|Save|" || fail "the dropped picture did not enable the Save buttons"
drop "$wwork\\not-a-picture.bmp" || fail "no file could be dropped on the window"
box=$(window_named "Tessaro for Lunmere") || fail "a dropped text file brought up no error box"
error_box_says "Bitmap image is not valid." || fail "the error box for a dropped text file is wrong"
focus "$box"
xdotool key Return
window_gone "Tessaro for Lunmere" || fail "OK did not close the error box"
check_pictures "$main" 1 || fail "the dropped text file changed the pictures"
close_program

echo "--- at 192 pixels per inch"
set_dpi 192
start_program picture.bmp
[ "$(client_size "$main")" = 450x162 ] || fail "client area at 192 dpi is $(client_size "$main"), not 450x162"
check_pictures "$main" 2 || fail "the scaled window does not show each picture pixel as a 2x2 block"
close_program
set_dpi 96

echo "Windows test passed"
