#!/usr/bin/env bash
# Runs the real program under Xvfb with openbox and checks what only the desktop's own frames
# and menus show: a popup opened by hovering closes when the mouse leaves it through its
# caption, onto the card form or onto no window of ours; and a click in the card form ends the
# menu bar's keyboard mode, so the keys typed next run no menu command.
# frame_and_menu.sh SETTINGS_BINARY OUTPUT_DIR
set -euo pipefail
program_path=$1
out=$2
mkdir -p "$out"
here=$(dirname "$0")
. "$here/../../scripts/virtual-display.sh"
. "$here/windows.sh"
start_virtual_display 1024 768

alive() { kill -0 "$program" 2>/dev/null; }
# Mapped windows of the program: a menu that drops down is one more.
windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l; }
windows_are() { [ "$(windows)" -eq "$1" ]; }
# The window manager's frame: left, right, top and bottom widths, once it has framed the window.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= '; }
frame_extents() {
  eventually 3 framed "$1" || fail "the window manager gave window $1 no frame"
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

"$program_path" &
program=$!
trap 'kill "$program" $display_pids 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --name '^Setup$' | head -n 1) || fail "no window titled Setup"
[ -n "$window" ] || fail "no window titled Setup"

# The help dialog comes by itself; Esc opens the first popup, pinned; its close box closes it.
eventually 10 window_shown "Instructions for Settings utility" || fail "the help dialog did not come by itself"
xdotool windowactivate --sync "$(window_named "Instructions for Settings utility")" key Escape
eventually 5 window_shown "Base Address" || fail "Start did not open the Base Address popup"
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
eventually 5 window_gone "Base Address" || fail "the pinned popup did not close from its close box"

# The photograph is what is not white below the header, in the middle of the card form.
read -r X Y _ _ < <(geometry "$window")
import -window root "$out/start.png"
top=$((Y + 60))
set -- $(convert "$out/start.png" -crop "1024x$((768 - top))+0+$top" +repage -fuzz 2% -trim -format '%X %Y' info: | tr -d '+')
board_x=$1 board_y=$(($2 + top))
read -r circle_x circle_y < <(circle_centre BaseHighlight)
circle_x=$((board_x + circle_x)) circle_y=$((board_y + circle_y))
echo "photograph at $board_x,$board_y; the base address circle's middle at $circle_x,$circle_y"

# Hovers the circle, then moves straight into its popup: held while the mouse is on it.
# Sets popup, the popup's client middle (in_x, in_y) and a point of its caption (cap_x, cap_y).
hover_into_popup() {
  xdotool mousemove "$circle_x" "$circle_y"
  eventually 5 window_shown "Base Address" || fail "hovering the base address circle opened no popup"
  popup=$(window_named "Base Address")
  set -- $(geometry "$popup")
  in_x=$(($1 + $3 / 2)) in_y=$(($2 + 100))
  set -- $(frame_extents "$popup")
  cap_x=$in_x cap_y=$((in_y - 100 - $3 / 2))
  xdotool mousemove "$in_x" "$in_y"
  holds_for 5 window_shown "Base Address" || fail "moving from the circle into its popup closed it"
}

# 1. Out through the caption onto the card form.
hover_into_popup
xdotool mousemove "$cap_x" "$cap_y"
holds_for 5 window_shown "Base Address" || fail "the popup closed while the mouse was on its caption"
import -window root "$out/on-caption.png"
xdotool mousemove "$cap_x" $((cap_y - 40))
eventually 3 window_gone "Base Address" || fail "leaving the popup through its caption onto the card form did not close it"
import -window root "$out/left-through-caption.png"

# 2. Out through the caption onto the card form's title bar: no window of ours hears of it.
hover_into_popup
xdotool mousemove "$cap_x" "$cap_y"
holds_for 3 window_shown "Base Address" || fail "the popup closed while the mouse was on its caption"
xdotool mousemove "$cap_x" $(((Y - $(frame_extents "$window" | awk '{print $3}')) + 3))
eventually 3 window_gone "Base Address" || fail "leaving the popup through its caption onto a frame did not close it"

# 3. Alt+H drops the Help menu down, Esc closes it and leaves the bar in keyboard mode; two
# clicks on the card form end that mode, so "f" and Enter run nothing.
xdotool mousemove $((X + 100)) $((Y + 400))
xdotool windowactivate --sync "$window"
idle=$(windows)
xdotool key alt+h
eventually 3 windows_are $((idle + 1)) || fail "Alt+H dropped no menu down"
xdotool key Escape
eventually 3 windows_are "$idle" || fail "Esc did not close the Help menu"
xdotool click 1 click 1
xdotool key f
holds_for 5 windows_are "$idle" || fail "after clicks in the card form, \"f\" still opened the File menu"
xdotool key Return
holds_for 10 alive || fail "after clicks in the card form, \"f\" and Enter still ran Exit"
import -window root "$out/after-menu-mode.png"

# File > Exit ends the program cleanly.
xdotool key alt+f
eventually 3 windows_are $((idle + 1)) || fail "Alt+F dropped no menu down"
xdotool key Return
eventually 10 eval '! alive' || fail "File > Exit did not end the program"
code=0
wait "$program" || code=$?
[ "$code" -eq 0 ] || fail "File > Exit ended the program with code $code"
echo "PASS"
