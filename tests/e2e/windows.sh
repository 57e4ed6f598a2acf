#!/usr/bin/env bash
# Sourced by the end-to-end scripts: what is on the virtual display, seen from outside, and
# waiting for it instead of sleeping.

# Ends the run with a screenshot of how the screen looked, when the script keeps an output folder.
fail() {
  [ -z "${out:-}" ] || import -window root "$out/failure.png" 2>/dev/null || true
  echo "FAIL: $*" >&2
  exit 1
}

# The ids of the shown windows of exactly that title, one a line.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
window_named() { windows_named "$1" | head -n 1; }
window_shown() { [ -n "$(window_named "$1")" ]; }
window_gone() { [ -z "$(window_named "$1")" ]; }

# Runs the command until it succeeds, for at most the given seconds.
eventually() {
  local limit=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || return 1
    sleep 0.1
  done
}
# The condition holds throughout that many tenths of a second: the end of what the program may
# still do.
holds_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" || return 1
    sleep 0.1
  done
}
wait_window() { eventually "${2:-10}" window_shown "$1"; }
wait_gone() { eventually "${2:-10}" window_gone "$1"; }

# Where a window's client area lies on the screen, and its size: X Y WIDTH HEIGHT.
geometry() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
         END {print x, y, w, h}'
}

# The centre of a circle of the stored layout, in the board's coordinates.
circle_centre() {
  awk -v name="$1" '$1 == "object" && $2 == name ":" {inside = 1}
    inside && $1 == "Left" {l = $3} inside && $1 == "Top" {t = $3}
    inside && $1 == "Width" {w = $3} inside && $1 == "Height" {h = $3}
    inside && $1 == "end" {print int(l + w / 2), int(t + h / 2); exit}' "$(dirname "${BASH_SOURCE[0]}")/../../app/template.layout"
}

# The photograph is the non-white content of the client area (X Y WIDTH HEIGHT) below its first
# top rows; sets w h and its place px py in the client area below the menu bar (menu rows).
# True once it is SIDE by SIDE pixels.
photograph_measured() {
  local side=$1
  import -window root "$out/screen.png"
  set -- $(convert "$out/screen.png" -crop "${WIDTH}x$((HEIGHT - top))+$X+$((Y + top))" +repage \
    -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+')
  w=$1 h=$2 px=$3 py=$(($4 + top - menu))
  [ "$w" -eq "$side" ] && [ "$h" -eq "$side" ]
}

# A drop-down menu is up: Qt's menu windows carry the program's name, and the window manager
# does not frame them, so they are children of the root window.
menu_shown() {
  local id
  for id in $(xwininfo -root -children | awk '$2 == "\"Settings\":" {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}
