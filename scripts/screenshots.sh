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

steps=(main-window settings-menu about-dialog kind-page messages camera-roll check-all)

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
# Ends the program (forcibly when it does not end within five seconds).
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 25); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null || true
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
# Its windows besides those already known (the main window, a menu that
# closed since): a menu or dialog just opened (a menu may be more than one).
new_windows() {
  local patterns=(-e none) window
  for window in "${known[@]}"; do patterns+=(-e "$window"); done
  program_windows | grep -vxF "${patterns[@]}" || true
}
has_new_window() { [ -n "$(new_windows)" ]; }
only_main_window() { [ "$(program_windows)" = "$main" ]; }
known=()

# "x y width height" of a window on the screen.
geometry_of() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Saves the part of the screen that the program's windows cover (the
# toolkit keeps a small helper window off the screen; it does not count).
shot() {
  local left screen_w screen_h top right=0 bottom=0 x y w h window
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  left=$screen_w
  top=$screen_h
  sleep 0.5  # let the last paint reach the screen
  for window in $(program_windows); do
    read -r x y w h < <(geometry_of "$window")
    if ((x + w <= 0 || y + h <= 0 || x >= screen_w || y >= screen_h)); then continue; fi
    left=$((x < left ? x : left))
    top=$((y < top ? y : top))
    right=$((x + w > right ? x + w : right))
    bottom=$((y + h > bottom ? y + h : bottom))
  done
  ((right > left && bottom > top)) || fail "no window to take a picture of for $1"
  left=$((left < 0 ? 0 : left))
  top=$((top < 0 ? 0 : top))
  right=$((right > screen_w ? screen_w : right))
  bottom=$((bottom > screen_h ? screen_h : bottom))
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$1.png"
  echo "saved $out/$1.png"
}

# --- the theme's layout, as the program reads it ---

face_value() { xmllint --xpath "string(/face/$1/@$2)" "$install/Themes/face.xml" 2>/dev/null || true; }
# "width height" of an image of the theme archive.
theme_image_size() { unzip -p "$install/Themes/default.zip" "$1" | identify -format '%w %h\n' - ; }

# Moves the pointer onto a point of the screen, lets the button under it
# take its current look, and clicks.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click 1
}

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
  click_at $((wx + ${title_x:-0} + ww - close_w - min_w - set_w - 2 + set_w / 2)) $((wy + ${title_y:-0} + set_h / 2))
}

# The About dialog's OK button, 30 pixels in from its right and bottom edges.
click_about_ok() {
  local dx dy dw dh ok_w ok_h
  read -r dx dy dw dh < <(geometry_of "$1")
  read -r ok_w ok_h < <(theme_image_size image/base/ok-normal.png)
  click_at $((dx + dw - 30 - ok_w / 2)) $((dy + dh - 30 - ok_h / 2))
}

# A point of a page's part: the page's entry plus the part's, from the
# main window's top left, then the offsets given.
click_page_part() {
  local page="$1" part="$2" dx="$3" dy="$4" wx wy
  read -r wx wy _ _ < <(geometry_of "$main")
  click_at $((wx + $(face_value "$page" x) + $(face_value "$page/$part" x) + dx)) \
           $((wy + $(face_value "$page" y) + $(face_value "$page/$part" y) + dy))
}

# The kind tree's first item (Call History), then `count` items down.
select_kind() {
  click_page_part kindwindow treectrl 60 12
  local i
  for ((i = 0; i < $1; ++i)); do xdotool key Down; done
}

# --- the steps ---

main=""

step_main-window() {
  wait_for "main window" has_new_window
  main="$(new_windows | head -n 1)"
  known=("$main")
  shot main-window
}

step_settings-menu() {
  click_settings_button
  wait_for "settings menu" has_new_window
  shot settings-menu
  known+=($(new_windows))
}

# The menu's fourth item (separators take no key press), then OK.
step_about-dialog() {
  xdotool key Down Down Down Down Return
  wait_for "About dialog" has_new_window
  shot about-dialog
  click_about_ok "$(new_windows | head -n 1)"
  wait_for "About dialog to close" only_main_window
  known=("$main")
}

# The first backup of the list, then the scan button; the scan of a demo
# phone ends within a few seconds.
step_kind-page() {
  click_page_part listwindow grid 100 36
  local scan_w scan_h
  read -r scan_w scan_h < <(theme_image_size image/base/next-normal.png)
  click_page_part listwindow scan-button $((scan_w / 2)) $((scan_h / 2))
  sleep 4
  shot kind-page
}

# Messages, and the first conversation.
step_messages() {
  select_kind 2
  sleep 1
  click_page_part kindwindow grid 60 30
  shot messages
}

# The camera roll, once its thumbnails are made.
step_camera-roll() {
  select_kind 8
  sleep 4
  shot camera-roll
}

# "Check All" under the grid, ticked: every photo of the camera roll checked.
step_check-all() {
  click_page_part kindwindow grid 12 $(($(face_value kindwindow/grid height) + 12))
  shot check-all
}

for step in "${steps[@]}"; do
  "step_$step"
done
