#!/usr/bin/env bash
# Installs the program into a temporary folder, starts the installed program
# on the demo backups under a virtual display of 1366 x 768 and saves one
# screenshot per step into a folder (PNG files named after the steps).
#   scripts/screenshots.sh [folder]     (default: screenshots/)
# Each step starts where the one before it left the program; a step that
# does not see what it waits for within its time ends the script with an
# error, and the program is ended in any case.
set -euo pipefail
cd "$(dirname "$0")/.."

steps=(main-window settings-menu about-dialog)

wait_seconds=20

if [ -z "${QUILLBOX_SCREENSHOT_DISPLAY:-}" ]; then
  scripts/build.sh
  out="${1:-screenshots}"
  mkdir -p "$out"
  out="$(cd "$out" && pwd)"
  exec xvfb-run -a -s "-screen 0 1366x768x24" env QUILLBOX_SCREENSHOT_DISPLAY=1 "$0" "$out"
fi
out="$1"

work="$(mktemp -d "${TMPDIR:-/tmp}/quillbox-screenshots.XXXXXX")"
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "screenshots: $*" >&2
  if [ -s "$work/quillbox.log" ]; then
    echo "--- program output:" >&2
    cat "$work/quillbox.log" >&2
  fi
  exit 1
}

# --- the program ---

cmake --install build --prefix "$work/install" >/dev/null
build/bin/quillbox_demo_root "$work/app-data" >/dev/null
install="$work/install"
APPDATA="$work/app-data" NO_AT_BRIDGE=1 "$install/bin/quillbox" >"$work/quillbox.log" 2>&1 &
pid=$!

# --- waiting and looking ---

# Runs the command until it succeeds; fails after $wait_seconds.
wait_for() {
  local what="$1"
  shift
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $what"
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what after $wait_seconds seconds"
    sleep 0.2
  done
}

# The program's mapped top-level windows.
program_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Its one window besides those given (the main window, a menu that closed):
# a menu or dialog just opened. Prints nothing while there is none.
other_window() { program_windows | grep -vxF -e "${1:-none}" -e "${2:-none}" | head -n 1; }
has_other_window() { [ -n "$(other_window "$@")" ]; }
only_main_window() { [ "$(program_windows)" = "$main" ]; }

# "x y width height" of a window on the screen.
geometry_of() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Saves the part of the screen that the program's windows cover.
shot() {
  local left=100000 top=100000 right=0 bottom=0 x y w h window
  sleep 0.5  # let the last paint reach the screen
  for window in $(program_windows); do
    read -r x y w h < <(geometry_of "$window")
    ((x < left)) && left=$x
    ((y < top)) && top=$y
    ((x + w > right)) && right=$((x + w))
    ((y + h > bottom)) && bottom=$((y + h))
  done
  ((right > left)) || fail "no window to take a picture of for $1"
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$1.png"
  echo "saved $out/$1.png"
}

# --- the theme's layout, as the program reads it ---

face_value() { xmllint --xpath "string(/face/$1/@$2)" "$install/Themes/face.xml" 2>/dev/null || true; }
# "width height" of an image of the theme archive.
theme_image_size() { unzip -p "$install/Themes/default.zip" "$1" | identify -format '%w %h' - ; }

# The settings button: the title bar's third button from the right, each
# button one pixel from the next, the close button at the window's right edge.
click_settings_button() {
  local wx wy ww wh close_w min_w set_w set_h title_x title_y
  read -r wx wy ww wh < <(geometry_of "$main")
  read -r close_w _ < <(theme_image_size image/titlebar/close_normal.png)
  read -r min_w _ < <(theme_image_size image/titlebar/minimize_normal.png)
  read -r set_w set_h < <(theme_image_size image/titlebar/setting-normal.png)
  title_x="$(face_value titlewindow x)"
  title_y="$(face_value titlewindow y)"
  local x=$((wx + ${title_x:-0} + ww - close_w - min_w - set_w - 2 + set_w / 2))
  local y=$((wy + ${title_y:-0} + set_h / 2))
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool click 1
}

# --- the steps ---

main=""
menu=""

step_main-window() {
  wait_for "main window" has_other_window
  main="$(other_window)"
  shot main-window
}

step_settings-menu() {
  click_settings_button
  wait_for "settings menu" has_other_window "$main"
  menu="$(other_window "$main")"
  shot settings-menu
}

# The menu's fourth item; separators take no key press.
step_about-dialog() {
  xdotool key Down Down Down Down Return
  wait_for "About dialog" has_other_window "$main" "$menu"
  shot about-dialog
  xdotool key Escape
  wait_for "About dialog to close" only_main_window
}

for step in "${steps[@]}"; do
  "step_$step"
done
